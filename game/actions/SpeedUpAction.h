#pragma once
// Speeds the game up the way a quick double tap does: time scale 3, a soft haptic, the tap-to-speed-up
// hint hidden two seconds later, any running slow-down cancelled. Without arguments the slow-down starts
// at once, as after the tap's release (2 after half a second, 1 after another); "held" leaves it to the
// release of the touch that is still down (the touch input's own use).
#include "game/data/ActionWords.h"
#include "game/data/PlayerAction.h"

class SpeedUpAction : public PlayerAction {
public:
    static constexpr const char* kName = ActionWords::kSpeedUp;
    static constexpr const char* kHeld = ActionWords::kHeld;
    const char* Name() const override { return kName; }
    const char* Usage() const override { return "[held]"; }
    ActionQuery Query(const GameState& state, const engine::World& world, const ActionArgs& args) const override;
    bool Apply(GameState& state, engine::World& world, const ActionArgs& args, const ActionQuery& answer) override;
};
