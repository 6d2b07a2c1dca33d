#pragma once
// The bounds a loaded game record is held to, so an edited or foreign save file cannot point past the
// authored layout, and the authored values a seeded record's unusable tuning values fall back to. The
// defaults match the shipped restaurant and economy; the scene builder passes the real ones.
#include <cstdint>
#include <vector>

struct GameDataLimits {
    int32_t highestStoveIndex = 5;   // stoves in the kitchen - 1
    int32_t highestTableIndex = 11;  // tables in the dining room - 1
    int32_t maxWaiterCount = 2;      // extra waiters the restaurant upgrades can add
    int32_t maxChefCount = 2000;     // per chef level, and chef purchases (the add-chef button's top level)

    std::vector<float> chefLvlSpeed{3, 3.5f, 4, 4.5f, 5};  // by chef level - 1
    float cookTimeAdust = 0.35f;
};
