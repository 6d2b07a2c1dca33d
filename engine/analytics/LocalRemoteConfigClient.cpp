#include "engine/analytics/LocalRemoteConfigClient.h"

#include "engine/analytics/Analytics.h"

namespace engine {

std::string_view progressionTypeName(ProgressionType type) {
    switch (type) {
        case ProgressionType::Started: return "started";
        case ProgressionType::Completed: return "completed";
        case ProgressionType::Failed: return "failed";
    }
    return "unknown";
}

LocalRemoteConfigClient::~LocalRemoteConfigClient() { analytics_.cancel(this); }

void LocalRemoteConfigClient::record(std::string_view event, nlohmann::ordered_json fields) {
    analytics_.recorder().record(kClientName, event, std::move(fields));
}

void LocalRemoteConfigClient::initialize() {
    record("initialize", {{"kind", "lifecycle"}});
    if (initializing_ || initialized_) return;
    initializing_ = true;
    analytics_.dispatch(this, [this] { initialized_ = true; }, initDelay_);
}

void LocalRemoteConfigClient::progressionEvent(ProgressionType type, std::string_view environment,
                                               std::string_view stage) {
    record(stage, {{"kind", "progression"},
                   {"type", std::string(progressionTypeName(type))},
                   {"environment", std::string(environment)}});
}

void LocalRemoteConfigClient::customEvent(std::string_view name, float value) {
    record(name, {{"kind", "custom"}, {"value", value}});
}

void LocalRemoteConfigClient::customTextEvent(std::string_view name, std::string_view value) {
    record(name, {{"kind", "custom"}, {"value", std::string(value)}});
}

void LocalRemoteConfigClient::refreshRemoteConfig(std::function<void()> onComplete) {
    record("refreshRemoteConfig", {{"kind", "lifecycle"}});
    if (!answers_) return;
    analytics_.dispatch(
        this,
        [this, onComplete = std::move(onComplete)] {
            fetched_ = served_;
            if (onComplete) onComplete();
        },
        answerDelay_);
}

std::string LocalRemoteConfigClient::remoteValue(std::string_view key, std::string_view fallback) const {
    auto it = fetched_.find(key);
    return it != fetched_.end() ? it->second : std::string(fallback);
}

}  // namespace engine
