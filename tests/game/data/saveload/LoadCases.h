/*
 * Builds save files as byte strings in memory and pairs each with the record or the failure it
 * must give; nothing is loaded here. Encode turns a record straight into a file, while ToJson
 * gives a tree that can be edited and then packed by FileFromJson. The expected record is a copy
 * of the same PlayedRecord with matching edits. A cut file or a root of another type has to fail
 * the load, whereas an unreadable field costs that field alone and is named in repaired.
 */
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
namespace codec = VornGames::SaveLoadManager::codec;

// With loads set, kind and textFragment stay empty, and an empty repaired list means that no field
// may be named. With loads unset, kind and textFragment describe the failure as far as it is
// fixed.
struct LoadCase {
    std::string name;
    std::string bytes;
    // Set: the file loads and gives this record. Unset: loading fails.
    std::optional<GameData> loads;
    std::optional<Kind> kind;  // the failure's kind, when it is certain
    std::string textFragment;  // part of the failure text
    // The fields the loader names as unreadable (each keeps its fresh value), in the order of the record.
    std::vector<std::string> repaired = {};
};

// The standard fixes the output of mt19937, so a seed gives the same bytes on every platform. A
// distribution in between would lose that, as its results may differ between libraries.
inline std::string RandomBytes(std::uint32_t seed, std::size_t n) {
    std::mt19937 rng(seed);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(rng() & 0xff);
    return out;
}

