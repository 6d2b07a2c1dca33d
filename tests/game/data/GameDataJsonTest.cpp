/*
 * Checks the JSON that ToJson makes from a GameData record against the record itself. The record
 * is flattened into leaves with dotted paths, and each path is walked through the JSON to compare
 * the kind and value found there. A second test compares key sets, which catches extra keys that
 * the walk cannot notice. The remaining tests pin how numbers are written: short float text, null
 * for values JSON cannot hold, and the same output whatever the process locale.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "game/data/GameData.h"
#include "game/data/GameDataJson.h"
#include "tests/game/data/CommaDecimalLocale.h"
#include "tests/game/data/RecordFlattener.h"

using nlohmann::json;

namespace {

// The camera arguments differ from one another, so two swapped fields show up as wrong values in
// the JSON.
GameData makeRecord() {
    return GameData(1.5f, 2.5f, {1, 2, 3}, {4, 5, 6}, 7.5f, {7, 8, 9}, {10, 11, 12}, 13.5f, 14.5f);
}

// Walks the JSON by the record's own field paths and checks each leaf's kind and value.
void expectLeafMatches(const json& root, const VisitedField& field) {
    SCOPED_TRACE(field.path);
    const json* node = &root;
    std::size_t start = 0;
    while (true) {
        // For "Settings.FreeCameraAngles.X" the first dot is at 8, giving the key "Settings" and a
        // next start of 9; the last piece has no dot, so it runs to the end of the path and ends
        // the loop.
        const std::size_t dot = field.path.find('.', start);
        const std::string key = field.path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        ASSERT_TRUE(node->is_object());
        // ASSERT leaves the function here, because indexing a const json object with a missing key
        // is not allowed.
        ASSERT_TRUE(node->contains(key)) << "missing key " << key;
        node = &(*node)[key];
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The kind is checked before the value because get<float>() would also convert an
            // integer, hiding a float field written as one.
            if constexpr (std::is_same_v<T, float>) {
                ASSERT_TRUE(node->is_number_float());
                EXPECT_EQ(node->get<float>(), v);
            } else if constexpr (std::is_same_v<T, double>) {
                ASSERT_TRUE(node->is_number());
                EXPECT_EQ(node->get<double>(), v);
            } else if constexpr (std::is_same_v<T, int32_t>) {
                ASSERT_TRUE(node->is_number_integer());
                EXPECT_EQ(node->get<int32_t>(), v);
            } else if constexpr (std::is_same_v<T, bool>) {
                ASSERT_TRUE(node->is_boolean());
                EXPECT_EQ(node->get<bool>(), v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                ASSERT_TRUE(node->is_string());
                EXPECT_EQ(node->get<std::string>(), v);
            } else {
                // What remains are the list fields, read back as the same vector type and compared
                // whole, so length and order count too.
                ASSERT_TRUE(node->is_array());
                EXPECT_EQ(node->get<T>(), v);
            }
        },
        field.value);
}

// The library's default object keeps its keys in sorted order, not in the order of declaration,
// which is why callers sort the record's field names before comparing.
std::vector<std::string> keysOf(const json& object) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : object.items()) keys.push_back(k);
    return keys;
}

std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

// The changed fields give a string, a negative integer, a list and a flag values that differ from
// the fresh ones, so output that ignored the record would fail.
TEST(GameDataJsonTest, EveryFieldAppearsUnderItsOwnNameWithItsKindAndValue) {
    GameData d = makeRecord();
    d.Settings.RemoteLevelOrder = "2/1/3";
    d.Player.Money = -12;
    d.chefsListGlobal = {1, 0, 2, 0, 0};
    d.tut3 = true;
    const json j = ToJson(d);
    for (const VisitedField& f : flatten(d)) expectLeafMatches(j, f);
}

TEST(GameDataJsonTest, ObjectsHoldExactlyTheRecordsFields) {
    GameData d = makeRecord();
    const json j = ToJson(d);
    EXPECT_EQ(keysOf(j), sorted(fieldNames(d)));
    EXPECT_EQ(keysOf(j["Settings"]), sorted(fieldNames(d.Settings)));
    EXPECT_EQ(keysOf(j["Player"]), sorted(fieldNames(d.Player)));
    EXPECT_EQ(j["Player"]["PlayerRotation"], (json{{"X", 0.0}, {"Y", 0.0}, {"Z", 0.0}, {"W", 0.0}}));
    EXPECT_EQ(j["Settings"]["FreeCameraAnglesDefault"], (json{{"X", 4.0}, {"Y", 5.0}, {"Z", 6.0}}));
    EXPECT_EQ(j["chefsListGlobal"], json::parse("[0,0,0,0,0]"));
    EXPECT_EQ(j["Settings"]["chefLvlSpeed"], json::parse("[1.0,2.0,3.0,4.0,5.0]"));
}

// Widened directly to double, 1.1f would print as 1.100000023841858; the expected "1.1" needs a
// double chosen from the float's shortest text.
TEST(GameDataJsonTest, FloatsAreWrittenByTheirShortestTextAndNonFiniteAsNull) {
    GameData d;
    d.income = 1.1f;
    d.Settings.cookTimeAdust = 0.1f;
    d.Settings.incomeAdjust = std::numeric_limits<float>::quiet_NaN();
    d.Settings.sellPrice[0] = std::numeric_limits<float>::infinity();
    const json j = ToJson(d);
    EXPECT_EQ(j["income"].dump(), "1.1");
    EXPECT_EQ(j["Settings"]["cookTimeAdust"].dump(), "0.1");
    // The check is on the stored value, because dump() writes a stored NaN as null as well and
    // would hide the difference.
    EXPECT_TRUE(j["Settings"]["incomeAdjust"].is_null());
    EXPECT_TRUE(j["Settings"]["sellPrice"][0].is_null());
}

TEST(GameDataJsonTest, DumpIsTheSameUnderACommaDecimalLocale) {
    GameData d;
    d.income = 1.1f;
    d.Settings.cookTimeAdust = 0.25f;
    const std::string plain = ToJson(d).dump();
    std::string comma;
    {
        // The inner block ends the locale's life before the comparison, so both checks and later
        // tests run under the restored one.
        const CommaDecimalLocale locale;
        comma = ToJson(d).dump();
    }
    EXPECT_EQ(comma, plain);
    // The comma after the number is part of the search, so extra digits such as 1.10000002 would
    // not match.
    EXPECT_NE(plain.find("\"income\":1.1,"), std::string::npos);
    EXPECT_NE(plain.find("\"cookTimeAdust\":0.25,"), std::string::npos);
}
