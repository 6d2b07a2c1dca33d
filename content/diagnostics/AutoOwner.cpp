#include "content/diagnostics/AutoOwner.h"

#include <cstdio>

#include "engine/core/CloneMap.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/data/GlobalVariables.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/UpgradeSystem.h"
#include "game/flow/MyUiManager.h"

namespace content {

namespace {

bool shown(const engine::Ref<engine::Button>& b) { return b && b->sceneObject().activeInHierarchy(); }

}  // namespace

const char* AutoOwner::name(Kind kind) {
    switch (kind) {
        case Kind::Chef: return "chef";
        case Kind::Merge: return "merge";
        case Kind::Kitchen: return "kitchen";
        case Kind::Restaurant: return "restaurant";
        case Kind::Income: return "income";
    }
    return "?";
}

bool AutoOwner::useful(Kind kind) const {
    const GameData& d = *GlobalVariables::GameData;
    MyUiManager* ui = MyUiManager::instance.get();
    switch (kind) {
        case Kind::Chef: return ui && shown(ui->addButton) && d.currChefAmount < 2000;
        case Kind::Merge: return ui && shown(ui->mergerButton) && d.mergeLevel < 200;
        case Kind::Kitchen: return d.currKitchenStoves + 1 < stoveCount && d.currKitchenLevel < 4;
        case Kind::Restaurant: return d.currResTables + 1 < tableCount && d.currResLevel < 10;
        case Kind::Income: return d.currIncomeLevel < 200;
    }
    return false;
}

float& AutoOwner::price(Kind kind) const {
    GameData& d = *GlobalVariables::GameData;
    switch (kind) {
        case Kind::Chef: return d.chefCost;
        case Kind::Merge: return d.mergeCost;
        case Kind::Kitchen: return d.kitchenUpCost;
        case Kind::Restaurant: return d.resUpCost;
        case Kind::Income: return d.incomeCost;
    }
    return d.incomeCost;
}

float AutoOwner::growth(Kind kind) const {
    const SettingsData& s = GlobalVariables::GameData->Settings;
    switch (kind) {
        case Kind::Chef: return s.cEcoAdjust;
        case Kind::Merge: return s.mEcoAdjust;
        case Kind::Kitchen: return s.kEcoAdjust;
        case Kind::Restaurant: return s.rEcoAdjust;
        case Kind::Income: return s.iEcoAdjust;
    }
    return 0;
}

void AutoOwner::update() {
    sinceLook_ += engine::Time::deltaTime();
    if (sinceLook_ < 0.5f) return;
    sinceLook_ = 0;
    UpgradeSystem* system = upgradeSystem.get();
    MoneyManager* money = MoneyManager::instance.get();
    if (!system || !money || !GlobalVariables::GameData || !GlobalVariables::GameData->isInitialized) return;
    bool found = false;
    Kind best = Kind::Chef;
    for (Kind k : {Kind::Chef, Kind::Merge, Kind::Kitchen, Kind::Restaurant, Kind::Income}) {
        if (!useful(k)) continue;
        if (!found || price(k) < price(best)) best = k;
        found = true;
    }
    if (found && money->HasMoney(price(best))) buy(best);
}

void AutoOwner::buy(Kind kind) {
    GameData& d = *GlobalVariables::GameData;
    MoneyManager& money = *MoneyManager::instance;
    const float cost = price(kind);
    if (!money.SubMoney(cost)) return;
    // The action, then the level and the price the way the buttons keep them.
    switch (kind) {
        case Kind::Chef:
            upgradeSystem->AddChef();
            d.currChefAmount += 1;
            break;
        case Kind::Merge:
            upgradeSystem->MergeChef();
            d.mergeLevel += 1;
            break;
        case Kind::Kitchen: upgradeSystem->UpgradeKitchen(); break;
        case Kind::Restaurant: upgradeSystem->UpgradeRestaurant(); break;
        case Kind::Income: upgradeSystem->UpgradeIncome(); break;
    }
    const float grown = cost + cost * growth(kind);
    price(kind) = static_cast<float>(static_cast<long long>(grown));
    ++bought_;
    engine::World& w = engine::World::current();
    w.stats().add(std::string("bought.") + name(kind));
    w.stats().add("upgradesBought");
    if (bought_ == 1 || bought_ == 4) {
        char line[96];
        std::snprintf(line, sizeof line, "Owner: upgrade %d (%s) bought at %.1f game seconds", bought_, name(kind), w.time().time);
        engine::Log::info(line);
        w.stats().set(bought_ == 1 ? "firstUpgradeAtSecond" : "fourthUpgradeAtSecond", static_cast<std::int64_t>(w.time().time));
    }
}

void AutoOwner::remapRefs(const engine::CloneMap& map) { map.remap(upgradeSystem); }

}  // namespace content
