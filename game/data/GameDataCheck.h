#pragma once
// The one check a game record read from a file goes through before the game uses it: indexes and counts
// are clamped to the authored layout and to sane limits, the per-level lists get exactly five entries,
// numbers that are not finite take their fresh values, no more chefs are kept than a player could have
// bought, and values that would leave the player stuck (no chef, a negative price or balance, chefs that
// do not walk, dishes that never cook) are repaired. Saved files written by the game pass unchanged; the
// check is there for edited, foreign or damaged ones.
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/GameDataLimits.h"

class GameData;

class GameDataCheck {
public:
    // Corrects `data` in place; returns one text per corrected field ("currKitchenStoves 9 -> 5").
    static std::vector<std::string> Apply(GameData& data, const GameDataLimits& limits);

    // The most chefs a player can own at once with this record: the starting chef plus every purchase the
    // add-chef button allows. Purchases stop at the button's top level (limits.maxChefCount) or at the
    // first price above the largest balance (the balance saturates at 2^31 - 1), following the price
    // growth from the cheapest start the record can have; never fewer than the purchases already made.
    static int32_t MostChefsOwned(const GameData& data, const GameDataLimits& limits);

    static constexpr int kLevels = 5;  // chef levels and dishes both run 1..5
};
