#pragma once
// The welcome-back panel's collect button as a player action: what time away earned goes into the
// balance (saturating, as money does), once; nothing is owed afterwards.
#include "game/data/ActionWords.h"
#include "game/data/PlayerAction.h"

class CollectAwayEarningsAction : public PlayerAction {
public:
    static constexpr const char* kName = ActionWords::kCollectAwayEarnings;
    const char* Name() const override { return kName; }
    ActionQuery Query(const GameState& state, const engine::World& world, const ActionArgs& args) const override;
    bool Apply(GameState& state, engine::World& world, const ActionArgs& args, const ActionQuery& answer) override;
};
