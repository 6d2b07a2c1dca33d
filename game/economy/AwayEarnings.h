#pragma once
// Earnings while away: at a start, the time since the record was last saved (by the calendar clock) earns
// the recent income rate (money per game minute, GameData::recentIncomeRate) times the minutes away times
// an authored factor, the minutes capped. What a start earns is owed until the player collects it, and a
// later start adds to what is owed, never beyond the cap's worth in total. Nothing is earned for less than
// a minute away, nor for a stored time that is missing, no number, older than any save of this game or
// later than now (a clock set back); a clock set forward earns the cap at most.
#include <cstdint>

class GameData;

struct AwayRules {
    float factor = 0.25f;    // of the playing rate
    float capMinutes = 240;  // the most minutes away that count
};

class AwayEarnings {
public:
    AwayEarnings() = delete;

    // 2020-01-01 00:00:00 UTC: no save of this game is older, so an earlier stamp is none it wrote.
    static constexpr double kEarliestStamp = 1577836800.0;
    static constexpr double kLeastMinutes = 1;

    // Minutes from a save stamped `lastSave` to `now` (both seconds since 1970), or 0 when they are not a
    // time away (see above).
    static double MinutesAway(double lastSave, double now);
    // The money `minutes` away earn at `rate` (whole money; the cap applied).
    static int32_t Earned(float rate, double minutes, const AwayRules& rules);
    // What is owed once a start at `now` has counted the time away since `record` was saved.
    static int32_t OwedAfterStart(const GameData& record, double now, const AwayRules& rules);
};