// Blocks that edit fields work on their own copies of j and played, so damage does not carry over
// from one case to the next.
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
    // No kind is given: random bytes can run out early or happen to form a complete MessagePack
    // value of another type, depending on the bytes.
    cases.push_back({"random bytes", RandomBytes(7, 700), std::nullopt, std::nullopt, ""});
    cases.push_back({"random bytes, short", RandomBytes(99, 9), std::nullopt, std::nullopt, ""});
    cases.push_back({"empty file", "", std::nullopt, Kind::Corrupt, "empty"});
    {
        msgpack::sbuffer b;
        // A lone 42 is complete, valid MessagePack, so the loader must answer InvalidType here and
        // not Corrupt.
        msgpack::packer<msgpack::sbuffer>(b).pack(42);
        cases.push_back({"root of another type: a number", std::string(b.data(), b.size()), std::nullopt,
                         Kind::InvalidType, "invalid type"});
    }
    {
        // Not the GameData of the global scope, though the short name is the same; the failure
        // text must therefore carry the qualified name.
        VornGames::SaveLoadManager::GameData demo;
        demo.Coins = 5;
        cases.push_back({"root of another type: the package's demo record", Encode(demo), std::nullopt,
                         Kind::InvalidType, "VornGames::SaveLoadManager::GameData"});
    }
    {
        // The same fields as the intact file, packed as a bare map. With no header to say what the
        // map is, the load must fail although the fields themselves are good.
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
        // Removes a nested record, a plain field and a field inside a nested record. Missing is
        // not the same as unreadable: the defaults step in, but repaired stays empty.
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
        // The padding comes from a fresh record and not from the played one: {7, 8} becomes {7, 8,
        // 0, 0, 0}.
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
        // Null is accepted for a text and clears it; for a bool, as with Sounds further down, it
        // makes the field unreadable.
        e["Settings"]["RemoteLevelOrder"] = nullptr;  // none
        GameData expected = played;
        expected.income = 3;
        expected.Settings.RemoteLevelOrder.clear();
        cases.push_back({"whole number for a float, none for a text", FileFromJson(e), expected, std::nullopt, ""});
    }
    // One row per kind of field, each with a value of the wrong kind and one beyond what the field can
    // hold: that field alone takes its fresh value (the loader starts from GameData()), the rest loads.
    const GameData fresh;
    struct FieldRow {
        std::string name;
        std::function<void(nlohmann::ordered_json&)> spoil;
        std::function<void(GameData&)> expect;  // what the spoiled field becomes
        // Dots join nested names and list entries count from 0, so Settings.foodCookTime[1] is the
        // second entry.
        std::string path;                       // the field the loader names
    };
    // The loss must stay as small as the damage: a bad vector component or list entry costs only
    // itself, while a vector, list or nested record of the wrong kind falls back whole. A list or
    // text one past its limit is also replaced whole, not cut. Of the range rows, 2^31 is one more
    // than an int32 holds, and 1e39 lies beyond the largest float, about 3.4e38. The expect
    // functions hold fresh by reference, so the rows must not outlive this function.
    const std::vector<FieldRow> rows = {
        {"bool as a text", [](auto& e) { e["ShowTut"] = "yes"; },
         [&](GameData& d) { d.ShowTut = fresh.ShowTut; }, "ShowTut"},
        {"bool as a number", [](auto& e) { e["Settings"]["Vibration"] = 2; },
         [&](GameData& d) { d.Settings.Vibration = fresh.Settings.Vibration; }, "Settings.Vibration"},
        {"int as a text", [](auto& e) { e["Player"]["Money"] = "lots"; },
         [&](GameData& d) { d.Player.Money = fresh.Player.Money; }, "Player.Money"},
        {"int of 2^31", [](auto& e) { e["Player"]["Money"] = std::int64_t{1} << 31; },
         [&](GameData& d) { d.Player.Money = fresh.Player.Money; }, "Player.Money"},
        {"int below -2^31", [](auto& e) { e["LevelNumber"] = -(std::int64_t{1} << 40); },
         [&](GameData& d) { d.LevelNumber = fresh.LevelNumber; }, "LevelNumber"},
        {"float as a bool", [](auto& e) { e["income"] = true; },
         [&](GameData& d) { d.income = fresh.income; }, "income"},
        {"float beyond a 32-bit float", [](auto& e) { e["chefCost"] = 1e39; },
         [&](GameData& d) { d.chefCost = fresh.chefCost; }, "chefCost"},
        {"vector component as a text", [](auto& e) { e["Settings"]["FreeCameraAngles"]["Y"] = "up"; },
         [&](GameData& d) { d.Settings.FreeCameraAngles.Y = fresh.Settings.FreeCameraAngles.Y; },
         "Settings.FreeCameraAngles.Y"},
        {"vector component beyond a float", [](auto& e) { e["Player"]["PlayerPosition"]["Z"] = -1e300; },
         [&](GameData& d) { d.Player.PlayerPosition.Z = fresh.Player.PlayerPosition.Z; },
         "Player.PlayerPosition.Z"},
        {"vector as a number", [](auto& e) { e["Settings"]["TargetCameraLookOffset"] = 4; },
         [&](GameData& d) { d.Settings.TargetCameraLookOffset = fresh.Settings.TargetCameraLookOffset; },
         "Settings.TargetCameraLookOffset"},
        {"list as a text", [](auto& e) { e["chefsListGlobal"] = "many"; },
         [&](GameData& d) { d.chefsListGlobal = fresh.chefsListGlobal; }, "chefsListGlobal"},
        {"list over its limit",
         [](auto& e) { e["Settings"]["sellPrice"] = std::vector<float>(codec::kMaxListEntries + 1, 1.5f); },
         [&](GameData& d) { d.Settings.sellPrice = fresh.Settings.sellPrice; }, "Settings.sellPrice"},
        {"list entry of the wrong kind", [](auto& e) { e["Settings"]["foodCookTime"][1] = "fast"; },
         [&](GameData& d) { d.Settings.foodCookTime[1] = fresh.Settings.foodCookTime[1]; },
         "Settings.foodCookTime[1]"},
        {"list entry beyond 32 bits", [](auto& e) { e["chefsListGlobal"][3] = std::uint64_t{1} << 33; },
         [&](GameData& d) { d.chefsListGlobal[3] = fresh.chefsListGlobal[3]; }, "chefsListGlobal[3]"},
        {"nested record as a number", [](auto& e) { e["Player"] = 5; },
         [&](GameData& d) { d.Player = fresh.Player; }, "Player"},
        {"nested record as a list", [](auto& e) { e["Settings"] = nlohmann::ordered_json::array({1, 2}); },
         [&](GameData& d) { d.Settings = fresh.Settings; }, "Settings"},
        {"text as a number", [](auto& e) { e["Settings"]["RemoteLevelOrder"] = 12; },
         [&](GameData& d) { d.Settings.RemoteLevelOrder = fresh.Settings.RemoteLevelOrder; },
         "Settings.RemoteLevelOrder"},
        {"text over its limit",
         [](auto& e) { e["Settings"]["RemoteLevelOrder"] = std::string(codec::kMaxTextBytes + 1, 'x'); },
         [&](GameData& d) { d.Settings.RemoteLevelOrder = fresh.Settings.RemoteLevelOrder; },
         "Settings.RemoteLevelOrder"},
    };
    for (const FieldRow& row : rows) {
        nlohmann::ordered_json e = j;
        row.spoil(e);
        GameData expected = played;
        row.expect(expected);
        cases.push_back({"field: " + row.name, FileFromJson(e), expected, std::nullopt, "", {row.path}});
    }
    {
        // Bad fields in several places are each named once, and nothing else is lost.
        nlohmann::ordered_json e = j;
        e["Player"]["Money"] = "lots";
        e["Settings"]["Sounds"] = nullptr;
        // A fraction in an int field is not rounded; the field counts as unreadable.
        e["waiterCount"] = 1.5;
        GameData expected = played;
        expected.Player.Money = fresh.Player.Money;
        expected.Settings.Sounds = fresh.Settings.Sounds;
        expected.waiterCount = fresh.waiterCount;
        // The names come in the order of the record, Settings before Player, and not in the order
        // of the edits above.
        cases.push_back({"several bad fields", FileFromJson(e), expected, std::nullopt, "",
                         {"Settings.Sounds", "Player.Money", "waiterCount"}});
    }
    {
        // Fields, but not inside a record: not a saved game at all.
        nlohmann::ordered_json e = nlohmann::ordered_json::array({"GameData", 5});
        // The header is right, but its body is 5 and not a map of fields. That fails the load,
        // unlike the row where Player is 5, which loses only that field.
        const std::vector<std::uint8_t> bytes = nlohmann::ordered_json::to_msgpack(e);
        cases.push_back({"record header over a number", std::string(bytes.begin(), bytes.end()), std::nullopt,
                         Kind::InvalidType, "invalid type"});
    }
    // A MessagePack value carries its own lengths, so the end of the record is known and the 300
    // bytes after it must neither fail the load nor be reported.
    cases.push_back({"record followed by leftover bytes", intact + RandomBytes(3, 300), played, std::nullopt, ""});
    return cases;
}

}  // namespace savetest
