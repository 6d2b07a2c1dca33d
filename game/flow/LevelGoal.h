#pragma once
// What a level asks of the player before it is complete, as authored for the level, and where the player
// stands: the kitchen and the dining room fully expanded, customers served and money earned in the level.
// Met when every target is.
#include <cstdint>
#include <vector>

class GameData;

struct LevelGoal {
    bool kitchenExpanded = false;     // every stove open (or the kitchen upgrade at its top)
    bool diningRoomExpanded = false;  // every table open (or the restaurant upgrade at its top)
    int32_t served = 0;               // customers served in the level; 0: no such target
    // Money earned in the level, in the first level's money (the level's economy factor scales it); 0: no
    // such target.
    int32_t earned = 0;

    bool empty() const { return !kitchenExpanded && !diningRoomExpanded && served <= 0 && earned <= 0; }
};

// How far the kitchen and the dining room have grown, and how far they can.
struct RestaurantGrowth {
    int stovesOpen = 0;
    int stovesMost = 0;  // the most stoves the kitchen can open
    int tablesOpen = 0;
    int tablesMost = 0;
};

struct GoalTarget {
    enum class Kind { Kitchen, DiningRoom, Served, Earned };
    Kind kind = Kind::Served;
    int64_t have = 0;
    int64_t need = 0;

    bool met() const { return have >= need; }
    bool operator==(const GoalTarget&) const = default;
    // 0 to 1.
    float fraction() const;
};

// The targets of `goal` in the order the HUD lists them; its money scaled by `economyFactor`.
std::vector<GoalTarget> GoalTargets(const LevelGoal& goal, float economyFactor, const GameData& record,
                                    const RestaurantGrowth& growth);
// Every target met (none: not a goal that completes).
bool GoalMet(const std::vector<GoalTarget>& targets);
// The mean of the targets' fractions, 0 to 1.
float GoalProgress(const std::vector<GoalTarget>& targets);
