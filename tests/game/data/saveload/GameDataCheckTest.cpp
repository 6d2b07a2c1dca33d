/*
 * Drives GameDataCheck::Apply, which repairs a loaded record in place against a GameDataLimits and
 * returns one text per correction, and GameDataCheck::MostChefsOwned, which works out how many
 * chefs a record may hold. A table of damaged records, each starting from PlayedRecord, pairs
 * every kind of damage with the exact repaired record and a piece of its report. The remaining
 * tests cover what the table cannot: records that must pass untouched, limits other than the
 * defaults, the chef bound itself, a record not yet initialized, and the save time that SameFields
 * skips.
 */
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

// One row of the repair table. Both functions edit their own new PlayedRecord, so expectedRepair
// spells out only the fields that should end up different from the undamaged record; a field it
// leaves out is expected to keep its PlayedRecord value.
struct CheckCase {
    std::string name;
    // Makes the record invalid, usually in a single field so that a failing row points at one
    // rule.
    std::function<void(GameData&)> damage;
    std::function<void(GameData&)> expectedRepair;  // applied to the undamaged record
    // Searched for in all reported corrections joined together, so it can be just a field name
    // where the exact wording does not matter.
    std::string correctionFragment;
};

// The expected values rest on two sources: the default GameDataLimits, which for instance turn
// stove index 9 into 5, and PlayedRecord, whose 17 purchases lead to the 18 chefs in the roster
// case. Changing either one means going through these rows again.
std::vector<CheckCase> CheckCases() {
    // NaN compares false with every bound, so a plain "below minimum or above maximum" test would
    // let it through; the rows using it need a check of their own.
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
         [](GameData& d) { d.chefsListGlobal = {-3, 2, 4, 0, 1}; },
         [](GameData& d) { d.chefsListGlobal = {0, 2, 4, 0, 1}; }, "chefsListGlobal entry -3 -> 0"},
        {"more chefs than 17 purchases and the starting chef",
         [](GameData& d) { d.chefsListGlobal = {2000, 2000, 2000, 2000, 2000}; },
         [](GameData& d) { d.chefsListGlobal = {18, 0, 0, 0, 0}; }, "holds 10000 chefs, more than the 18"},
        {"every chef gone after the first start", [](GameData& d) { d.chefsListGlobal = {0, 0, 0, 0, 0}; },
         [](GameData& d) {
             // Restates what the damage already did, because expectedRepair starts from the
             // undamaged roster 5/4/3/2/1. The zeros stay in the repaired record; only the flag
             // below changes in answer to them.
             d.chefsListGlobal = {0, 0, 0, 0, 0};
             d.isFirstStart = false;  // the starting chef is made again
         },
         "holds no chef"},
        {"an empty chef list", [](GameData& d) { d.chefsListGlobal.clear(); },
         [](GameData& d) {
             // Two rules meet here: the empty list is filled up to five entries, and the resulting
             // zeros then count as a roster without chefs. The outcome is therefore the same as
             // for the row with five explicit zeros.
             d.chefsListGlobal = {0, 0, 0, 0, 0};
             d.isFirstStart = false;
         },
         "holds no chef"},
        {"negative balance", [](GameData& d) { d.Player.Money = -2147483647 - 1; },
         [](GameData& d) { d.Player.Money = 0; }, "Player.Money -2147483648 -> 0"},
        {"negative price", [](GameData& d) { d.kitchenUpCost = -150; }, [](GameData& d) { d.kitchenUpCost = 150; },
         "kitchenUpCost -150 -> 150"},
        {"negative price base", [](GameData& d) { d.incomeCostBASE = -1; }, [](GameData& d) { d.incomeCostBASE = 0; },
         "incomeCostBASE -1 -> 0"},
        {"a chef level that never walks", [](GameData& d) { d.Settings.chefLvlSpeed[3] = 0; },
         [](GameData& d) { d.Settings.chefLvlSpeed[3] = 4.5f; }, "Settings.chefLvlSpeed[3] 0 -> 4.5"},
        {"a chef level that walks backwards", [](GameData& d) { d.Settings.chefLvlSpeed[0] = -2; },
         [](GameData& d) { d.Settings.chefLvlSpeed[0] = 3; }, "Settings.chefLvlSpeed[0] -2 -> 3"},
        {"dishes that never cook", [](GameData& d) { d.Settings.cookTimeAdust = -0.5f; },
         [](GameData& d) { d.Settings.cookTimeAdust = 0.35f; }, "Settings.cookTimeAdust -0.5 -> 0.35"},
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
        // The level under way and the income: never below 0, the ten minutes the rate averages at most.
        {"a negative level served count", [](GameData& d) { d.levelServed = -8; }, [](GameData& d) { d.levelServed = 0; },
         "levelServed -8 -> 0"},
        {"negative levels completed", [](GameData& d) { d.levelsCompleted = -1; },
         [](GameData& d) { d.levelsCompleted = 0; }, "levelsCompleted -1 -> 0"},
        {"a negative amount owed", [](GameData& d) { d.awayOwed = -500; }, [](GameData& d) { d.awayOwed = 0; },
         "awayOwed -500 -> 0"},
        {"a negative income rate", [](GameData& d) { d.recentIncomeRate = -3; },
         [](GameData& d) { d.recentIncomeRate = 0; }, "recentIncomeRate -3 -> 0"},
        {"an infinite income rate", [](GameData& d) { d.recentIncomeRate = kInf; },
         [](GameData& d) { d.recentIncomeRate = 0; }, "recentIncomeRate inf -> 0"},
        {"a minute past its end", [](GameData& d) { d.incomeMinuteSeconds = 75; },
         [](GameData& d) { d.incomeMinuteSeconds = 0; }, "incomeMinuteSeconds 75 -> 0"},
        {"more minutes than the rate averages",
         [](GameData& d) { d.incomeMinutes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}; },
         [](GameData& d) { d.incomeMinutes = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}; }, "incomeMinutes had 12 entries"},
        {"a negative minute", [](GameData& d) { d.incomeMinutes = {5, -2}; }, [](GameData& d) { d.incomeMinutes = {5, 0}; },
         "incomeMinutes entry -2 -> 0"},
        {"negative play time", [](GameData& d) { d.levelPlaySeconds = -60; },
         [](GameData& d) { d.levelPlaySeconds = 0; }, "levelPlaySeconds -60 -> 0"},
    };
}

}  // namespace

