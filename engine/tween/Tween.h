#pragma once
// A handle to a running tween. Handles are cheap to copy; once the tween has completed, been killed or
// lost its target, every setter does nothing and alive() reads false. Setters chain:
//   engine::tween::moveX(t, 3.0f, 0.5f).setEase(engine::Ease::OutBack).onComplete([] { ... });
// Settings that shape the start (delay, relative, ease, loops) are meant to be set right after the tween
// is created; it starts on a later frame, so setting them in the same frame is always in time.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace engine {

class Component;
class SceneObject;
class Transform;

namespace detail {
struct TweenData;
}

enum class LoopType : std::uint8_t {
    Restart,      // every cycle runs from the start value to the end value
    Yoyo,         // every second cycle runs back from the end to the start
    Incremental,  // every cycle goes on from where the last one ended, by the same amount
};

class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenData> data) : data_(std::move(data)) {}

    // Neither completed nor killed, and its target (and links) still exist.
    bool alive() const;
    explicit operator bool() const { return alive(); }
    // Its delay is over and it captured its start value.
    bool started() const;
    int completedLoops() const;
    float duration() const;

    Tween& setEase(Ease ease);
    // Seconds before the tween starts; only the first cycle waits.
    Tween& setDelay(float seconds);
    // `cycles` in all (1: once; -1: forever). onComplete never runs for a tween that repeats forever.
    Tween& setLoops(int cycles, LoopType type = LoopType::Restart);
    Tween& onStart(std::function<void()> fn);
    // After the value is set, every frame the tween advances (not while it waits out its delay).
    Tween& onUpdate(std::function<void()> fn);
    // At the end of every cycle, before onComplete on the last one.
    Tween& onStepComplete(std::function<void()> fn);
    Tween& onComplete(std::function<void()> fn);
    // Unscaled tweens advance by real frame time and ignore the global time scale.
    Tween& setUnscaled(bool unscaled = true);
    // Multiplies this tween's own time; 0 freezes it.
    Tween& setSpeed(float speed);
    // The end value is an offset from the start value.
    Tween& setRelative(bool relative = true);
    // The key that killTarget/isTweening match (transform tweens use their transform).
    Tween& setTarget(const void* key);
    // The tween dies silently (no callback) once this component / object is destroyed. Use it for
    // callbacks that reach into a component.
    Tween& setLink(const Component& owner);
    Tween& setLink(const SceneObject& owner);
    Tween& setPaused(bool paused);

    // Stops the tween; with complete, it first jumps to its final value and runs onComplete.
    void kill(bool complete = false);
    void complete() { kill(true); }

private:
    detail::TweenData* get() const;
    std::weak_ptr<detail::TweenData> data_;
};

}  // namespace engine
