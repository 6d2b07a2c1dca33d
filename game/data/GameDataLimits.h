#pragma once
// The bounds a loaded game record is held to, so an edited or foreign save file cannot point past the
// authored layout. The defaults match the shipped restaurant; the scene builder passes the real counts.
#include <cstdint>

struct GameDataLimits {
    int32_t highestStoveIndex = 5;   // stoves in the kitchen - 1
    int32_t highestTableIndex = 11;  // tables in the dining room - 1
    int32_t maxWaiterCount = 2;      // extra waiters the restaurant upgrades can add
    int32_t maxChefCount = 2000;     // per chef level, and chef purchases
};