TEST(GameDataCheckTest, ARecordTheGameCouldHaveSavedPassesUnchanged) {
    const GameData original = PlayedRecord();
    // Apply edits its argument, so an untouched copy is kept to compare with. An empty correction
    // list alone would not reveal a field changed without a report.
    GameData checked = original;
    EXPECT_TRUE(GameDataCheck::Apply(checked, GameDataLimits{}).empty());
    EXPECT_TRUE(SameFields(original, checked));

    // A default-constructed record has to pass as well, although it holds values, such as a zero
    // cook time factor, that would be corrected once isInitialized is set.
    GameData fresh;
    EXPECT_TRUE(GameDataCheck::Apply(fresh, GameDataLimits{}).empty());
}

// Comparing the whole record rather than the damaged field also catches a repair that spills over
// into neighbouring fields.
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
        // Joined because one kind of damage may give several corrections, in an order the table
        // does not fix; the joined text is also printed when the fragment is missing.
        for (const std::string& line : corrections) all += line + "; ";
        EXPECT_NE(all.find(c.correctionFragment), std::string::npos) << all;
    }
}

TEST(GameDataCheckTest, TheAuthoredLayoutSetsTheBounds) {
    GameDataLimits small;
    small.highestStoveIndex = 2;
    small.highestTableIndex = 3;
    small.maxWaiterCount = 1;
    // Caps the purchases and, through them, the roster. PlayedRecord has 5+4+3+2+1 = 15 chefs
    // against 10+1 = 11 allowed, so 4 must go: the one at level 5, both at level 4 and one of the
    // three at level 3, leaving 5/4/2/0/0.
    small.maxChefCount = 10;
    GameData d = PlayedRecord();  // stoves 4, tables 9, waiters 2, 17 purchases, chefs 5/4/3/2/1
    GameDataCheck::Apply(d, small);
    EXPECT_EQ(d.currKitchenStoves, 2);
    EXPECT_EQ(d.currResTables, 3);
    EXPECT_EQ(d.waiterCount, 1);
    EXPECT_EQ(d.currChefAmount, 10);
    // Ten purchases and the starting chef: 11 chefs at most, the excess taken from the top level down.
    EXPECT_EQ(d.chefsListGlobal, (std::vector<int32_t>{5, 4, 2, 0, 0}));

    // A layout with no stove at all still leaves a usable index.
    small.highestStoveIndex = -1;
    // Works on the record the first call already repaired, so the stove index goes from 2 to 0.
    // Limiting it to the highest index alone would give -1.
    GameDataCheck::Apply(d, small);
    EXPECT_EQ(d.currKitchenStoves, 0);
}

