#pragma once
// What a retry makes of the played record: a fresh record, into which the fields a retry keeps are copied
// from the played one, with the upgrade prices started again from their bases. Every field of the record
// is in exactly one of the lists below, and a test holds the lists to the record's fields, so a field
// added to the record has to be placed in one of them.
#include <string>
#include <utility>
#include <vector>

class GameData;

class RunReset {
public:
    RunReset() = delete;

    // Kept as played: the level and the levels completed, the tutorial, the economy and camera set-up, the
    // player's stored values, the price bases, the spawn speed-up of chef purchases, money owed for time away.
    static const std::vector<std::string>& KeptFields();
    // Started again at their fresh values: the balance, the roster, the kitchen and dining room, income,
    // the level's goal and the recent income.
    static const std::vector<std::string>& FreshFields();
    // Started again at their base (price, base).
    static const std::vector<std::pair<std::string, std::string>>& RepricedFields();

    // The record a retry continues with; `priceFactor` scales the prices started from their bases (the
    // level's economy factor: later levels reach bigger numbers at the first level's pace).
    static GameData Apply(const GameData& played, float priceFactor = 1);
};
