// The save file's reader: any bytes either fail as a SaveLoadError or load into a record that, once
// through the load check, passes the check again unchanged, and saves and loads back as the same record.
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "game/data/GameData.h"
#include "game/data/GameDataCheck.h"
#include "game/data/saveload/RecordCodec.h"

namespace fuzz {

namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += (out.empty() ? "" : "; ") + l;
    return out;
}

}  // namespace

void SaveRecord(std::string_view input) {
    using VornGames::SaveLoadManager::Decode;
    using VornGames::SaveLoadManager::Encode;
    using VornGames::SaveLoadManager::SaveLoadError;

    GameData loaded;
    try {
        (void)Decode(input, loaded);
    } catch (const SaveLoadError&) {
        return;  // refused as a whole: the loader falls back to a backup or a fresh record
    }
    const GameDataLimits limits;
    (void)GameDataCheck::Apply(loaded, limits);
    GameData checkedAgain = loaded;
    const std::vector<std::string> second = GameDataCheck::Apply(checkedAgain, limits);
    Require(second.empty(), "a checked record fails the load check again: " + Joined(second));

    const std::string saved = Encode(loaded);
    GameData reloaded;
    std::vector<std::string> repairs;
    try {
        repairs = Decode(saved, reloaded);
    } catch (const SaveLoadError& e) {
        Fail(std::string("a saved record does not load: ") + e.what());
    }
    Require(repairs.empty(), "a saved record loads with repairs: " + Joined(repairs));
    Require(Encode(reloaded) == saved, "a saved record loads as a different record");
    const std::vector<std::string> third = GameDataCheck::Apply(reloaded, limits);
    Require(third.empty(), "a saved and loaded record fails the load check: " + Joined(third));
}

}  // namespace fuzz