TEST(GameDataCheckTest, TheMostChefsOwnedFollowsThePriceGrowthAndTheLargestBalance) {
    struct Case {
        const char* name;
        // Each price is (1 + growth) times the one before, so 3 means a fourfold rise per
        // purchase.
        float growth;
        float chefCost;
        // Acts as a floor: with 300 already made, the 44 that the prices allow no longer count and
        // the result is 300 + 1.
        int32_t purchasesMade;
        // Includes the starting chef, so it is one more than the purchases. At growth 3 the 14th
        // price is the first out of reach, which leaves 13 purchases and 14 chefs.
        int32_t most;
    };
    // The button pays 40, 60, 90, ... at growth 0.5: the 45th price (40 x 1.5^44) is the first above
    // 2^31 - 1, so 44 purchases are possible.
    const std::vector<Case> cases{
        {"growth 0.5 from 40", 0.5f, 40, 0, 45},
        {"growth 0.5, more bought than the growth allows (the factor was lower then)", 0.5f, 40, 300, 301},
        {"no growth: up to the button's top level", 0, 40, 0, 2001},
        {"free chefs: up to the button's top level", 0.5f, 0, 0, 2001},
        {"growth 3 from 40", 3, 40, 0, 14},  // 40 x 4^13 = 2.7e9 > 2^31 - 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameData d;
        d.isInitialized = true;
        d.Settings.cEcoAdjust = c.growth;
        d.chefCostBASE = c.chefCost;
        // Current and base price are equal, so these cases do not tell which of the two the
        // calculation starts from.
        d.chefCost = c.chefCost;
        d.currChefAmount = c.purchasesMade;
        EXPECT_EQ(GameDataCheck::MostChefsOwned(d, GameDataLimits{}), c.most);
    }
}

TEST(GameDataCheckTest, ChefsAPlayerCouldHaveBoughtAreKeptWhateverTheirLevels) {
    // 44 purchases at growth 0.5 and the starting chef, merged into every level: all 45 are kept, and so
    // is a roster at the bound of a record without price growth.
    GameData d;
    d.isInitialized = true;
    d.isFirstStart = true;
    d.Settings.cEcoAdjust = 0.5f;
    // Needed because the record is marked initialized: a factor of 0 would then be corrected and
    // the empty-corrections check below would fail.
    d.Settings.cookTimeAdust = 0.35f;
    // 30+8+4+2+1 = 45, exactly the 44 purchases plus the starting chef.
    d.chefsListGlobal = {30, 8, 4, 2, 1};
    d.currChefAmount = 44;
    EXPECT_TRUE(GameDataCheck::Apply(d, GameDataLimits{}).empty());
    EXPECT_EQ(d.chefsListGlobal, (std::vector<int32_t>{30, 8, 4, 2, 1}));

    GameData atBound = d;
    // Without growth the price never climbs out of reach, so the bound becomes the 2000 purchases
    // plus one.
    atBound.Settings.cEcoAdjust = 0;
    atBound.currChefAmount = 2000;
    atBound.chefsListGlobal = {2001, 0, 0, 0, 0};
    EXPECT_TRUE(GameDataCheck::Apply(atBound, GameDataLimits{}).empty());
    EXPECT_EQ(atBound.chefsListGlobal[0], 2001);
    // One chef over the bound, 2002 in all. The single level 2 chef is dropped and the 2001 at
    // level 1 stay, since the excess comes off the higher levels first.
    atBound.chefsListGlobal = {2001, 1, 0, 0, 0};
    GameDataCheck::Apply(atBound, GameDataLimits{});
    EXPECT_EQ(atBound.chefsListGlobal, (std::vector<int32_t>{2001, 0, 0, 0, 0}));
}

TEST(GameDataCheckTest, ARecordNotSeededYetKeepsItsZeroCookTimeFactor) {
    // The tuning panel seeds it moments after the start; until then 0 is the record's own value.
    GameData d;
    // Asserted rather than assumed: with other defaults the rest of the test would no longer show
    // that an uninitialized record keeps its 0.
    ASSERT_FALSE(d.isInitialized);
    ASSERT_EQ(d.Settings.cookTimeAdust, 0);
    EXPECT_TRUE(GameDataCheck::Apply(d, GameDataLimits{}).empty());
    EXPECT_EQ(d.Settings.cookTimeAdust, 0);
    // The flag is the only thing changed in the record, so it alone decides whether 0 is accepted.
    d.isInitialized = true;
    GameDataLimits authored;
    // Differs from the 0.35 that the default limits give in the table, which shows the repair
    // value is taken from the limits passed in.
    authored.cookTimeAdust = 0.8f;
    GameDataCheck::Apply(d, authored);
    EXPECT_FLOAT_EQ(d.Settings.cookTimeAdust, 0.8f);
}

TEST(GameDataCheckTest, ASaveTimeThatIsNoNumberIsNone) {
    for (double stamp : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        GameData d = PlayedRecord();
        d.lastSaveWallClock = stamp;
        const std::vector<std::string> corrections = GameDataCheck::Apply(d, GameDataLimits{});
        // Checked directly because SameFields leaves lastSaveWallClock out, so a row in the table
        // could not notice a wrong repair. Zero stands for no save time.
        EXPECT_EQ(d.lastSaveWallClock, 0);
        // Must stop the test on failure, as the next line indexes the first entry. Exactly one
        // correction also shows that the bad stamp sets off no other rule.
        ASSERT_EQ(corrections.size(), 1u);
        EXPECT_NE(corrections[0].find("lastSaveWallClock"), std::string::npos);
    }
}
