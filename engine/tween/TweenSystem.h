#pragma once
// Owns the tweens of a world and advances them in the world's afterUpdate step (step 5 of the frame,
// after routines and delayed calls), in the order they were created; when two tweens drive the same
// value, the later one wins.
//
// Timing: a tween counts time from the moment it is created, so it first advances on the frame after
// the one it was created in (the creation frame's time had already passed). A 1 s tween created before
// a run of 1/60 s frames completes on the 60th. Scaled tweens follow the world's scaled frame time and
// stand still while the time scale is 0; unscaled ones follow the real frame time. Start values are
// read when the tween starts, after its delay. A tween of duration 0 completes on its first advance.
//
// Targets: transform tweens are keyed by their transform and hold its liveness token; once the
// transform is destroyed its tweens are dropped without running any callback. Tweens keep running on
// inactive objects. Callbacks run inside the step and may start or kill tweens, on the same target too;
// tweens started from a callback first advance on the next frame.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

namespace detail {
class TweenDriver;
}

class TweenSystem : public Subsystem {
public:
    static constexpr SubsystemPhase kPhase = SubsystemPhase::Tweens;
    TweenSystem() = default;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;
    ~TweenSystem() override;

    // Transform tweens (world or local space).
    Tween move(Transform& target, const Vec3& to, float duration);
    Tween moveX(Transform& target, float to, float duration);
    Tween moveY(Transform& target, float to, float duration);
    Tween moveZ(Transform& target, float to, float duration);
    Tween localMove(Transform& target, const Vec3& to, float duration);
    Tween localMoveX(Transform& target, float to, float duration);
    Tween localMoveY(Transform& target, float to, float duration);
    Tween localMoveZ(Transform& target, float to, float duration);
    Tween scale(Transform& target, const Vec3& to, float duration);
    Tween scale(Transform& target, float uniform, float duration);
    // Turns along the shortest way to the rotation (a relative turn adds the Euler angles).
    Tween rotate(Transform& target, const Vec3& eulerDegrees, float duration);
    Tween rotate(Transform& target, const Quat& to, float duration);
    Tween localRotate(Transform& target, const Vec3& eulerDegrees, float duration);
    Tween localRotate(Transform& target, const Quat& to, float duration);

    // A tween that drives nothing and runs `fn` when its time is up.
    Tween delayedCall(float seconds, std::function<void()> fn);
    // A float from `from` to `to`, handed to `setter` every frame.
    Tween value(float from, float to, float duration, std::function<void(float)> setter);
    // A float from what `getter` reads when the tween starts, to `to`.
    Tween to(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);

    // Number of tweens killed or completed.
    int kill(const Tween& tween, bool complete = false);
    int killTarget(const void* target, bool complete = false);
    int killTarget(const Transform& target, bool complete = false) { return killTarget(static_cast<const void*>(&target), complete); }
    int killAll(bool complete = false);
    bool isTweening(const void* target) const;
    bool isTweening(const Transform& target) const { return isTweening(static_cast<const void*>(&target)); }
    // Tweens that are neither finished nor lost their target.
    std::size_t count() const;

    void afterUpdate(World& world) override;

private:
    Tween add(std::unique_ptr<detail::TweenDriver> driver, const void* key, const Transform* keyOwner,
              float duration);
    Tween addVector(Transform& target, int channel, unsigned axes, const Vec3& to, float duration);
    void sweep();

    std::vector<std::shared_ptr<detail::TweenData>> tweens_;
    int passDepth_ = 0;
};

// Static facade over the current world's tween system, for game code:
//   engine::tween::scale(food.transform(), 1.0f, cookTime);
namespace tween {
TweenSystem& system();
Tween move(Transform& target, const Vec3& to, float duration);
Tween moveX(Transform& target, float to, float duration);
Tween moveY(Transform& target, float to, float duration);
Tween moveZ(Transform& target, float to, float duration);
Tween localMove(Transform& target, const Vec3& to, float duration);
Tween localMoveX(Transform& target, float to, float duration);
Tween localMoveY(Transform& target, float to, float duration);
Tween localMoveZ(Transform& target, float to, float duration);
Tween scale(Transform& target, const Vec3& to, float duration);
Tween scale(Transform& target, float uniform, float duration);
Tween rotate(Transform& target, const Vec3& eulerDegrees, float duration);
Tween rotate(Transform& target, const Quat& to, float duration);
Tween localRotate(Transform& target, const Vec3& eulerDegrees, float duration);
Tween localRotate(Transform& target, const Quat& to, float duration);
Tween delayedCall(float seconds, std::function<void()> fn);
Tween value(float from, float to, float duration, std::function<void(float)> setter);
Tween to(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
int kill(const Tween& tween, bool complete = false);
int killTarget(const void* target, bool complete = false);
int killTarget(const Transform& target, bool complete = false);
bool isTweening(const void* target);
bool isTweening(const Transform& target);
}  // namespace tween

}  // namespace engine
