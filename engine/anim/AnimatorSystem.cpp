#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace engine {

void AnimatorSystem::add(Animator& animator) {
    for (const auto& a : animators_)
        if (a.get() == &animator) return;
    animators_.emplace_back(&animator);
}

void AnimatorSystem::remove(const Animator& animator) {
    std::erase_if(animators_, [&](const Ref<Animator>& a) { return !a || a.get() == &animator; });
}

std::size_t AnimatorSystem::count() const {
    return static_cast<std::size_t>(std::count_if(animators_.begin(), animators_.end(), [](const auto& a) { return a.alive(); }));
}

void AnimatorSystem::afterUpdate(World& world) {
    const float dt = world.time().deltaTime;
    const std::uint64_t frame = world.time().frameCount;
    // By index over a fixed count: a log sink reached from an animator might enable another one.
    const std::size_t n = animators_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Animator* a = animators_[i].get(); a && a->isActiveAndEnabled()) a->advance(dt, frame);
    std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

}  // namespace engine
