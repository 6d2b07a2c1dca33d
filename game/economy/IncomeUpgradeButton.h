#pragma once
// Raises the payment multiplier by 0.1, up to level 200 (the first entry of its limits).
#include "engine/ui/DerivedBehaviour.h"
#include "game/data/UpgradeTrack.h"
#include "game/economy/UpgradeButtonBase.h"

class IncomeUpgradeButton : public engine::DerivedBehaviour<IncomeUpgradeButton, UpgradeButtonBase> {
public:
    IncomeUpgradeButton() { SetTrack(UpgradeTrack::Income()); }
};
