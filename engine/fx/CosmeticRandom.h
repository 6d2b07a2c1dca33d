#pragma once
// The random stream of looks and effects (particle spread, colour variants), apart from the world's
// seeded generator: drawing from it never changes what the game does, and a run with the same seed plays
// the same whether or not anything is drawn.
#include "engine/core/Random.h"
#include "engine/core/Subsystem.h"

namespace engine {

class CosmeticRandom : public Subsystem {
public:
    static constexpr SubsystemPhase kPhase = SubsystemPhase::Services;
    Random& random() { return random_; }

private:
    Random random_{0x6c6f6f6bULL};
};

}  // namespace engine
