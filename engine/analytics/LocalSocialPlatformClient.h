#pragma once
// Social-platform client without a platform behind it. Calls become recorded events of the client
// "social-platform", all of kind "lifecycle":
//   initialize                    event "initialize"
//   end of initialisation         event "initialized",        success (bool)
//   activateApp                   event "activateApp"
//   setAdvertiserTrackingEnabled  event "advertiserTracking", enabled (bool)
//   setAutoLogAppEventsEnabled    event "autoLogAppEvents",   enabled (bool)
// Initialisation ends after a configurable real-time delay (0: on the next frame), succeeding unless set
// to fail; the completion callback then runs on the main thread.
#include "engine/analytics/SocialPlatformClient.h"

#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {

class Analytics;

class LocalSocialPlatformClient : public SocialPlatformClient {
public:
    static constexpr const char* kClientName = "social-platform";

    explicit LocalSocialPlatformClient(Analytics& analytics) : analytics_(analytics) {}
    ~LocalSocialPlatformClient() override;
    LocalSocialPlatformClient(const LocalSocialPlatformClient&) = delete;
    LocalSocialPlatformClient& operator=(const LocalSocialPlatformClient&) = delete;

    bool isInitialized() const override { return initialized_; }
    void initialize(InitCallback onInitComplete, VisibilityCallback onVisibilityChanged) override;
    void activateApp() override;
    void setAdvertiserTrackingEnabled(bool enabled) override;
    void setAutoLogAppEventsEnabled(bool enabled) override;

    void setInitializationSucceeds(bool succeeds) { succeeds_ = succeeds; }
    void setInitializationDelay(float realSeconds) { initDelay_ = realSeconds; }
    // The pretend platform's state, for checks.
    bool advertiserTracking() const { return advertiserTracking_; }
    bool autoLogAppEvents() const { return autoLogAppEvents_; }
    int activations() const { return activations_; }
    int initializeCalls() const { return initializeCalls_; }

private:
    void record(std::string_view event, nlohmann::ordered_json fields);

    Analytics& analytics_;
    bool initialized_ = false;
    bool succeeds_ = true;
    float initDelay_ = 0;
    bool advertiserTracking_ = false;
    bool autoLogAppEvents_ = false;
    int activations_ = 0;
    int initializeCalls_ = 0;
    VisibilityCallback onVisibilityChanged_;
};

}  // namespace engine
