#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/data/GameData.h"
#include "game/data/GameDataCheck.h"
#include "game/data/GameDataLimits.h"
#include "tests/game/data/saveload/SaveFileTestSupport.h"

using namespace savetest;

namespace {

struct CheckCase {
    std::string name;
    std::function<void(GameData&)> damage;
    std::function<void(GameData&)> expectedRepair;  // applied to the undamaged record
    std::string correctionFragment;
};

std::vector<CheckCase> CheckCases() {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    return {
        {"stove index past the last stove", [](GameData& d) { d.currKitchenStoves = 9; },
         [](GameData& d) { d.currKitchenStoves = 5; }, "currKitchenStoves 9 -> 5"},
        {"negative stove index", [](GameData& d) { d.currKitchenStoves = -4; },
         [](GameData& d) { d.currKitchenStoves = 0; }, "currKitchenStoves -4 -> 0"},
        {"table index past the last table", [](GameData& d) { d.currResTables = 400; },
         [](GameData& d) { d.currResTables = 11; }, "currResTables 400 -> 11"},
        {"chef purchases beyond the limit", [](GameData& d) { d.currChefAmount = 1 << 30; },
         [](GameData& d) { d.currChefAmount = 2000; }, "currChefAmount"},
        {"too many waiters", [](GameData& d) { d.waiterCount = 3; }, [](GameData& d) { d.waiterCount = 2; },
         "waiterCount 3 -> 2"},
        {"negative waiters", [](GameData& d) { d.waiterCount = -1; }, [](GameData& d) { d.waiterCount = 0; },
         "waiterCount -1 -> 0"},
        {"merged chef level past 5", [](GameData& d) { d.maxChefLevel = 6; },
         [](GameData& d) { d.maxChefLevel = 5; }, "maxChefLevel 6 -> 5"},
        {"tutorial step 0", [](GameData& d) { d.tutLevel = 0; }, [](GameData& d) { d.tutLevel = 1; },
         "tutLevel 0 -> 1"},
        {"chef counts out of range",
         [](GameData& d) { d.chefsListGlobal = {-3, 2001, 4, 0, 1}; },
         [](GameData& d) { d.chefsListGlobal = {0, 2000, 4, 0, 1}; }, "chefsListGlobal entry -3 -> 0"},
        {"chef list too long", [](GameData& d) { d.chefsListGlobal = {1, 2, 3, 4, 5, 6, 7}; },
         [](GameData& d) { d.chefsListGlobal = {1, 2, 3, 4, 5}; }, "chefsListGlobal had 7 entries"},
        {"chef list too short", [](GameData& d) { d.chefsListGlobal = {9}; },
         [](GameData& d) { d.chefsListGlobal = {9, 0, 0, 0, 0}; }, "chefsListGlobal had 1 entries"},
        {"settings list too short", [](GameData& d) { d.Settings.foodCookTime = {3, 4}; },
         [](GameData& d) { d.Settings.foodCookTime = {3, 4, 10, 10, 10}; }, "Settings.foodCookTime had 2"},
        {"settings list too long", [](GameData& d) { d.Settings.chefLvlSpeed.assign(9, 2.f); },
         [](GameData& d) { d.Settings.chefLvlSpeed.assign(5, 2.f); }, "Settings.chefLvlSpeed had 9"},
        {"not-a-number in a list", [](GameData& d) { d.Settings.sellPrice[2] = kNaN; },
         [](GameData& d) { d.Settings.sellPrice[2] = 10; }, "Settings.sellPrice[2] nan -> 10"},
        {"infinite price", [](GameData& d) { d.mergeCost = -kInf; }, [](GameData& d) { d.mergeCost = 90; },
         "mergeCost -inf -> 90"},
        {"not-a-number in a vector", [](GameData& d) { d.Player.PlayerPosition.Y = kNaN; },
         [](GameData& d) { d.Player.PlayerPosition.Y = 0; }, "Player.PlayerPosition.Y"},
    };
}

}  // namespace

TEST(GameDataCheckTest, ARecordTheGameCouldHaveSavedPassesUnchanged) {
    const GameData original = PlayedRecord();
    GameData checked = original;
    EXPECT_TRUE(GameDataCheck::Apply(checked, GameDataLimits{}).empty());
    EXPECT_TRUE(SameFields(original, checked));

    GameData fresh;
    EXPECT_TRUE(GameDataCheck::Apply(fresh, GameDataLimits{}).empty());
}

TEST(GameDataCheckTest, EachDamagedFieldIsRepairedAndReported) {
    for (const CheckCase& c : CheckCases()) {
        SCOPED_TRACE(c.name);
        GameData expected = PlayedRecord();
        c.expectedRepair(expected);
        GameData damaged = PlayedRecord();
        c.damage(damaged);
        const std::vector<std::string> corrections = GameDataCheck::Apply(damaged, GameDataLimits{});
        EXPECT_TRUE(SameFields(expected, damaged));
        std::string all;
        for (const std::string& line : corrections) all += line + "; ";
        EXPECT_NE(all.find(c.correctionFragment), std::string::npos) << all;
    }
}

TEST(GameDataCheckTest, TheAuthoredLayoutSetsTheBounds) {
    GameDataLimits small;
    small.highestStoveIndex = 2;
    small.highestTableIndex = 3;
    small.maxWaiterCount = 1;
    small.maxChefCount = 10;
    GameData d = PlayedRecord();  // stoves 4, tables 9, waiters 2, 17 purchases, chefs 5/4/3/2/1
    GameDataCheck::Apply(d, small);
    EXPECT_EQ(d.currKitchenStoves, 2);
    EXPECT_EQ(d.currResTables, 3);
    EXPECT_EQ(d.waiterCount, 1);
    EXPECT_EQ(d.currChefAmount, 10);
    EXPECT_EQ(d.chefsListGlobal, (std::vector<int32_t>{5, 4, 3, 2, 1}));

    // A layout with no stove at all still leaves a usable index.
    small.highestStoveIndex = -1;
    GameDataCheck::Apply(d, small);
    EXPECT_EQ(d.currKitchenStoves, 0);
}
