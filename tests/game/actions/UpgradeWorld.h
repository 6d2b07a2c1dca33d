#pragma once
// The five upgrades on a record and a small world: the tiny kitchen of the chef tests (the chef manager
// with its chef template, the registry's add-chef and merge buttons, six stoves in the expansion's list
// of which the first two are open), twelve tables of which two are open, and the upgrade system wired to
// both, as the restaurant wires them. The record starts fresh (no chef bought, the free chef not given
// yet, growth 0.5); no upgrade buttons, so every offer is the record's.
#include <cstdint>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/data/ActionDispatcher.h"
#include "game/data/GameSession.h"
#include "game/economy/UpgradeSystem.h"
#include "game/restaurant/CustomerTable.h"
#include "tests/game/restaurant/chefs/KitchenWorld.h"

namespace actiontest {

inline cheftest::Options UpgradeKitchen() {
    cheftest::Options o;
    o.withExpansion = true;
    o.stoves = 2;
    o.expansionStoves = 6;
    o.firstStart = true;
    o.currChefAmount = 0;
    return o;
}

class UpgradeWorld : public cheftest::KitchenWorld {
public:
    static constexpr int kTables = 12;

    UpgradeWorld() : KitchenWorld(UpgradeKitchen()) {
        SettingsData& s = data->Settings;
        s.cEcoAdjust = s.mEcoAdjust = s.kEcoAdjust = s.rEcoAdjust = s.iEcoAdjust = 0.5f;
        for (int i = 0; i < kTables; ++i) {
            engine::SceneObject& t = world.createObject("Table" + std::to_string(i));
            if (i > data->currResTables) t.setActive(false);
            expansion->tablelist.emplace_back(&t.addComponent<CustomerTable>());
        }
        engine::SceneObject& hud = world.createObject("Upgrades");
        upgrades = &hud.addComponent<UpgradeSystem>();
        upgrades->chefManager = manager;
        upgrades->restarauntManager = expansion;
        step();  // first frames: the free chef, the stoves handed over
    }

    GameState& state() { return GameSession::Of(world).State; }
    ActionDispatcher& actions() { return ActionDispatcher::Of(world); }
    void SetBalance(int32_t amount) { data->Player.Money = amount; }
    // Level-1 chefs bought straight from the chef manager, as many as asked, and a frame for the merge
    // button.
    void BuyChefs(int count) {
        for (int i = 0; i < count; ++i) manager->BuyChef(1);
        step();
    }
    bool MergeRunning() const {
        for (const auto& chef : manager->chefsList)
            if (chef && chef->currentChefState == Chef::ChefState::Merging) return true;
        return manager->mergeRunning();
    }

    UpgradeSystem* upgrades = nullptr;
};

}  // namespace actiontest
