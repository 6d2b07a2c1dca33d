#include "game/economy/UpgradeSystem.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Log.h"
#include "game/data/GlobalVariables.h"
#include "game/restaurant/ChefManager.h"
#include "game/restaurant/RestarauntManager.h"

void UpgradeSystem::start() {
    if (const auto& data = GlobalVariables::GameData) income = data->income;
}

void UpgradeSystem::AddChef() {
    ChefManager* m = chefManager.get();
    if (!m) {
        engine::Log::error("UpgradeSystem: no chef manager; no chef added");
        return;
    }
    m->BuyChef(1);
    m->SaveChefData();
}

void UpgradeSystem::MergeChef() {
    if (ChefManager* m = chefManager.get()) m->MergeChef2();
    else engine::Log::error("UpgradeSystem: no chef manager; no merge");
}

void UpgradeSystem::UpgradeKitchen() {
    if (RestarauntManager* r = restarauntManager.get()) r->UpgradeKitchen();
    else engine::Log::error("UpgradeSystem: no restaurant manager; no kitchen upgrade");
}

void UpgradeSystem::UpgradeRestaurant() {
    if (RestarauntManager* r = restarauntManager.get()) r->UpgradeRestaraunt();
    else engine::Log::error("UpgradeSystem: no restaurant manager; no restaurant upgrade");
}

void UpgradeSystem::UpgradeIncome() {
    income += 0.1f;
    if (const auto& data = GlobalVariables::GameData) {
        data->income = income;
        data->currIncomeLevel += 1;
    }
}

void UpgradeSystem::remapRefs(const engine::CloneMap& map) {
    map.remap(chefManager);
    map.remap(restarauntManager);
}
