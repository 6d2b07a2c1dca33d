#pragma once
// The world's analytics services: the design-event client, the remote-config client and the social
// platform client, the recorder their events go through (wall-clock stamp, then every sink), and the
// main-thread hand-off of the clients' callbacks.
//
// Threading and timing: every send is recorded synchronously inside the sending call, which is on the main
// thread for all game code, so sinks see events on the main thread and in send order. The clients'
// completion callbacks (initialisation, configuration fetch) never run inside the call that asked for them:
// they are queued and run at the start of a later frame (beginFrame), after the real time they wait for.
// Sinks are flushed at the end of every frame and when the world closes.
//
// By default the local clients are installed and events go to a JsonLinesFileSink under the data
// directory's "analytics" folder. A device build replaces clients or adds a network sink; tests clear the
// sinks and add a MemoryAnalyticsSink.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/analytics/AnalyticsRecorder.h"
#include "engine/analytics/DesignEventsClient.h"
#include "engine/analytics/RemoteConfigClient.h"
#include "engine/analytics/SocialPlatformClient.h"
#include "engine/core/Subsystem.h"

namespace engine {

class Analytics : public Subsystem {
public:
    static constexpr SubsystemPhase kPhase = SubsystemPhase::Services;
    Analytics();
    ~Analytics() override;
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // The current world's services (created on first use).
    static Analytics& current();

    DesignEventsClient& designEvents() { return *designEvents_; }
    RemoteConfigClient& remoteConfig() { return *remoteConfig_; }
    SocialPlatformClient& socialPlatform() { return *socialPlatform_; }
    // Replace a client; null installs a fresh local one. Callbacks the old client still had queued are
    // dropped with it.
    void setDesignEventsClient(std::unique_ptr<DesignEventsClient> client);
    void setRemoteConfigClient(std::unique_ptr<RemoteConfigClient> client);
    void setSocialPlatformClient(std::unique_ptr<SocialPlatformClient> client);

    AnalyticsRecorder& recorder() { return recorder_; }

    // Runs `fn` on the main thread at the start of the first frame at least `delayRealSeconds` of real
    // (unscaled) time from now, never inside this call. Callbacks due in the same frame run in the order
    // they were queued. `owner` lets cancel() drop them.
    void dispatch(const void* owner, std::function<void()> fn, float delayRealSeconds = 0);
    void cancel(const void* owner);
    std::size_t pendingCallbacks() const { return pending_.size(); }

    void beginFrame(World& world) override;
    void endFrame(World& world) override;

private:
    struct Pending {
        double due;
        std::uint64_t sequence;
        const void* owner;
        std::function<void()> fn;
    };

    // Declared before the clients: clients cancel their callbacks and may record while being destroyed.
    AnalyticsRecorder recorder_;
    std::vector<Pending> pending_;
    std::uint64_t nextSequence_ = 0;
    double now_ = 0;  // real time of the world's current frame

    std::unique_ptr<DesignEventsClient> designEvents_;
    std::unique_ptr<RemoteConfigClient> remoteConfig_;
    std::unique_ptr<SocialPlatformClient> socialPlatform_;
};

}  // namespace engine
