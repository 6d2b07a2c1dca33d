#pragma once
// Opens one more stove, four times at most.
#include "engine/ui/DerivedBehaviour.h"
#include "game/actions/UpgradeTrack.h"
#include "game/economy/UpgradeButtonBase.h"

class KitchenUpgradeButton : public engine::DerivedBehaviour<KitchenUpgradeButton, UpgradeButtonBase> {
public:
    const UpgradeTrack& Track() const override { return UpgradeTrack::Kitchen(); }
};
