#pragma once
// What makes one of the five upgrades what it is: its action's name, its button in the HUD registry, its
// level and price fields in the game record, its growth factor, its limits, its step in the upgrade
// system and its analytics event. The upgrade action and the upgrade button of a kind share one track.
#include <array>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/data/GameData.h"

class MyUiManager;
class UpgradeSystem;

struct UpgradeTrack {
    const char* action;      // "buy-chef"
    const char* eventName;   // "ChefButton"
    engine::Ref<engine::Button> MyUiManager::*button;
    int GameData::*level;
    float GameData::*cost;
    float SettingsData::*growth;
    std::array<int, 3> limits;  // kept for the button family; only some kinds take their maximum from it
    int maxLevel;
    bool (UpgradeSystem::*canDo)() const;
    bool (UpgradeSystem::*doIt)();

    static const UpgradeTrack& Chef();
    static const UpgradeTrack& Merge();
    static const UpgradeTrack& Kitchen();
    static const UpgradeTrack& Restaurant();
    static const UpgradeTrack& Income();
};
