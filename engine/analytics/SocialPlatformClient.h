#pragma once
// The social platform's app client: initialisation, app activation and two tracking switches.
#include <functional>

namespace engine {

class SocialPlatformClient {
public:
    using InitCallback = std::function<void()>;
    // Called with true when the platform hides the game (its own screens on top) and false when it comes back.
    using VisibilityCallback = std::function<void(bool hidden)>;

    virtual ~SocialPlatformClient() = default;
    virtual bool isInitialized() const = 0;
    // `onInitComplete` runs on the main thread when initialisation has ended, whether or not it worked
    // (ask isInitialized()).
    virtual void initialize(InitCallback onInitComplete, VisibilityCallback onVisibilityChanged) = 0;
    virtual void activateApp() = 0;
    virtual void setAdvertiserTrackingEnabled(bool enabled) = 0;
    virtual void setAutoLogAppEventsEnabled(bool enabled) = 0;
};

}  // namespace engine
