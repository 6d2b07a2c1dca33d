#pragma once
// Opens one more stove, four times at most.
#include "engine/ui/DerivedBehaviour.h"
#include "game/data/GameData.h"
#include "game/economy/UpgradeButtonBase.h"
#include "game/economy/UpgradeSystem.h"

class KitchenUpgradeButton : public engine::DerivedBehaviour<KitchenUpgradeButton, UpgradeButtonBase> {
public:
    // Fixed; the limits table is kept for the family but not used.
    static constexpr int kMaxLevel = 4;

    int& RecordLevel(GameData& data) const override { return data.currKitchenLevel; }
    float& RecordCost(GameData& data) const override { return data.kitchenUpCost; }
    float GrowthFactor(const SettingsData& settings) const override { return settings.kEcoAdjust; }
    std::array<int, 3> LimitsTable() const override { return {200, 200, 200}; }
    int MaxLevel() const override { return kMaxLevel; }
    const char* EventName() const override { return "KitchenButton"; }

protected:
    bool DoAction(UpgradeSystem& system) override { return system.UpgradeKitchen(); }
    bool CanDo(const UpgradeSystem& system) const override { return system.CanUpgradeKitchen(); }
};
