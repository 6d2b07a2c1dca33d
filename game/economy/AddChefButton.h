#pragma once
// Buys another chef; its level is the number of chefs bought, up to 2000 (the first entry of its limits).
#include "engine/ui/DerivedBehaviour.h"
#include "game/data/UpgradeTrack.h"
#include "game/economy/UpgradeButtonBase.h"

class AddChefButton : public engine::DerivedBehaviour<AddChefButton, UpgradeButtonBase> {
public:
    AddChefButton() { SetTrack(UpgradeTrack::Chef()); }
};
