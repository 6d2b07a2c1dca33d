#pragma once
// Opens one more stove, four times at most.
#include "engine/ui/DerivedBehaviour.h"
#include "game/data/UpgradeTrack.h"
#include "game/economy/UpgradeButtonBase.h"

class KitchenUpgradeButton : public engine::DerivedBehaviour<KitchenUpgradeButton, UpgradeButtonBase> {
public:
    KitchenUpgradeButton() { SetTrack(UpgradeTrack::Kitchen()); }
};
