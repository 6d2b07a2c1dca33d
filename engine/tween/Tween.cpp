/*
 * Lets game code steer a tween through a weak handle: setters fetch the shared data through get()
 * and write into it, and the system reads the new values on its next pass. When get() yields null
 * the write is skipped, yet the handle is still returned, so a chain of setters goes on. State
 * lives in the shared data, so copies of a handle act on the same tween.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/detail/TweenData.h"

namespace engine {

detail::TweenData* Tween::get() const {
    auto d = data_.lock();
    return d && d->active() ? d.get() : nullptr;  // the system keeps it alive while this runs
}

bool Tween::alive() const { return get() != nullptr; }
bool Tween::started() const {
    auto* d = get();
    return d && d->started;
}
// Locks the data itself, not through get(), so a finished tween still reports its count while its
// data exists.
int Tween::completedLoops() const {
    auto d = data_.lock();
    return d ? d->cyclesDone : 0;
}
float Tween::duration() const {
    auto d = data_.lock();
    return d ? d->duration : 0.0f;
}

Tween& Tween::setEase(Ease ease) {
    if (auto* d = get()) d->ease = ease;
    return *this;
}
// The delay counts only until the tween starts; a later change has no effect.
Tween& Tween::setDelay(float seconds) {
    if (auto* d = get()) d->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::setLoops(int cycles, LoopType type) {
    if (auto* d = get()) {
        // -5 is stored as -1 (forever) and 0 as 1.
        d->loops = cycles < 0 ? -1 : std::max(1, cycles);
        d->loopType = type;
    }
    return *this;
}
Tween& Tween::onStart(std::function<void()> fn) {
    if (auto* d = get()) d->onStart = std::move(fn);
    return *this;
}
Tween& Tween::onUpdate(std::function<void()> fn) {
    if (auto* d = get()) d->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::onStepComplete(std::function<void()> fn) {
    if (auto* d = get()) d->onStepComplete = std::move(fn);
    return *this;
}
Tween& Tween::onComplete(std::function<void()> fn) {
    if (auto* d = get()) d->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::setUnscaled(bool unscaled) {
    if (auto* d = get()) d->unscaled = unscaled;
    return *this;
}
Tween& Tween::setSpeed(float speed) {
    if (auto* d = get()) d->timeScale = std::max(0.0f, speed);
    return *this;
}
Tween& Tween::setRelative(bool relative) {
    if (auto* d = get()) d->relative = relative;
    return *this;
}
Tween& Tween::setTarget(const void* key) {
    // Changes the key alone; a transform tween stays linked to its transform.
    if (auto* d = get()) d->key = key;
    return *this;
}
Tween& Tween::setLink(const Component& owner) {
    // Links add up, and one expired token is enough to end the tween.
    if (auto* d = get()) d->links.push_back(owner.lifeToken());
    return *this;
}
Tween& Tween::setLink(const SceneObject& owner) {
    if (auto* d = get()) d->links.push_back(owner.lifeToken());
    return *this;
}
Tween& Tween::setPaused(bool paused) {
    if (auto* d = get()) d->paused = paused;
    return *this;
}

void Tween::kill(bool complete) {
    auto d = data_.lock();  // keeps the data alive through the callback
    if (!d || d->finished) return;
    // Without complete the data is only marked; a sweep takes it off the list.
    if (complete)
        d->completeNow();
    else
        d->finished = true;
}

}  // namespace engine
