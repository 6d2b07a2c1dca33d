#pragma once
// The random stream of looks and effects (particle spread, colour variants), apart from the world's
// seeded generator: drawing from it never changes what the game does, and a run with the same seed plays
// the same whether or not anything is drawn. Sounds draw from a stream of their own beside it, so that a
// run also looks the same with sound on, off or absent.
#include "engine/core/Random.h"
#include "engine/core/Subsystem.h"

namespace engine {

class CosmeticRandom : public Subsystem {
public:
    static constexpr SubsystemPhase kPhase = SubsystemPhase::Services;
    Random& random() { return random_; }
    Random& sounds() { return sounds_; }

private:
    Random random_{0x6c6f6f6bULL};
    Random sounds_{0x736f756eULL};
};

}  // namespace engine
