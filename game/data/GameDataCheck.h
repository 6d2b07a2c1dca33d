#pragma once
// The one check a game record read from a file goes through before the game uses it: indexes and counts
// are clamped to the authored layout and to sane limits, the per-level lists get exactly five entries,
// and numbers that are not finite take their fresh values. Saved files written by the game pass
// unchanged; the check is there for edited, foreign or damaged ones.
#include <string>
#include <vector>

#include "game/data/GameDataLimits.h"

class GameData;

class GameDataCheck {
public:
    // Corrects `data` in place; returns one text per corrected field ("currKitchenStoves 9 -> 5").
    static std::vector<std::string> Apply(GameData& data, const GameDataLimits& limits);

    static constexpr int kLevels = 5;  // chef levels and dishes both run 1..5
};
