#pragma once
// The tuning panel's add-money button as a player action: adds 100000 to the balance (and so to the
// record), for trying out a late game.
#include "game/actions/PlayerAction.h"

class AddMoneyAction : public PlayerAction {
public:
    static constexpr const char* kName = "add-money";
    static constexpr int kAddedMoney = 100000;
    const char* Name() const override { return kName; }
    ActionQuery Query(const ActionArgs& args) const override;
    bool Apply(const ActionArgs& args) override;
};
