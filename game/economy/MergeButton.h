#pragma once
// Merges three chefs of one level into one of the next level; the button goes up to level 200 (the first entry of its limits).
#include "engine/ui/DerivedBehaviour.h"
#include "game/data/UpgradeTrack.h"
#include "game/economy/UpgradeButtonBase.h"

class MergeButton : public engine::DerivedBehaviour<MergeButton, UpgradeButtonBase> {
public:
    MergeButton() { SetTrack(UpgradeTrack::Merge()); }
};
