#pragma once
// Remote-config client without a service behind it. Events become recorded events of the client
// "remote-config":
//   initialize           event "initialize",          kind "lifecycle"
//   progressionEvent     event = stage,               kind "progression", type "started" | "completed" |
//                                                     "failed", environment
//   customEvent          event = name,                kind "custom", value (number)
//   customTextEvent      event = name,                kind "custom", value (text)
//   refreshRemoteConfig  event "refreshRemoteConfig", kind "lifecycle"
// Initialisation finishes, and a refresh is answered with the configured values, after a configurable
// real-time delay (0 by default: on the next frame). A client set not to answer never completes a refresh,
// like a service that is offline.
//
// With a service address set, a refresh fetches the configuration from there instead: an HTTP GET through
// the platform's client whose answer is a JSON object of key/value texts, e.g.
//   {"level_order": "1/3/2/4"}
// (values that are not texts, keys over 64 characters, values over 4096 characters and entries past the
// 256th are ignored, with one log line). A failed fetch (no answer, an HTTP error, not an object) logs why
// and never completes, as an offline service would.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/io/ParseResult.h"

#include "engine/analytics/RemoteConfigClient.h"
#include "engine/platform/HttpClient.h"

namespace engine {

class Analytics;

class LocalRemoteConfigClient : public RemoteConfigClient {
public:
    static constexpr const char* kClientName = "remote-config";

    explicit LocalRemoteConfigClient(Analytics& analytics) : analytics_(analytics) {}
    ~LocalRemoteConfigClient() override;
    LocalRemoteConfigClient(const LocalRemoteConfigClient&) = delete;
    LocalRemoteConfigClient& operator=(const LocalRemoteConfigClient&) = delete;

    void initialize() override;
    bool isInitialized() const override { return initialized_; }
    void progressionEvent(ProgressionType type, std::string_view environment, std::string_view stage) override;
    void customEvent(std::string_view name, float value) override;
    void customTextEvent(std::string_view name, std::string_view value) override;
    void refreshRemoteConfig(std::function<void()> onComplete) override;
    std::string remoteValue(std::string_view key, std::string_view fallback) const override;

    // What the pretend service holds and how it behaves.
    void setInitializationDelay(float realSeconds) { initDelay_ = realSeconds; }
    void setRemoteValues(std::map<std::string, std::string, std::less<>> values) { served_ = std::move(values); }
    void setAnswers(bool answers) { answers_ = answers; }
    void setAnswerDelay(float realSeconds) { answerDelay_ = realSeconds; }
    // Fetch from this http(s) address; empty: answer from the values set above.
    void setServiceAddress(std::string url) { serviceAddress_ = std::move(url); }
    const std::string& serviceAddress() const { return serviceAddress_; }

    // The key/values of a service answer: every entry that is a text within bounds (at most 256 entries,
    // keys of 64 bytes, values of 4096), and how many others there were; an error when it is not a JSON
    // object.
    struct Answer {
        std::map<std::string, std::string, std::less<>> values;
        int ignored = 0;
    };
    static ParseResult<Answer> parseAnswer(const std::string& body);

private:
    void record(std::string_view event, nlohmann::ordered_json fields);

    Analytics& analytics_;
    bool initializing_ = false;
    bool initialized_ = false;
    float initDelay_ = 0;
    bool answers_ = true;
    float answerDelay_ = 0;
    std::map<std::string, std::string, std::less<>> served_;   // what a refresh brings
    std::map<std::string, std::string, std::less<>> fetched_;  // what the last completed refresh brought
    std::string serviceAddress_;
    HttpRequestHandle request_;
};

}  // namespace engine
