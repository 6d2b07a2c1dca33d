#pragma once
// Raises the payment multiplier by 0.1, up to level 200 (the first entry of its limits).
#include "engine/ui/DerivedBehaviour.h"
#include "game/data/GameData.h"
#include "game/economy/UpgradeButtonBase.h"
#include "game/economy/UpgradeSystem.h"

class IncomeUpgradeButton : public engine::DerivedBehaviour<IncomeUpgradeButton, UpgradeButtonBase> {
public:
    int& RecordLevel(GameData& data) const override { return data.currIncomeLevel; }
    float& RecordCost(GameData& data) const override { return data.incomeCost; }
    float GrowthFactor(const SettingsData& settings) const override { return settings.iEcoAdjust; }
    std::array<int, 3> LimitsTable() const override { return {200, 200, 200}; }
    int MaxLevel() const override { return LimitsTable()[0]; }
    const char* EventName() const override { return "IncomeButton"; }

protected:
    bool DoAction(UpgradeSystem& system) override { return system.UpgradeIncome(); }
    bool CanDo(const UpgradeSystem& system) const override { return system.CanUpgradeIncome(); }
};
