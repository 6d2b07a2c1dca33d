#pragma once
// The tuning panel's add-money button as a player action: adds 100000 to the balance, for trying out a
// late game.
#include "game/data/ActionWords.h"
#include "game/data/PlayerAction.h"

class AddMoneyAction : public PlayerAction {
public:
    static constexpr const char* kName = ActionWords::kAddMoney;
    static constexpr int kAddedMoney = 100000;
    const char* Name() const override { return kName; }
    ActionQuery Query(const GameState& state, const engine::World& world, const ActionArgs& args) const override;
    bool Apply(GameState& state, engine::World& world, const ActionArgs& args, const ActionQuery& answer) override;
};
