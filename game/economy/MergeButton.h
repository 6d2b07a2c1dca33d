#pragma once
// Merges three chefs of one level into one of the next level; the button goes up to level 200 (the first entry of its limits).
#include "engine/ui/DerivedBehaviour.h"
#include "game/data/GameData.h"
#include "game/economy/UpgradeButtonBase.h"
#include "game/economy/UpgradeSystem.h"

class MergeButton : public engine::DerivedBehaviour<MergeButton, UpgradeButtonBase> {
public:
    int& RecordLevel(GameData& data) const override { return data.mergeLevel; }
    float& RecordCost(GameData& data) const override { return data.mergeCost; }
    float GrowthFactor(const SettingsData& settings) const override { return settings.mEcoAdjust; }
    std::array<int, 3> LimitsTable() const override { return {200, 200, 200}; }
    int MaxLevel() const override { return LimitsTable()[0]; }
    const char* EventName() const override { return "MergeButton"; }

protected:
    bool DoAction(UpgradeSystem& system) override { return system.MergeChef(); }
    bool CanDo(const UpgradeSystem& system) const override { return system.CanMergeChef(); }
};
