#pragma once
// Buys another chef; its level is the number of chefs bought, up to 2000 (the first entry of its limits).
#include "engine/ui/DerivedBehaviour.h"
#include "game/actions/UpgradeTrack.h"
#include "game/economy/UpgradeButtonBase.h"

class AddChefButton : public engine::DerivedBehaviour<AddChefButton, UpgradeButtonBase> {
public:
    const UpgradeTrack& Track() const override { return UpgradeTrack::Chef(); }
};
