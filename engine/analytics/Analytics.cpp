/*
 * Holds client callbacks in a queue timed by the world's unscaled clock and drains the due ones at
 * the start of each frame, while recorded events are flushed at its end. The local clients keep a
 * reference to the recorder or to this object, so both must outlive them.
 */
#include "engine/analytics/Analytics.h"

#include <algorithm>

#include "engine/analytics/JsonLinesFileSink.h"
#include "engine/analytics/LocalDesignEventsClient.h"
#include "engine/analytics/LocalRemoteConfigClient.h"
#include "engine/analytics/LocalSocialPlatformClient.h"
#include "engine/core/World.h"

namespace engine {

Analytics::Analytics() {
    // Matters when the services are first used mid-game: at 50 s, a 2 s delay falls due at 52.
    // Starting from 0 it would be due at 2 and run on the next frame.
    if (World::hasCurrent()) now_ = World::current().time().unscaledTime;
    recorder_.addSink(std::make_shared<JsonLinesFileSink>());
    designEvents_ = std::make_unique<LocalDesignEventsClient>(recorder_);
    remoteConfig_ = std::make_unique<LocalRemoteConfigClient>(*this);
    socialPlatform_ = std::make_unique<LocalSocialPlatformClient>(*this);
}

Analytics::~Analytics() {
    // Clients go first because they may still cancel callbacks or record events; the final flush
    // then includes those events.
    socialPlatform_.reset();
    remoteConfig_.reset();
    designEvents_.reset();
    pending_.clear();
    recorder_.flush();
}

Analytics& Analytics::current() { return World::current().subsystem<Analytics>(); }

void Analytics::setDesignEventsClient(std::unique_ptr<DesignEventsClient> client) {
    designEvents_ = client ? std::move(client) : std::make_unique<LocalDesignEventsClient>(recorder_);
}

void Analytics::setRemoteConfigClient(std::unique_ptr<RemoteConfigClient> client) {
    remoteConfig_ = client ? std::move(client) : std::make_unique<LocalRemoteConfigClient>(*this);
}

void Analytics::setSocialPlatformClient(std::unique_ptr<SocialPlatformClient> client) {
    socialPlatform_ = client ? std::move(client) : std::make_unique<LocalSocialPlatformClient>(*this);
}

void Analytics::dispatch(const void* owner, std::function<void()> fn, float delayRealSeconds) {
    if (!fn) return;
    // A negative delay counts as zero. Time runs from the start of the current frame, not from the
    // moment of the call.
    pending_.push_back({now_ + std::max(0.0f, delayRealSeconds), nextSequence_++, owner, std::move(fn)});
}

void Analytics::cancel(const void* owner) {
    std::erase_if(pending_, [owner](const Pending& p) { return p.owner == owner; });
}

void Analytics::beginFrame(World& world) {
    now_ = world.time().unscaledTime;
    // Pick the due callbacks first, then run them one by one, looking each up again: a callback may
    // cancel others (replacing a client) or queue new ones, which wait for a later frame.
    std::vector<std::pair<double, std::uint64_t>> due;
    for (const Pending& p : pending_)
        if (p.due <= now_) due.emplace_back(p.due, p.sequence);
    // Pairs sort by due time, then by sequence: (10.2, 7) runs before (10.5, 3), and equal times
    // keep their queue order.
    std::sort(due.begin(), due.end());
    for (const auto& entry : due) {
        const std::uint64_t sequence = entry.second;
        auto it = std::find_if(pending_.begin(), pending_.end(),
                               [sequence](const Pending& p) { return p.sequence == sequence; });
        if (it == pending_.end()) continue;
        // Moved out and erased before the call, so the callback can change pending_ without
        // destroying itself.
        std::function<void()> fn = std::move(it->fn);
        pending_.erase(it);
        fn();
    }
}

void Analytics::endFrame(World&) { recorder_.flush(); }

}  // namespace engine
