/*
 * Pins the layout and starting values of the game's record types. A table lists each leaf field
 * with its path, address and fresh value, and the record's own field visitor is flattened and
 * compared with it row by row, so order, names, types and values are checked together. The same
 * table serves the constructed record, the default one and one rebuilt from saved camera defaults.
 * Other tests cover writing through the visitor, the separation of current camera values from
 * their defaults, and the small vector types. A field added to the record needs a row at its place
 * in the table and a new count in the field name test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/GameData.h"
#include "game/data/PlayerData.h"
#include "game/data/QuaternionDataType.h"
#include "game/data/SettingsData.h"
#include "game/data/Vector2DataType.h"
#include "game/data/Vector3DataType.h"
#include "tests/game/data/RecordFlattener.h"

namespace {

using Floats = std::vector<float>;
using Ints = std::vector<int32_t>;

// These one-letter helpers fix which alternative of Leaf a value takes: F(10) turns the int
// literal into a float before it is stored, so the type comparison later sees a float.
Leaf F(float v) { return v; }
Leaf I(int32_t v) { return v; }
Leaf D(double v) { return v; }
Leaf B(bool v) { return v; }
Leaf S(std::string v) { return v; }

// The address points into the record the table was built from, so a table fits only that record
// and must not be used after it is gone.
struct Row {
    std::string path;
    const void* address;
    Leaf expected;
};
// Path and address come from the same text, so they cannot drift apart: ROW(Player.Money, I(0))
// gives "Player.Money" and &d.Player.Money. A record named d must be in scope. List values are
// wrapped in Leaf(...) because the preprocessor splits arguments at commas that stand inside
// braces alone.
#define ROW(member, expected) Row{#member, &d.member, expected}

// Camera arguments all distinct, so a value passed to the wrong field shows.
GameData makeRecord() {
    // Each argument fills a current field and its Default twin: 1.5 goes to both
    // FreeCameraCameraMoveFactor and FreeCameraCameraMoveFactorDefault. The expected values in
    // freshTable repeat these numbers, so change both together.
    return GameData(1.5f, 2.5f, {1, 2, 3}, {4, 5, 6}, 7.5f, {7, 8, 9}, {10, 11, 12}, 13.5f, 14.5f);
}

// Every leaf field of a fresh record, in declaration order, with its fresh value.
std::vector<Row> freshTable(const GameData& d) {
    // The rows must stay in the order the visitor reports the fields, since the comparison goes by
    // index; one row out of place fails along with those it shifts.
    return {
        ROW(Settings.Sounds, B(true)),
        ROW(Settings.Vibration, B(true)),
        ROW(Settings.CameraMoveMin, F(10)),
        ROW(Settings.CameraMoveMax, F(50)),
        ROW(Settings.FreeCameraCameraMoveFactor, F(1.5f)),
        ROW(Settings.FreeCameraCameraMoveFactorDefault, F(1.5f)),
        ROW(Settings.FreeCameraMoveFactor, F(2.5f)),
        ROW(Settings.FreeCameraMoveFactorDefault, F(2.5f)),
        ROW(Settings.FreeCameraSpeed, F(7.5f)),
        ROW(Settings.FreeCameraSpeedDefault, F(7.5f)),
        ROW(Settings.FreeCameraPositionOffset.X, F(1)),
        ROW(Settings.FreeCameraPositionOffset.Y, F(2)),
        ROW(Settings.FreeCameraPositionOffset.Z, F(3)),
        ROW(Settings.FreeCameraPositionOffsetDefault.X, F(1)),
        ROW(Settings.FreeCameraPositionOffsetDefault.Y, F(2)),
        ROW(Settings.FreeCameraPositionOffsetDefault.Z, F(3)),
        ROW(Settings.FreeCameraAngles.X, F(4)),
        ROW(Settings.FreeCameraAngles.Y, F(5)),
        ROW(Settings.FreeCameraAngles.Z, F(6)),
        ROW(Settings.FreeCameraAnglesDefault.X, F(4)),
        ROW(Settings.FreeCameraAnglesDefault.Y, F(5)),
        ROW(Settings.FreeCameraAnglesDefault.Z, F(6)),
        ROW(Settings.TargetCameraPosOffset.X, F(7)),
        ROW(Settings.TargetCameraPosOffset.Y, F(8)),
        ROW(Settings.TargetCameraPosOffset.Z, F(9)),
        ROW(Settings.TargetCameraPosOffsetDefault.X, F(7)),
        ROW(Settings.TargetCameraPosOffsetDefault.Y, F(8)),
        ROW(Settings.TargetCameraPosOffsetDefault.Z, F(9)),
        ROW(Settings.TargetCameraLookOffset.X, F(10)),
        ROW(Settings.TargetCameraLookOffset.Y, F(11)),
        ROW(Settings.TargetCameraLookOffset.Z, F(12)),
        ROW(Settings.TargetCameraLookOffsetDefault.X, F(10)),
        ROW(Settings.TargetCameraLookOffsetDefault.Y, F(11)),
        ROW(Settings.TargetCameraLookOffsetDefault.Z, F(12)),
        ROW(Settings.TargetCameraFollowSpeed, F(13.5f)),
        ROW(Settings.TargetCameraFollowSpeedDefault, F(13.5f)),
        ROW(Settings.TargetCameraLookSpeed, F(14.5f)),
        ROW(Settings.TargetCameraLookSpeedDefault, F(14.5f)),
        ROW(Settings.RemoteLevelOrder, S("")),
        ROW(Settings.secIntervalBetweenSpawns, F(0)),
        ROW(Settings.ingameSpawnInterval, F(0)),
        ROW(Settings.delayTimerIncementer, F(0)),
        ROW(Settings.delayPerTable, F(0)),
        ROW(Settings.delayPerServed, F(0)),
        ROW(Settings.delayServedMost, F(0)),
        ROW(Settings.cookTimeAdust, F(0)),
        ROW(Settings.mEcoAdjust, F(0)),
        ROW(Settings.kEcoAdjust, F(0)),
        ROW(Settings.rEcoAdjust, F(0)),
        ROW(Settings.cEcoAdjust, F(0)),
        ROW(Settings.iEcoAdjust, F(0)),
        ROW(Settings.incomeAdjust, F(0)),
        ROW(Settings.manualTimeScale, F(1)),
        ROW(Settings.chefLvlSpeed, Leaf(Floats{1, 2, 3, 4, 5})),
        ROW(Settings.foodCookTime, Leaf(Floats{10, 10, 10, 10, 10})),
        ROW(Settings.sellPrice, Leaf(Floats{10, 10, 10, 10, 10})),
        ROW(Settings.customerWaitTime, Leaf(Floats{50, 50, 50, 50, 50})),
        ROW(Player.Money, I(0)),
        ROW(Player.PlayerPosition.X, F(0)),
        ROW(Player.PlayerPosition.Y, F(0)),
        ROW(Player.PlayerPosition.Z, F(0)),
        ROW(Player.PlayerRotation.X, F(0)),
        ROW(Player.PlayerRotation.Y, F(0)),
        ROW(Player.PlayerRotation.Z, F(0)),
        ROW(Player.PlayerRotation.W, F(0)),  // not the identity rotation
        ROW(Player.PlayerSpeed, F(3.5f)),
        ROW(LevelNumber, I(0)),
        ROW(currIncomeLevel, I(0)),
        ROW(income, F(1)),
        ROW(maxChefLevel, I(0)),
        ROW(currChefAmount, I(0)),
        ROW(mergeCost, F(90)),
        ROW(chefCost, F(40)),
        ROW(resUpCost, F(125)),
        ROW(kitchenUpCost, F(150)),
        ROW(incomeCost, F(180)),
        ROW(mergeCostBASE, F(0)),
        ROW(chefCostBASE, F(0)),
        ROW(resUpCostBASE, F(0)),
        ROW(kitchenUpCostBASE, F(0)),
        ROW(incomeCostBASE, F(0)),
        ROW(mergeLevel, I(1)),
        ROW(currKitchenLevel, I(0)),
        ROW(currKitchenStoves, I(1)),
        ROW(currResLevel, I(0)),
        ROW(currResTables, I(1)),
        ROW(progressionLevel, I(1)),
        ROW(chefsListGlobal, Leaf(Ints{0, 0, 0, 0, 0})),
        ROW(ShowTut, B(true)),
        ROW(tut1, B(false)),
        ROW(tut2, B(false)),
        ROW(tut3, B(false)),
        ROW(tut4, B(false)),
        ROW(tutLevel, I(1)),
        ROW(isInitialized, B(false)),
        ROW(isFirstStart, B(false)),
        ROW(waiterCount, I(0)),
        ROW(goalLevel, I(0)),
        ROW(levelServed, I(0)),
        ROW(levelEarned, I(0)),
        ROW(levelPlaySeconds, F(0)),
        ROW(levelsCompleted, I(0)),
        ROW(bestLevelSeconds, F(0)),
        ROW(incomeMinutes, Leaf(Ints{})),
        ROW(incomeMinuteEarned, I(0)),
        ROW(incomeMinuteSeconds, F(0)),
        ROW(recentIncomeRate, F(0)),
        ROW(awayOwed, I(0)),
        ROW(lastSaveWallClock, D(0)),
    };
}

// The table checks, per field: the name it is visited under, the member behind that name (by address),
// its type and its fresh value, and that no field is visited twice, left out or out of order.
void expectMatchesTable(const GameData& d, const std::vector<Row>& table) {
    const std::vector<VisitedField> visited = flatten(d);
    // ASSERT stops here on a different count, so the loop below never indexes past the shorter
    // list.
    ASSERT_EQ(visited.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].path);
        EXPECT_EQ(visited[i].path, table[i].path);
        // Equal addresses show that the visitor passed the member itself, not a copy, and not
        // another field that happens to hold the same value, as the many zero fields do.
        EXPECT_EQ(visited[i].address, table[i].address);
        // Variant equality compares the alternative as well, so an int 0 never equals a float 0;
        // this separate check tells a wrong type from a wrong value in the failure output.
        EXPECT_EQ(visited[i].value.index(), table[i].expected.index()) << "field type differs";
        EXPECT_TRUE(visited[i].value == table[i].expected);
    }
}

// Writes through the visitor's references: the saved-form loader fills a record this way.
struct NamedFieldSetter {
    // For an int32_t field this overload wins over the template below, as a plain function is
    // preferred when both match equally well.
    void operator()(const char* name, int32_t& f) {
        if (std::string(name) == "waiterCount") f = 2;
    }
    void operator()(const char* name, float& f) {
        if (std::string(name) == "mergeCost") f = 99.5f;
    }
    // Takes the other field types and leaves them unchanged; without it visitFields would not
    // compile with this visitor, since the record also has fields such as flags and lists.
    template <class T>
    void operator()(const char*, T&) {}
};

}  // namespace

TEST(GameDataTest, FreshRecordHoldsEveryFieldAtItsFreshValueInDeclarationOrder) {
    const GameData d = makeRecord();
    expectMatchesTable(d, freshTable(d));
}

TEST(GameDataTest, DefaultRecordHasZeroCameraValuesAndOtherwiseFreshValues) {
    const GameData d;
    // Built from d itself, so names and addresses already fit; only the expected camera values are
    // replaced below.
    std::vector<Row> table = freshTable(d);
    for (Row& row : table) {
        // Comparing the position with 0 makes this a prefix test. Settings.CameraMoveMin and
        // Settings.CameraMoveMax do not start with either prefix, so they keep their fresh 10 and
        // 50.
        const bool camera = row.path.find("Settings.FreeCamera") == 0 || row.path.find("Settings.TargetCamera") == 0;
        // Every row with these prefixes is a float, vector parts included, so one float zero fits
        // them all.
        if (camera) row.expected = F(0);
    }
    expectMatchesTable(d, table);
}

TEST(GameDataTest, DirectFieldNamesOfEachRecordInDeclarationOrder) {
    GameData game;
    PlayerData player;
    Vector3DataType v3;
    Vector2DataType v2;
    QuaternionDataType q;
    EXPECT_EQ(fieldNames(game).front(), "Settings");
    EXPECT_EQ(fieldNames(game)[1], "Player");
    EXPECT_EQ(fieldNames(game).size(), 45u);
    // Only direct fields are counted here, so a vector is one name: the 41 names of Settings make
    // 57 rows in the leaf table, because its eight vectors take three rows each.
    EXPECT_EQ(fieldNames(game.Settings).size(), 41u);
    EXPECT_EQ(fieldNames(player), (std::vector<std::string>{"Money", "PlayerPosition", "PlayerRotation", "PlayerSpeed"}));
    EXPECT_EQ(fieldNames(v3), (std::vector<std::string>{"X", "Y", "Z"}));
    EXPECT_EQ(fieldNames(v2), (std::vector<std::string>{"X", "Y"}));
    EXPECT_EQ(fieldNames(q), (std::vector<std::string>{"X", "Y", "Z", "W"}));
}

// The const and the mutable visit must list the same fields, or a field could be read through one
// and missed when writing through the other.
TEST(GameDataTest, ConstVisitSeesTheSameFieldsAsMutableVisit) {
    GameData d = makeRecord();
    const GameData& cd = d;
    EXPECT_EQ(fieldNames(d), fieldNames(cd));
    EXPECT_EQ(fieldNames(d.Settings), fieldNames(cd.Settings));
}

TEST(GameDataTest, VisitingByReferenceWritesTheRecord) {
    GameData d = makeRecord();
    // Both targets start at other values, waiterCount at 0 and mergeCost at 90, so the checks pass
    // only if the visitor's references reach the record.
    NamedFieldSetter setter;
    d.visitFields(setter);
    EXPECT_EQ(d.waiterCount, 2);
    EXPECT_FLOAT_EQ(d.mergeCost, 99.5f);
}

TEST(GameDataTest, EveryCurrentCameraVectorIsSeparateFromItsDefault) {
    // Pointers to members let one loop run the same check on each pair; they name a field without
    // being tied to a particular record.
    struct Pair {
        const char* name;
        Vector3DataType SettingsData::*current;
        Vector3DataType SettingsData::*fallback;
    };
    const std::vector<Pair> pairs{
        {"FreeCameraPositionOffset", &SettingsData::FreeCameraPositionOffset, &SettingsData::FreeCameraPositionOffsetDefault},
        {"FreeCameraAngles", &SettingsData::FreeCameraAngles, &SettingsData::FreeCameraAnglesDefault},
        {"TargetCameraPosOffset", &SettingsData::TargetCameraPosOffset, &SettingsData::TargetCameraPosOffsetDefault},
        {"TargetCameraLookOffset", &SettingsData::TargetCameraLookOffset, &SettingsData::TargetCameraLookOffsetDefault},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.name);
        GameData d = makeRecord();
        // A copy, not a reference: if the two vectors shared storage, a reference would change
        // with them and the comparison would prove nothing.
        const Vector3DataType before = d.Settings.*p.fallback;
        (d.Settings.*p.current).X += 100;
        (d.Settings.*p.current).Z = -1;
        // For FreeCameraPositionOffset the current X goes from 1 to 101 and Z from 3 to -1, while
        // the default must still read 1 and 3.
        EXPECT_EQ((d.Settings.*p.fallback).X, before.X);
        EXPECT_EQ((d.Settings.*p.fallback).Z, before.Z);
    }
}

TEST(GameDataTest, ResetFromDefaultsCarriesOverOnlyTheCameraDefaults) {
    GameData played = makeRecord();
    // These changes touch current values and progress but no Default field, so whatever leaks into
    // the new record shows up as a difference from the fresh table.
    played.Settings.FreeCameraPositionOffset = Vector3DataType(50, 50, 50);
    played.Settings.FreeCameraSpeed = 99;
    played.Player.Money = 1234;
    played.isInitialized = true;
    played.chefsListGlobal = {3, 1, 0, 0, 0};
    const SettingsData& s = played.Settings;
    // The record keeps its vectors in its own type, so they are turned into engine vectors before
    // being passed to the constructor.
    auto vec = [](const Vector3DataType& v) { return engine::Vec3(v.X, v.Y, v.Z); };
    // Arguments go by position and several share a type, so a swapped pair would still compile;
    // only the distinct values from makeRecord reveal it.
    const GameData reset(s.FreeCameraCameraMoveFactorDefault, s.FreeCameraMoveFactorDefault,
                         vec(s.FreeCameraPositionOffsetDefault), vec(s.FreeCameraAnglesDefault), s.FreeCameraSpeedDefault,
                         vec(s.TargetCameraPosOffsetDefault), vec(s.TargetCameraLookOffsetDefault),
                         s.TargetCameraFollowSpeedDefault, s.TargetCameraLookSpeedDefault);
    expectMatchesTable(reset, freshTable(reset));  // the defaults equal makeRecord's arguments
}

// Exact comparison holds even for values like 0.1f, because the constructor argument and the
// expected value are the same float.
TEST(GameDataTest, SmallRecordsStoreTheirConstructorValues) {
    const Vector3DataType v3(1, -2, 3.5f);
    EXPECT_EQ(v3.X, 1);
    EXPECT_EQ(v3.Y, -2);
    EXPECT_EQ(v3.Z, 3.5f);
    const Vector2DataType v2(0.25f, -8);
    EXPECT_EQ(v2.GetVector2(), engine::Vec2(0.25f, -8));
    const QuaternionDataType q(0.1f, 0.2f, 0.3f, 0.9f);
    EXPECT_EQ(q.X, 0.1f);
    EXPECT_EQ(q.Y, 0.2f);
    EXPECT_EQ(q.Z, 0.3f);
    EXPECT_EQ(q.W, 0.9f);
}
