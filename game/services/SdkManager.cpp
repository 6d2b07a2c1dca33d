/*
 * Starts the analytics services and sends the game's events to them. awake initialises the
 * services; update then polls until remote configuration is ready and raises
 * RemoteConfigClientReadyEvent, which RemoteConfigController waits for. The level events share one
 * helper that reports to both the design-event and remote-config services and logs the text. A
 * timer, switched on by STartAutoLevelStartComp, plays fake level progress through the same calls.
 */
#include "game/services/SdkManager.h"

#include "engine/analytics/Analytics.h"
#include "engine/io/Log.h"
#include "engine/core/Time.h"
#include "game/data/GlobalVariables.h"

namespace {

void SendLevelEvent(engine::ProgressionStatus status, engine::ProgressionType type, const char* designPrefix,
                    const char* environment, int levelNo) {
    auto& analytics = engine::Analytics::current();
    const std::string number = std::to_string(levelNo);
    // Starting level 5 gives "level-start-5" here, while the remote-config service gets "Level
    // start" and "5" as separate values.
    const std::string designText = designPrefix + number;
    analytics.designEvents().progressionEvent(status, designText);
    analytics.remoteConfig().progressionEvent(type, environment, number);
    engine::Log::info(designText);
}

}  // namespace

void SdkManager::describe(engine::TypeBuilder<SdkManager>& t) {
    t.method("STartAutoLevelStartComp", &SdkManager::STartAutoLevelStartComp);
}

void SdkManager::awake() {
    auto& analytics = engine::Analytics::current();
    analytics.remoteConfig().initialize();
    analytics.designEvents().initialize();
    auto& social = analytics.socialPlatform();
    // A platform that is already up is activated at once, and OnInitComplete with its two settings
    // does not run.
    if (social.isInitialized()) {
        social.activateApp();
        return;
    }
    social.initialize([] { OnInitComplete(); }, [](bool) {});
}

void SdkManager::OnInitComplete() {
    auto& social = engine::Analytics::current().socialPlatform();
    if (social.isInitialized()) {
        engine::Log::info("Social platform initialised successfully");
        social.activateApp();
    } else {
        engine::Log::warning("Social platform failed to initialise");
    }
    social.setAdvertiserTrackingEnabled(true);
    social.setAutoLogAppEventsEnabled(true);
}

void SdkManager::update() {
    if (!_remoteConfigRequested && engine::Analytics::current().remoteConfig().isInitialized()) {
        // Limits the event to one raise per component; without it the event would go out on every
        // later frame.
        _remoteConfigRequested = true;
        RemoteConfigClientReadyEvent.raise();
    }

    if (!autoTimer) return;
    // Real time, so a sped-up game does not advance the fake levels faster.
    if (timer < 1) {
        // Adds a thirtieth per real second, so timer reaches 1 after about 30 seconds; the events
        // go out on the next update.
        timer += engine::Time::unscaledDeltaTime() / 30.0f;
        return;
    }
    auto& data = GlobalVariables::GameData;
    if (!data) return;  // no record to advance yet: fire as soon as there is one
    timer = 0;
    // With LevelNumber 4, level 4 completes, level 5 starts, and 5 is stored for the next round.
    const int n = data->LevelNumber;
    LevelCompleteEvent(n);
    LevelStartEvent(n + 1);
    data->LevelNumber = n + 1;
}

void SdkManager::SendCustomEvent(const std::string& eventName, const std::string& level,
                                 const std::string& upgradeLevel) {
    auto& analytics = engine::Analytics::current();
    // Level 3 with upgrade 2 gives "Level=3;UpgradeLevel=2;".
    analytics.remoteConfig().customTextEvent(eventName, "Level=" + level + ";UpgradeLevel=" + upgradeLevel + ";");
    // The design text carries no upgrade level: it ends with ":UpgradeLevel=:".
    analytics.designEvents().designEvent(eventName + ":Level=" + level + ":UpgradeLevel=:", 1.0f);
}

void SdkManager::LevelStartEvent(int levelNo) {
    SendLevelEvent(engine::ProgressionStatus::Start, engine::ProgressionType::Started, "level-start-",
                   "Level start", levelNo);
}

void SdkManager::LevelCompleteEvent(int levelNo) {
    SendLevelEvent(engine::ProgressionStatus::Complete, engine::ProgressionType::Completed, "level-complete-",
                   "Level complete", levelNo);
}

void SdkManager::LevelFailEvent(int levelNo) {
    SendLevelEvent(engine::ProgressionStatus::Fail, engine::ProgressionType::Failed, "level-fail-", "Level fail",
                   levelNo);
}

void SdkManager::STartAutoLevelStartComp() {
    // The timer is switched on even without a game record; no start event is sent then, and update
    // holds its first pair until a record exists.
    autoTimer = true;
    const auto& data = GlobalVariables::GameData;
    if (data) LevelStartEvent(data->LevelNumber);
}
