#pragma once
// Opens one more table, ten times at most.
#include "engine/ui/DerivedBehaviour.h"
#include "game/data/GameData.h"
#include "game/economy/UpgradeButtonBase.h"
#include "game/economy/UpgradeSystem.h"

class RestarauntUpgradeButton : public engine::DerivedBehaviour<RestarauntUpgradeButton, UpgradeButtonBase> {
public:
    // Fixed; the limits table is kept for the family but not used.
    static constexpr int kMaxLevel = 10;

    int& RecordLevel(GameData& data) const override { return data.currResLevel; }
    float& RecordCost(GameData& data) const override { return data.resUpCost; }
    float GrowthFactor(const SettingsData& settings) const override { return settings.rEcoAdjust; }
    std::array<int, 3> LimitsTable() const override { return {200, 200, 200}; }
    int MaxLevel() const override { return kMaxLevel; }
    const char* EventName() const override { return "RestaurantButton"; }

protected:
    bool DoAction(UpgradeSystem& system) override { return system.UpgradeRestaurant(); }
    bool CanDo(const UpgradeSystem& system) const override { return system.CanUpgradeRestaurant(); }
};
