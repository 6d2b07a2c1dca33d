#pragma once
// Speeds the game up the way a quick double tap does: time scale 3, a soft haptic, the tap-to-speed-up
// hint hidden two seconds later, any running slow-down cancelled. Without arguments the slow-down starts
// at once, as after the tap's release (2 after half a second, 1 after another); "held" leaves it to the
// release of the touch that is still down (the touch input's own use).
#include "game/actions/PlayerAction.h"

class SpeedUpAction : public PlayerAction {
public:
    static constexpr const char* kName = "speed-up";
    static constexpr const char* kHeld = "held";
    const char* Name() const override { return kName; }
    const char* Usage() const override { return "[held]"; }
    ActionQuery Query(const ActionArgs& args) const override;
    bool Apply(const ActionArgs& args) override;
};
