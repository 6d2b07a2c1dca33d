#pragma once
// The table of save files the loader must handle, each with the outcome expected of it. Used once
// against the package alone and once against the save controller in a tiny world.
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/data/GameData.h"
#include "game/data/GameDataJson.h"
#include "game/data/saveload/GameData.h"
#include "game/data/saveload/RecordCodec.h"
#include "game/data/saveload/SaveLoadError.h"
#include "tests/game/data/saveload/SaveFileTestSupport.h"

namespace savetest {

using Kind = VornGames::SaveLoadManager::SaveLoadError::Kind;

struct LoadCase {
    std::string name;
    std::string bytes;
    // Set: the file loads and gives this record. Unset: loading fails.
    std::optional<GameData> loads;
    std::optional<Kind> kind;  // the failure's kind, when it is certain
    std::string textFragment;  // part of the failure text
};

inline std::string RandomBytes(std::uint32_t seed, std::size_t n) {
    std::mt19937 rng(seed);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(rng() & 0xff);
    return out;
}

inline std::vector<LoadCase> LoadCases() {
    using VornGames::SaveLoadManager::Encode;
    const GameData played = PlayedRecord();
    const std::string intact = Encode(played);
    const nlohmann::ordered_json j = ToJson(played);
    std::vector<LoadCase> cases;

    cases.push_back({"intact file", intact, played, std::nullopt, ""});
    cases.push_back({"truncated to half", intact.substr(0, intact.size() / 2), std::nullopt, Kind::Corrupt,
                     "insufficient bytes"});
    cases.push_back({"last byte missing", intact.substr(0, intact.size() - 1), std::nullopt, Kind::Corrupt,
                     "insufficient bytes"});
    cases.push_back({"random bytes", RandomBytes(7, 700), std::nullopt, std::nullopt, ""});
    cases.push_back({"random bytes, short", RandomBytes(99, 9), std::nullopt, std::nullopt, ""});
    cases.push_back({"empty file", "", std::nullopt, Kind::Corrupt, "empty"});
    {
        msgpack::sbuffer b;
        msgpack::packer<msgpack::sbuffer>(b).pack(42);
        cases.push_back({"root of another type: a number", std::string(b.data(), b.size()), std::nullopt,
                         Kind::InvalidType, "invalid type"});
    }
    {
        VornGames::SaveLoadManager::GameData demo;
        demo.Coins = 5;
        cases.push_back({"root of another type: the package's demo record", Encode(demo), std::nullopt,
                         Kind::InvalidType, "VornGames::SaveLoadManager::GameData"});
    }
    {
        const std::vector<std::uint8_t> bare = nlohmann::ordered_json::to_msgpack(j);
        cases.push_back({"root of another type: fields without the record header",
                         std::string(bare.begin(), bare.end()), std::nullopt, Kind::InvalidType, "invalid type"});
    }
    {
        nlohmann::ordered_json e = j;
        e["fieldOfANewerBuild"] = {{"nested", {1, 2, 3}}, {"flag", true}};
        e["Settings"]["newSlider"] = 3.5;
        e["Player"]["Hat"] = "red";
        cases.push_back({"extra unknown fields", FileFromJson(e), played, std::nullopt, ""});
    }
    {
        nlohmann::ordered_json e = j;
        e.erase("Player");
        e.erase("LevelNumber");
        e["Settings"].erase("Sounds");
        GameData expected = played;
        expected.Player = PlayerData();
        expected.LevelNumber = 0;
        expected.Settings.Sounds = true;
        cases.push_back({"missing fields keep fresh values", FileFromJson(e), expected, std::nullopt, ""});
    }
    {
        nlohmann::ordered_json e = j;
        e["chefsListGlobal"] = {7, 8};
        e["Settings"]["sellPrice"] = {99.5};
        e["Settings"]["customerWaitTime"] = nlohmann::ordered_json::array();
        GameData expected = played;
        expected.chefsListGlobal = {7, 8, 0, 0, 0};
        expected.Settings.sellPrice = {99.5f, 10, 10, 10, 10};
        expected.Settings.customerWaitTime = {50, 50, 50, 50, 50};
        cases.push_back({"short lists padded with fresh values", FileFromJson(e), expected, std::nullopt, ""});
    }
    {
        nlohmann::ordered_json e = j;
        e["income"] = 3;                            // a whole number where a float belongs
        e["Settings"]["RemoteLevelOrder"] = nullptr;  // none
        GameData expected = played;
        expected.income = 3;
        expected.Settings.RemoteLevelOrder.clear();
        cases.push_back({"whole number for a float, none for a text", FileFromJson(e), expected, std::nullopt, ""});
    }
    {
        nlohmann::ordered_json e = j;
        e["Player"]["Money"] = "lots";
        cases.push_back({"value of the wrong kind", FileFromJson(e), std::nullopt, Kind::Corrupt, "Player.Money"});
    }
    {
        nlohmann::ordered_json e = j;
        e["LevelNumber"] = std::int64_t{1} << 40;
        cases.push_back({"integer beyond 32 bits", FileFromJson(e), std::nullopt, Kind::Corrupt, "LevelNumber"});
    }
    {
        nlohmann::ordered_json e = j;
        e["Settings"]["foodCookTime"] = {1.0, "fast", 2.0};
        cases.push_back({"list entry of the wrong kind", FileFromJson(e), std::nullopt, Kind::Corrupt,
                         "Settings.foodCookTime[1]"});
    }
    cases.push_back({"record followed by leftover bytes", intact + RandomBytes(3, 300), played, std::nullopt, ""});
    return cases;
}

}  // namespace savetest
