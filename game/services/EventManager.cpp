/*
 * Forwards level progress and custom events to two analytics services, each behind its own switch.
 * Both senders build one text from the level number and give it to the services that are switched
 * on, while two helpers translate the event type into each service's own enum.
 */
#include "game/services/EventManager.h"

#include "engine/analytics/Analytics.h"

namespace {

engine::ProgressionStatus StatusOf(EventManager::ProgressionTypes type) {
    switch (type) {
        case EventManager::ProgressionTypes::COMPLETE: return engine::ProgressionStatus::Complete;
        case EventManager::ProgressionTypes::FAIL: return engine::ProgressionStatus::Fail;
        // UNDIFINED would come out as a start here, so SendProgressionEvent has to return before
        // it calls either helper.
        default: return engine::ProgressionStatus::Start;
    }
}

engine::ProgressionType TypeOf(EventManager::ProgressionTypes type) {
    switch (type) {
        case EventManager::ProgressionTypes::COMPLETE: return engine::ProgressionType::Completed;
        case EventManager::ProgressionTypes::FAIL: return engine::ProgressionType::Failed;
        default: return engine::ProgressionType::Started;
    }
}

}  // namespace

void EventManager::awake() { Instance = this; }

void EventManager::SendProgressionEvent(ProgressionTypes eventType, int levelNumber) {
    // No service has a status for it; sending it as a start would count a level twice.
    if (eventType == ProgressionTypes::UNDIFINED) return;
    auto& analytics = engine::Analytics::current();
    const std::string text = "Level " + std::to_string(levelNumber);
    if (UseDesignEventAnalytics) analytics.designEvents().progressionEvent(StatusOf(eventType), text);
    // Level 3 goes out here as "Level" plus the full text "Level 3".
    if (UseRemoteConfigAnalytics) analytics.remoteConfig().progressionEvent(TypeOf(eventType), "Level", text);
}

void EventManager::SendCustomEvent(const std::string& key, int levelNumber, int value) {
    auto& analytics = engine::Analytics::current();
    const std::string text = key + " - Level " + std::to_string(levelNumber);
    // A float holds whole numbers exactly up to 16777216; larger values may be rounded.
    const float amount = static_cast<float>(value);
    if (UseDesignEventAnalytics) analytics.designEvents().designEvent(text, amount);
    if (UseRemoteConfigAnalytics) analytics.remoteConfig().customEvent(text, amount);
}
