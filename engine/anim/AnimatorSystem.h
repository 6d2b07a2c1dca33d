#pragma once
// Advances the enabled animators of a world in its afterUpdate step, in the order they were enabled.
#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace engine {

class Animator;

class AnimatorSystem : public Subsystem {
public:
    static constexpr SubsystemPhase kPhase = SubsystemPhase::Animators;
    void add(Animator& animator);
    void remove(const Animator& animator);
    std::size_t count() const;

    void afterUpdate(World& world) override;

private:
    std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
