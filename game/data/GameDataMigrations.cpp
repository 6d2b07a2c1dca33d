// The saved form of GameData, version by version, and the steps that bring an older file up to the
// version this build writes (GameData::kSaveFormatVersion). Loading runs them before a field is read or
// the record checked (VornGames::SaveLoadManager::Migrate).
//
// Adding a field: declare it in its record with its fresh value and list it in visitFields. Nothing
// else: a file without it loads it fresh, a build without it keeps it as read (GameData::kept).
//
// Changing a field's saved form (a rename, a move into another record, new units, a split): raise
// kSaveFormatVersion by one and add the step from the old version at the end of the list, written on
// the fields as saved, e.g.
//     {2, "chefCost moves into Player as ChefPrice", [](nlohmann::ordered_json& f) {
//          if (f.contains("chefCost")) f["Player"]["ChefPrice"] = f["chefCost"];
//          f.erase("chefCost");
//      }},
// Commit a small save of the old version under tests/game/data/saveload/files/ and load it in
// SavedFormTest.
//
// Versions:
//   1  no version key: every file before versions existed.
//   2  the version key; fields this build does not know are kept and written back. The fields
//      themselves are saved as in version 1, so it needs no step.
//      Added since, with no step (an older file loads them fresh, which is right for it: no level
//      completed, no income or time away counted, the spawn rule as it was): goalLevel, levelServed,
//      levelEarned, levelPlaySeconds, levelsCompleted, bestLevelSeconds, incomeMinutes,
//      incomeMinuteEarned, incomeMinuteSeconds, recentIncomeRate, awayOwed, lastSaveWallClock (a 64-bit
//      float) and Settings.delayPerTable.
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/GameData.h"

const std::vector<VornGames::SaveLoadManager::MigrationStep>& GameData::SaveMigrations() {
    static const std::vector<VornGames::SaveLoadManager::MigrationStep> steps = {};
    return steps;
}
