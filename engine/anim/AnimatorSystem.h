#pragma once
// Advances the enabled animators of a world in its afterUpdate step, in the order they were enabled.
// An animator joins as it is enabled and leaves as it is disabled (which destruction always does first),
// so the list holds only live animators and the walk needs no liveness check of its own.
#include <cstddef>
#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {

class Animator;

class AnimatorSystem : public Subsystem {
public:
    static constexpr SubsystemPhase kPhase = SubsystemPhase::Animators;
    void add(Animator& animator);
    void remove(Animator& animator);
    std::size_t count() const { return animators_.size() - holes_; }

    void afterUpdate(World& world) override;

private:
    void compact();

    std::vector<Animator*> animators_;  // null where one left during a walk
    std::size_t holes_ = 0;
    bool walking_ = false;
};

}  // namespace engine
