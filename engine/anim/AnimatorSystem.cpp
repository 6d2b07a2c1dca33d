#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace engine {

void AnimatorSystem::add(Animator& animator) {
    if (animator.systemSlot_ < animators_.size() && animators_[animator.systemSlot_] == &animator) return;
    animator.systemSlot_ = animators_.size();
    animators_.push_back(&animator);
}

void AnimatorSystem::remove(Animator& animator) {
    const std::size_t i = animator.systemSlot_;
    if (i >= animators_.size() || animators_[i] != &animator) return;
    animators_[i] = nullptr;
    animator.systemSlot_ = SIZE_MAX;
    ++holes_;
    if (!walking_) compact();
}

void AnimatorSystem::compact() {
    if (holes_ == 0) return;
    std::erase(animators_, nullptr);
    holes_ = 0;
    for (std::size_t i = 0; i < animators_.size(); ++i) animators_[i]->systemSlot_ = i;
}

void AnimatorSystem::afterUpdate(World& world) {
    const float dt = world.time().deltaTime;
    const std::uint64_t frame = world.time().frameCount;
    // By index over a fixed count: a log sink reached from an animator might enable another one (it
    // starts counting on the next frame anyway) or disable one (it leaves a hole, closed after the walk).
    walking_ = true;
    const std::size_t n = animators_.size();
    constexpr std::size_t kPrefetchAhead = 4;  // each animator is a cache miss: ask for the next ones early
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kPrefetchAhead < n) __builtin_prefetch(animators_[i + kPrefetchAhead]);
        if (Animator* a = animators_[i]; a && a->isActiveAndEnabled()) a->advance(dt, frame);
    }
    walking_ = false;
    compact();
}

}  // namespace engine
