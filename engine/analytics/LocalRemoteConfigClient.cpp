#include "engine/analytics/LocalRemoteConfigClient.h"

#include "engine/analytics/Analytics.h"
#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "engine/core/NetworkPoller.h"
#include "engine/platform/Platform.h"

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

bool LocalRemoteConfigClient::parseAnswer(const std::string& body,
                                          std::map<std::string, std::string, std::less<>>& out, std::string& problems) {
    const nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        problems = "the answer is not a JSON object";
        return false;
    }
    out.clear();
    int ignored = 0;
    for (const auto& [key, value] : j.items()) {
        if (out.size() >= 256 || key.size() > 64 || !value.is_string() || value.get_ref<const std::string&>().size() > 4096) {
            ++ignored;
            continue;
        }
        out.emplace(key, value.get<std::string>());
    }
    if (ignored) problems = std::to_string(ignored) + " entries ignored (not a text, or too long, or past 256)";
    return true;
}

void LocalRemoteConfigClient::refreshRemoteConfig(std::function<void()> onComplete) {
    record("refreshRemoteConfig", {{"kind", "lifecycle"}});
    if (!serviceAddress_.empty() && World::hasCurrent()) {
        World& world = World::current();
        world.subsystem<NetworkPoller>();
        HttpRequest request;
        request.url = serviceAddress_;
        request.timeoutSeconds = 10;
        request.maxResponseBytes = 256 * 1024;
        request_ = world.platform().http().send(request, [this, onComplete = std::move(onComplete)](const HttpResponse& r) {
            if (!r.ok()) {
                Log::warning("Remote configuration not fetched: " +
                             (r.failure != HttpFailure::None ? r.error : "HTTP " + std::to_string(r.status)));
                return;
            }
            std::string problems;
            std::map<std::string, std::string, std::less<>> values;
            if (!parseAnswer(r.body, values, problems)) {
                Log::warning("Remote configuration not used: " + problems);
                return;
            }
            if (!problems.empty()) Log::warning("Remote configuration: " + problems);
            fetched_ = std::move(values);
            if (onComplete) onComplete();
        });
        return;
    }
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
