#pragma once
// Opens one more table, ten times at most.
#include "engine/ui/DerivedBehaviour.h"
#include "game/actions/UpgradeTrack.h"
#include "game/economy/UpgradeButtonBase.h"

class RestarauntUpgradeButton : public engine::DerivedBehaviour<RestarauntUpgradeButton, UpgradeButtonBase> {
public:
    const UpgradeTrack& Track() const override { return UpgradeTrack::Restaurant(); }
};
