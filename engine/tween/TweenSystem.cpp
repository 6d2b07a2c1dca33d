/*
 * Creates tweens, advances them once per frame and drops those that are over. The creation calls
 * build a driver and pass it to add(), which keeps the shared data in tweens_ and returns a weak
 * handle to it. afterUpdate() walks that list and lets the data move its driver and run callbacks.
 * Killing only marks data as finished; sweep() does the removal, and passDepth_ holds it back
 * while a pass is walking the list. The functions in namespace tween forward to the system of the
 * current world.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/detail/TransformDrivers.h"
#include "engine/tween/detail/TweenData.h"

namespace engine {

TweenSystem::~TweenSystem() = default;

// The list holds the owning pointer, the returned handle a weak one, so dropping the handle does
// not stop the tween. Without a keyOwner no link is stored, and such a tween outlives whatever its
// callbacks touch unless the caller adds one with setLink().
Tween TweenSystem::add(std::unique_ptr<detail::TweenDriver> driver, const void* key, const Transform* keyOwner,
                       float duration) {
    auto d = std::make_shared<detail::TweenData>();
    d->driver = std::move(driver);
    d->key = key;
    if (keyOwner) d->links.push_back(keyOwner->lifeToken());
    // A negative duration becomes 0, which completes on the first advance.
    d->duration = std::max(0.0f, duration);
    d->loopType = LoopType::Restart;
    // afterUpdate() compares this with the current frame to skip the frame the tween was created
    // in.
    d->createdFrame = World::hasCurrent() ? World::current().time().frameCount : 0;
    tweens_.push_back(d);
    return Tween(d);
}

// The transform serves as key and as owner: killTarget() finds the tween by its address, and its
// life token ends the tween when it is destroyed. The channel travels as an int, so the header
// needs no VectorChannel.
Tween TweenSystem::addVector(Transform& target, int channel, unsigned axes, const Vec3& to, float duration) {
    return add(detail::makeVectorDriver(target, static_cast<detail::VectorChannel>(channel), axes, to), &target,
               &target, duration);
}

namespace {
constexpr int kWorld = static_cast<int>(detail::VectorChannel::WorldPosition);
constexpr int kLocal = static_cast<int>(detail::VectorChannel::LocalPosition);
constexpr int kScale = static_cast<int>(detail::VectorChannel::LocalScale);
// The two zeros are never applied, because the axis mask passed along hides them: moveY to 3 gives
// (0, 3, 0) with kAxisY, and x and z keep their values.
Vec3 onAxis(int axis, float v) {
    Vec3 r(0.0f);
    r[axis] = v;
    return r;
}
}  // namespace

Tween TweenSystem::move(Transform& t, const Vec3& to, float d) { return addVector(t, kWorld, detail::kAxisAll, to, d); }
Tween TweenSystem::moveX(Transform& t, float to, float d) { return addVector(t, kWorld, detail::kAxisX, onAxis(0, to), d); }
Tween TweenSystem::moveY(Transform& t, float to, float d) { return addVector(t, kWorld, detail::kAxisY, onAxis(1, to), d); }
Tween TweenSystem::moveZ(Transform& t, float to, float d) { return addVector(t, kWorld, detail::kAxisZ, onAxis(2, to), d); }
Tween TweenSystem::localMove(Transform& t, const Vec3& to, float d) {
    return addVector(t, kLocal, detail::kAxisAll, to, d);
}
Tween TweenSystem::localMoveX(Transform& t, float to, float d) {
    return addVector(t, kLocal, detail::kAxisX, onAxis(0, to), d);
}
Tween TweenSystem::localMoveY(Transform& t, float to, float d) {
    return addVector(t, kLocal, detail::kAxisY, onAxis(1, to), d);
}
Tween TweenSystem::localMoveZ(Transform& t, float to, float d) {
    return addVector(t, kLocal, detail::kAxisZ, onAxis(2, to), d);
}
Tween TweenSystem::scale(Transform& t, const Vec3& to, float d) { return addVector(t, kScale, detail::kAxisAll, to, d); }
Tween TweenSystem::scale(Transform& t, float uniform, float d) { return scale(t, Vec3(uniform), d); }
// The Euler overloads hand over the angles unconverted, so that a relative turn can add them to
// the start angles.
Tween TweenSystem::rotate(Transform& t, const Vec3& euler, float d) {
    return add(detail::makeRotationDriver(t, false, euler), &t, &t, d);
}
Tween TweenSystem::rotate(Transform& t, const Quat& to, float d) {
    return add(detail::makeRotationDriver(t, false, to), &t, &t, d);
}
Tween TweenSystem::localRotate(Transform& t, const Vec3& euler, float d) {
    return add(detail::makeRotationDriver(t, true, euler), &t, &t, d);
}
Tween TweenSystem::localRotate(Transform& t, const Quat& to, float d) {
    return add(detail::makeRotationDriver(t, true, to), &t, &t, d);
}

// The wait is the duration, not a delay, so setDelay() on the result adds to it. There is no key
// either: killTarget() reaches the call only after setTarget().
Tween TweenSystem::delayedCall(float seconds, std::function<void()> fn) {
    Tween t = add(nullptr, nullptr, nullptr, seconds);
    t.onComplete(std::move(fn));
    return t;
}

// The getter returns the fixed `from`, so the shared float driver can capture it like a live
// value. With setRelative() the end is an offset: from 2 to 3 then ends at 5.
Tween TweenSystem::value(float from, float to, float duration, std::function<void(float)> setter) {
    return add(detail::makeFloatDriver([from] { return from; }, std::move(setter), to), nullptr, nullptr, duration);
}

// Both functions are kept and run on later frames, so whatever they capture must live as long as
// the tween, or be tied to it with setLink().
Tween TweenSystem::to(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                      float duration) {
    return add(detail::makeFloatDriver(std::move(getter), std::move(setter), endValue), nullptr, nullptr, duration);
}

int TweenSystem::kill(const Tween& tween, bool complete) {
    if (!tween.alive()) return 0;
    // The copy shares the same data; it is needed because Tween::kill() is not const.
    Tween copy = tween;
    copy.kill(complete);
    sweep();
    return 1;
}

int TweenSystem::killTarget(const void* target, bool complete) {
    if (!target) return 0;
    // Completion callbacks may add or kill tweens, so walk a snapshot.
    std::vector<std::shared_ptr<detail::TweenData>> hits;
    for (const auto& d : tweens_)
        if (d->matches(target)) hits.push_back(d);
    int n = 0;
    for (const auto& d : hits) {
        // A callback of an earlier hit may have ended this one. With two hits, if the first one's
        // onComplete kills the same target, the second is skipped here and the result is 1.
        if (d->finished) continue;
        ++n;
        if (complete)
            d->completeNow();
        else
            d->finished = true;
    }
    sweep();
    return n;
}

int TweenSystem::killAll(bool complete) {
    // Works on a copy of the list, so tweens started by completion callbacks are not in it and
    // survive.
    std::vector<std::shared_ptr<detail::TweenData>> all = tweens_;
    int n = 0;
    for (const auto& d : all) {
        if (!d->active()) continue;
        ++n;
        if (complete)
            d->completeNow();
        else
            d->finished = true;
    }
    sweep();
    return n;
}

bool TweenSystem::isTweening(const void* target) const {
    // Tweens from value(), to() and delayedCall() carry a null key, so null must not count as a
    // target.
    if (!target) return false;
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& d) { return d->matches(target); });
}

std::size_t TweenSystem::count() const {
    // The list size would be too high, as ended tweens stay in it until the next sweep.
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& d) { return d->active(); }));
}

void TweenSystem::sweep() {
    // Erasing in mid-pass would shift the entries under the loop's index: with 5 tweens, removing
    // one leaves index 4 past the end.
    if (passDepth_ > 0) return;  // the pass sweeps when it is done
    std::erase_if(tweens_, [](const auto& d) { return !d->active(); });
}

// Advances the tweens in list order, which is creation order, since add() appends and sweep()
// keeps the order of the rest.
void TweenSystem::afterUpdate(World& world) {
    const TimeState& time = world.time();
    ++passDepth_;
    // Tweens added during the pass are beyond `n`; they start counting on the next frame.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Growing the list may move its storage, so a reference into it could dangle; the copy
        // also keeps the data alive during its own callbacks.
        std::shared_ptr<detail::TweenData> d = tweens_[i];  // a callback may grow the list
        if (!d->active() || d->paused || d->createdFrame == time.frameCount) continue;
        const double dt = static_cast<double>(d->unscaled ? time.unscaledDeltaTime : time.deltaTime) * d->timeScale;
        // Without this, a tween with no delay would still start, and one of zero duration would
        // complete, while time stands still.
        if (dt <= 0.0) continue;
        d->advance(dt);
    }
    // Must come before sweep(), which does nothing while the depth is above 0.
    --passDepth_;
    sweep();
}

namespace tween {
// Looks up the world on each call, so a tween belongs to the world that was current when it was
// made.
TweenSystem& system() { return World::current().subsystem<TweenSystem>(); }
Tween move(Transform& t, const Vec3& to, float d) { return system().move(t, to, d); }
Tween moveX(Transform& t, float to, float d) { return system().moveX(t, to, d); }
Tween moveY(Transform& t, float to, float d) { return system().moveY(t, to, d); }
Tween moveZ(Transform& t, float to, float d) { return system().moveZ(t, to, d); }
Tween localMove(Transform& t, const Vec3& to, float d) { return system().localMove(t, to, d); }
Tween localMoveX(Transform& t, float to, float d) { return system().localMoveX(t, to, d); }
Tween localMoveY(Transform& t, float to, float d) { return system().localMoveY(t, to, d); }
Tween localMoveZ(Transform& t, float to, float d) { return system().localMoveZ(t, to, d); }
Tween scale(Transform& t, const Vec3& to, float d) { return system().scale(t, to, d); }
Tween scale(Transform& t, float uniform, float d) { return system().scale(t, uniform, d); }
Tween rotate(Transform& t, const Vec3& e, float d) { return system().rotate(t, e, d); }
Tween rotate(Transform& t, const Quat& q, float d) { return system().rotate(t, q, d); }
Tween localRotate(Transform& t, const Vec3& e, float d) { return system().localRotate(t, e, d); }
Tween localRotate(Transform& t, const Quat& q, float d) { return system().localRotate(t, q, d); }
Tween delayedCall(float s, std::function<void()> fn) { return system().delayedCall(s, std::move(fn)); }
Tween value(float from, float to, float d, std::function<void(float)> setter) {
    return system().value(from, to, d, std::move(setter));
}
Tween to(std::function<float()> getter, std::function<void(float)> setter, float endValue, float d) {
    return system().to(std::move(getter), std::move(setter), endValue, d);
}
int kill(const Tween& t, bool complete) { return system().kill(t, complete); }
int killTarget(const void* target, bool complete) { return system().killTarget(target, complete); }
// Keys are compared as addresses, so this must pass the transform's own address, the one
// addVector() and the rotate calls store.
int killTarget(const Transform& target, bool complete) { return system().killTarget(target, complete); }
bool isTweening(const void* target) { return system().isTweening(target); }
bool isTweening(const Transform& target) { return system().isTweening(target); }
}  // namespace tween

}  // namespace engine
