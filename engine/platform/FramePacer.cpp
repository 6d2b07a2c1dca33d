#include "engine/platform/FramePacer.h"

#include <algorithm>

#include "engine/platform/Clock.h"

namespace engine {

namespace {
// Vsync within this share of the target's period already paces the loop.
constexpr double kSyncTolerance = 0.05;
// Where the display should pace the loop, frames are still kept at least this share of its period apart:
// some drivers return from a swap at once (a hidden or covered window), and the loop would spin.
constexpr double kSyncFloor = 0.8;
}  // namespace

FramePacer::FramePacer(Clock& clock) : clock_(clock) {}

double FramePacer::beginFrame(int targetFps) {
    const double period = targetFps > 0 ? 1.0 / targetFps : 0.0;
    const bool syncPaces = displayRate_ > 0 && (period <= 0 || 1.0 / displayRate_ >= period * (1 - kSyncTolerance));
    double now = clock_.now();
    if (!started_) {
        started_ = true;
        lastFrame_ = now;
        nextDue_ = now + period;
        return period > 0 ? period : 1.0 / 60;
    }
    if (period > 0 && !syncPaces) {
        if (now < nextDue_) {
            clock_.sleepFor(nextDue_ - now);
            now = std::max(clock_.now(), now);
        }
        // Late by more than a frame: start the schedule again from now.
        nextDue_ = now - nextDue_ > period ? now + period : nextDue_ + period;
    } else if (syncPaces) {
        const double earliest = lastFrame_ + kSyncFloor / displayRate_;
        if (now < earliest) {
            clock_.sleepFor(earliest - now);
            now = std::max(clock_.now(), now);
        }
    }
    const double dt = std::clamp(now - lastFrame_, 0.0, kMaxFrameTime);
    lastFrame_ = now;
    return dt;
}

}  // namespace engine
