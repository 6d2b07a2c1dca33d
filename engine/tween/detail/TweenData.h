#pragma once
// Internal state of one tween, shared between the tween system (which owns it) and the handles that
// point at it. Game code never sees this type; it goes through engine::Tween.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType : std::uint8_t;

namespace detail {

// What a tween drives: it captures its start and end when the tween starts, and sets the value for an
// eased fraction (0 = start of the cycle, 1 = end of it).
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    virtual void capture(bool relative) = 0;
    virtual void apply(float eased) = 0;
    // Incremental loops: the next cycle goes on from where this one ended, by the same amount.
    virtual void shiftCycle() = 0;
};

struct TweenData {
    std::unique_ptr<TweenDriver> driver;  // none for a pure delay
    const void* key = nullptr;  // what killTarget/isTweening match against
    // The tween dies silently once any of these is gone (a transform tween holds its transform's).
    std::vector<std::weak_ptr<LifeToken>> links;

    float duration = 0;
    float delay = 0;
    float timeScale = 1;
    Ease ease = kDefaultEase;
    int loops = 1;  // cycles in all; -1 repeats forever
    LoopType loopType{};
    bool unscaled = false;
    bool relative = false;

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;

    // Progress.
    std::uint64_t createdFrame = 0;
    double delayElapsed = 0;
    double cycleElapsed = 0;
    int cyclesDone = 0;
    bool started = false;
    bool finished = false;  // completed or killed: never touched again
    bool paused = false;

    bool linksAlive() const;
    bool active() const { return !finished && linksAlive(); }
    bool matches(const void* target) const { return !finished && key == target && linksAlive(); }
    bool backwards() const;
    // The eased fraction of the current cycle at `fraction` of its duration.
    float easedAt(float fraction) const;
    // Starts the tween (captures the driver's start and end) and runs onStart.
    void begin();
    // Advances by dt seconds of this tween's own time; runs its callbacks. Returns false once finished.
    void advance(double dt);
    // Jumps to the end of the last cycle and runs onComplete (forever-looping: the end of this cycle).
    void completeNow();
};

}  // namespace detail
}  // namespace engine
