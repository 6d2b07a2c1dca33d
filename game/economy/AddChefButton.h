#pragma once
// Buys another chef; its level is the number of chefs bought, up to 2000 (the first entry of its limits).
#include "engine/ui/DerivedBehaviour.h"
#include "game/data/GameData.h"
#include "game/economy/UpgradeButtonBase.h"
#include "game/economy/UpgradeSystem.h"

class AddChefButton : public engine::DerivedBehaviour<AddChefButton, UpgradeButtonBase> {
public:
    int& RecordLevel(GameData& data) const override { return data.currChefAmount; }
    float& RecordCost(GameData& data) const override { return data.chefCost; }
    float GrowthFactor(const SettingsData& settings) const override { return settings.cEcoAdjust; }
    std::array<int, 3> LimitsTable() const override { return {2000, 200, 200}; }
    int MaxLevel() const override { return LimitsTable()[0]; }
    const char* EventName() const override { return "ChefButton"; }

protected:
    bool DoAction(UpgradeSystem& system) override { return system.AddChef(); }
    bool CanDo(const UpgradeSystem& system) const override { return system.CanAddChef(); }
};
