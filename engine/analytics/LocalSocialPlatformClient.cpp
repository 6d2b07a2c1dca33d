/*
 * Keeps the pretend platform's state in plain members and records each call through the Analytics
 * recorder. Initialisation is the only deferred step: initialize() records the request, and a
 * dispatched lambda later sets the result, records it and calls back.
 */
#include "engine/analytics/LocalSocialPlatformClient.h"

#include "engine/analytics/Analytics.h"

namespace engine {

// The pending initialisation lambda captures this, so it must not outlive the client.
LocalSocialPlatformClient::~LocalSocialPlatformClient() { analytics_.cancel(this); }

void LocalSocialPlatformClient::record(std::string_view event, nlohmann::ordered_json fields) {
    analytics_.recorder().record(kClientName, event, std::move(fields));
}

void LocalSocialPlatformClient::initialize(InitCallback onInitComplete, VisibilityCallback onVisibilityChanged) {
    ++initializeCalls_;
    onVisibilityChanged_ = std::move(onVisibilityChanged);  // never raised: nothing covers a headless game
    record("initialize", {{"kind", "lifecycle"}});
    analytics_.dispatch(
        this,
        [this, onInitComplete = std::move(onInitComplete)] {
            // Success is permanent: once initialised, a later initialize() with succeeds_ false
            // still reports true. The setting is read when the delay ends, not at the call.
            initialized_ = initialized_ || succeeds_;
            record("initialized", {{"kind", "lifecycle"}, {"success", initialized_}});
            // Runs after a failure too, so the caller must check isInitialized().
            if (onInitComplete) onInitComplete();
        },
        initDelay_);
}

void LocalSocialPlatformClient::activateApp() {
    ++activations_;
    record("activateApp", {{"kind", "lifecycle"}});
}

void LocalSocialPlatformClient::setAdvertiserTrackingEnabled(bool enabled) {
    advertiserTracking_ = enabled;
    record("advertiserTracking", {{"kind", "lifecycle"}, {"enabled", enabled}});
}

void LocalSocialPlatformClient::setAutoLogAppEventsEnabled(bool enabled) {
    autoLogAppEvents_ = enabled;
    record("autoLogAppEvents", {{"kind", "lifecycle"}, {"enabled", enabled}});
}

}  // namespace engine
