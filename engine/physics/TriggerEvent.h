#pragma once
// One contact notice for one collider. Each pair in contact gives one event per side that is still there
// to hear it, so a step's list reads as "tell `self` about `other`".
#include <cstdint>

#include "engine/physics/ColliderId.h"

namespace engine {

enum class TriggerPhase : std::uint8_t { Enter, Stay, Exit };

struct TriggerEvent {
    TriggerPhase phase = TriggerPhase::Enter;
    ColliderId self;
    ColliderId other;
    void* selfUser = nullptr;
    // For an exit with otherLeft set this is the value the other had when it left: use it to recognise
    // the other, never to reach it (it may be gone).
    void* otherUser = nullptr;
    // Exit only: the contact ended because the other was removed or disabled, not because they parted.
    bool otherLeft = false;
};

}  // namespace engine
