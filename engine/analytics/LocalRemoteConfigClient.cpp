/*
 * Turns the client's calls into recorded analytics events and plays the service's answers.
 * Initialisation and a refresh from the set values are queued through `Analytics::dispatch` with
 * this object as the key, while a refresh from an address goes out over HTTP. Both kinds of
 * refresh replace `fetched_` as a whole, and `remoteValue()` reads nothing else, so values given
 * to `setRemoteValues()` stay out of sight until a refresh completes.
 */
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

// The queued callbacks capture `this`, so they are cancelled under the key they were dispatched
// with.
LocalRemoteConfigClient::~LocalRemoteConfigClient() { analytics_.cancel(this); }

void LocalRemoteConfigClient::record(std::string_view event, nlohmann::ordered_json fields) {
    analytics_.recorder().record(kClientName, event, std::move(fields));
}

void LocalRemoteConfigClient::initialize() {
    record("initialize", {{"kind", "lifecycle"}});
    // A repeated call is still recorded but queues nothing: `initializing_` stays set after
    // initialisation ends.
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

ParseResult<LocalRemoteConfigClient::Answer> LocalRemoteConfigClient::parseAnswer(const std::string& body) {
    const nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return ParseError{{}, {}, "the answer is not a JSON object"};
    Answer answer;
    for (const auto& [key, value] : j.items()) {
        // Only accepted entries use up a place: 300 valid ones give 256 kept and 44 ignored. The
        // text check must precede `get_ref`, which throws on another type.
        if (answer.values.size() >= 256 || key.size() > 64 || !value.is_string() ||
            value.get_ref<const std::string&>().size() > 4096) {
            ++answer.ignored;
            continue;
        }
        answer.values.emplace(key, value.get<std::string>());
    }
    return answer;
}

void LocalRemoteConfigClient::refreshRemoteConfig(std::function<void()> onComplete) {
    record("refreshRemoteConfig", {{"kind", "lifecycle"}});
    // Without a current world even a client with an address falls through to the set values below.
    if (!serviceAddress_.empty() && World::hasCurrent()) {
        World& world = World::current();
        world.subsystem<NetworkPoller>();
        HttpRequest request;
        request.url = serviceAddress_;
        request.timeoutSeconds = 10;
        request.maxResponseBytes = 256 * 1024;
        request_ = world.platform().http().send(request, [this, onComplete = std::move(onComplete)](const HttpResponse& r) {
            // Both failure exits leave `fetched_` alone, so the values of an earlier refresh stay
            // in force.
            if (!r.ok()) {
                Log::warning("Remote configuration not fetched: " +
                             (r.failure != HttpFailure::None ? r.error : "HTTP " + std::to_string(r.status)));
                return;
            }
            ParseResult<Answer> answer = parseAnswer(r.body);
            if (!answer) {
                Log::warning("Remote configuration not used: " + answer.error().text());
                return;
            }
            if (answer->ignored)
                Log::warning("Remote configuration: " + std::to_string(answer->ignored) +
                             " entries ignored (not a text, or too long, or past 256)");
            // Stored before the callback runs, so it can already read the new values. A key absent
            // from this answer goes back to its fallback.
            fetched_ = std::move(answer->values);
            if (onComplete) onComplete();
        });
        return;
    }
    if (!answers_) return;
    analytics_.dispatch(
        this,
        [this, onComplete = std::move(onComplete)] {
            // Read when the delay is over, not when the refresh was asked for: values set in
            // between are served.
            fetched_ = served_;
            if (onComplete) onComplete();
        },
        answerDelay_);
}

std::string LocalRemoteConfigClient::remoteValue(std::string_view key, std::string_view fallback) const {
    auto it = fetched_.find(key);
    // A stored empty text counts as found and is returned instead of the fallback.
    return it != fetched_.end() ? it->second : std::string(fallback);
}

}  // namespace engine
