#pragma once
// What makes one of the five upgrades what it is: its action's name, its level and price fields in the
// game record, its growth factor, its limits and its analytics event. The upgrade action, the game
// state's price on offer and the upgrade button of a kind share one track.
#include <array>
#include <cstddef>

#include "game/data/GameData.h"

enum class UpgradeKind { Chef, Merge, Kitchen, Restaurant, Income };

struct UpgradeTrack {
    static constexpr std::size_t kCount = 5;

    UpgradeKind kind;
    const char* action;     // "buy-chef"
    const char* eventName;  // "ChefButton"
    int GameData::*level;
    float GameData::*cost;
    float SettingsData::*growth;
    std::array<int, 3> limits;  // kept for the button family; only some kinds take their maximum from it
    int maxLevel;

    std::size_t index() const { return static_cast<std::size_t>(kind); }

    static const UpgradeTrack& Chef();
    static const UpgradeTrack& Merge();
    static const UpgradeTrack& Kitchen();
    static const UpgradeTrack& Restaurant();
    static const UpgradeTrack& Income();
    static const UpgradeTrack& Of(UpgradeKind kind);
    // The five, in the order of UpgradeKind.
    static const std::array<const UpgradeTrack*, kCount>& All();
};
