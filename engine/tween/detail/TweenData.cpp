#include "engine/tween/detail/TweenData.h"

#include <algorithm>

#include "engine/tween/Tween.h"

namespace engine::detail {

namespace {
// Frame times rarely add up to a duration exactly in floats (7 * 0.1f < 0.7f); a cycle that is this
// close to its end counts as ended, so it does not spill into one more frame.
constexpr double kEndTolerance = 1e-6;
}  // namespace

bool TweenData::linksAlive() const {
    for (const auto& l : links)
        if (l.expired()) return false;
    return true;
}

bool TweenData::backwards() const { return loopType == LoopType::Yoyo && (cyclesDone % 2) == 1; }

float TweenData::easedAt(float fraction) const {
    return backwards() ? evaluateEase(ease, 1.0f - fraction) : evaluateEase(ease, fraction);
}

void TweenData::begin() {
    started = true;
    if (driver) driver->capture(relative);
    if (onStart) onStart();
}

void TweenData::advance(double dt) {
    if (!started) {
        delayElapsed += dt;
        if (delayElapsed + kEndTolerance < delay) return;
        dt = delayElapsed > delay ? delayElapsed - delay : 0.0;  // what is left of this frame runs the tween
        begin();
        if (finished || !linksAlive()) return;
    }
    cycleElapsed += dt;
    for (;;) {
        if (cycleElapsed + kEndTolerance < duration) break;
        const bool last = loops >= 0 && cyclesDone + 1 >= loops;
        if (driver) driver->apply(backwards() ? 0.0f : 1.0f);
        if (last) {
            finished = true;
            cyclesDone++;
            if (onUpdate) onUpdate();
            if (onStepComplete && linksAlive()) onStepComplete();
            if (onComplete && linksAlive()) onComplete();
            return;
        }
        if (onStepComplete) {
            onStepComplete();
            if (finished || !linksAlive()) return;
        }
        if (loopType == LoopType::Incremental && driver) driver->shiftCycle();
        cyclesDone++;
        cycleElapsed = std::max(0.0, cycleElapsed - duration);
        if (duration <= 0) return;  // a zero-length cycle repeating forever: one cycle per frame
    }
    if (driver) driver->apply(easedAt(duration > 0 ? static_cast<float>(cycleElapsed / duration) : 1.0f));
    if (onUpdate) onUpdate();
}

void TweenData::completeNow() {
    if (finished) return;
    if (!linksAlive()) {
        finished = true;
        return;
    }
    if (!started) {
        begin();
        if (finished || !linksAlive()) return;
    }
    // Jump to the last cycle: incremental loops move on by every cycle still to come.
    if (loops >= 0) {
        while (cyclesDone + 1 < loops) {
            if (loopType == LoopType::Incremental && driver) driver->shiftCycle();
            cyclesDone++;
        }
    }
    finished = true;
    if (driver) driver->apply(backwards() ? 0.0f : 1.0f);
    cyclesDone++;
    if (onComplete) onComplete();
}

}  // namespace engine::detail
