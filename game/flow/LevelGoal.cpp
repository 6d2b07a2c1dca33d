/*
 * Turns an authored goal into a list of have/need pairs and judges that list. GoalTargets reads
 * the counts from the record and the growth figures, and GoalMet and GoalProgress work on its
 * result alone, so both see the same snapshot.
 */
#include "game/flow/LevelGoal.h"

#include <algorithm>
#include <cmath>

#include "game/data/GameData.h"

float GoalTarget::fraction() const {
    // Taking need <= 0 as reached also keeps the division below from dividing by zero.
    if (need <= 0 || have >= need) return 1;
    if (have <= 0) return 0;
    return static_cast<float>(static_cast<double>(have) / static_cast<double>(need));
}

std::vector<GoalTarget> GoalTargets(const LevelGoal& goal, float economyFactor, const GameData& record,
                                    const RestaurantGrowth& growth) {
    std::vector<GoalTarget> out;
    if (goal.kitchenExpanded) out.push_back({GoalTarget::Kind::Kitchen, growth.stovesOpen, growth.stovesMost});
    if (goal.diningRoomExpanded) out.push_back({GoalTarget::Kind::DiningRoom, growth.tablesOpen, growth.tablesMost});
    if (goal.served > 0) out.push_back({GoalTarget::Kind::Served, record.levelServed, goal.served});
    if (goal.earned > 0) {
        // Whole money, as the balance counts it; a factor past the balance's range needs at most all of it.
        const double scaled = std::trunc(static_cast<double>(goal.earned) * static_cast<double>(economyFactor));
        // 500 at factor 1.5 needs 750; 1 at factor 0.5 truncates to 0 and is raised to 1, so the
        // target is not met from the start.
        const auto need = static_cast<int64_t>(std::clamp(scaled, 1.0, 2147483647.0));
        out.push_back({GoalTarget::Kind::Earned, record.levelEarned, need});
    }
    return out;
}

bool GoalMet(const std::vector<GoalTarget>& targets) {
    // all_of is true for an empty list, hence the separate check.
    return !targets.empty() && std::all_of(targets.begin(), targets.end(), [](const GoalTarget& t) { return t.met(); });
}

float GoalProgress(const std::vector<GoalTarget>& targets) {
    if (targets.empty()) return 0;
    float sum = 0;
    // 2 of 4 stoves and 50 of 50 customers give (0.5 + 1) / 2 = 0.75.
    for (const GoalTarget& t : targets) sum += t.fraction();
    return sum / static_cast<float>(targets.size());
}
