#include "game/economy/AwayEarnings.h"

#include <algorithm>
#include <cmath>

#include "game/data/GameData.h"
#include "game/data/GameState.h"

double AwayEarnings::MinutesAway(double lastSave, double now) {
    if (!std::isfinite(lastSave) || !std::isfinite(now) || lastSave < kEarliestStamp || now < lastSave) return 0;
    const double minutes = (now - lastSave) / 60.0;
    return minutes < kLeastMinutes ? 0 : minutes;
}

int32_t AwayEarnings::Earned(float rate, double minutes, const AwayRules& rules) {
    if (!(rate > 0) || !(minutes > 0) || !(rules.factor > 0) || !(rules.capMinutes > 0)) return 0;
    const double counted = std::min(minutes, static_cast<double>(rules.capMinutes));
    return std::max<int32_t>(0, GameState::Saturated(static_cast<double>(rate) * counted * rules.factor));
}

int32_t AwayEarnings::OwedAfterStart(const GameData& record, double now, const AwayRules& rules) {
    const int32_t owed = std::max<int32_t>(0, record.awayOwed);
    const int32_t earned = Earned(record.recentIncomeRate, MinutesAway(record.lastSaveWallClock, now), rules);
    if (earned <= 0) return owed;
    // The cap holds for what is owed in all: several starts without collecting earn no more than one long
    // absence. What was owed already stays owed, even if the rate has fallen since.
    const int32_t capWorth = Earned(record.recentIncomeRate, rules.capMinutes, rules);
    const int64_t total = static_cast<int64_t>(owed) + earned;
    return static_cast<int32_t>(std::max<int64_t>(owed, std::min<int64_t>(total, capWorth)));
}
