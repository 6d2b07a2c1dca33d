#pragma once
// Opens one more table, ten times at most.
#include "engine/ui/DerivedBehaviour.h"
#include "game/data/UpgradeTrack.h"
#include "game/economy/UpgradeButtonBase.h"

class RestarauntUpgradeButton : public engine::DerivedBehaviour<RestarauntUpgradeButton, UpgradeButtonBase> {
public:
    RestarauntUpgradeButton() { SetTrack(UpgradeTrack::Restaurant()); }
};
