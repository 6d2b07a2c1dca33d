// Earnings while away: the rule on a table of stored times and clocks, and in the real restaurant scene
// the count at a start (once, saved with the new stamp), a second start that adds only its own time, the
// welcome-back panel and a collect that pays once.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>

#include "game/data/ActionDispatcher.h"
#include "game/data/SaveLoadController.h"
#include "game/data/saveload/DataManager.h"
#include "game/economy/AwayEarnings.h"
#include "game/economy/WelcomeBack.h"
#include "tests/game/economy/RestaurantHudWorld.h"

namespace {

using hudtest::RestaurantHudTest;
using Press = engine::UiSystem::PressResult;

constexpr double kSaved = 1790000000.0;  // 2026-09-21, a stamp the game could have written
constexpr float kRate = 120;             // money per game minute
const AwayRules kRules{0.25f, 240};

GameData Saved(double stamp, int32_t owed = 0) {
    GameData d;
    d.lastSaveWallClock = stamp;
    d.recentIncomeRate = kRate;
    d.awayOwed = owed;
    return d;
}

TEST(AwayEarnings, EachStoredTimeAndClockEarnsWhatTheRuleSays) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        double stamp;
        double now;
        int32_t owed;
    } cases[] = {
        {"30 s away: less than a minute earns nothing", kSaved, kSaved + 30, 0},
        {"a minute away", kSaved, kSaved + 60, 30},
        {"an hour away", kSaved, kSaved + 3600, 1800},
        {"four hours away: the cap", kSaved, kSaved + 4 * 3600, 7200},
        {"two days away: the cap", kSaved, kSaved + 2 * 86400, 7200},
        {"the clock set far forward: the cap", kSaved, 2.0e12, 7200},
        {"the clock went backwards", kSaved, kSaved - 3600, 0},
        {"a stamp in the future", kSaved + 86400, kSaved, 0},
        {"no stamp (an older file)", 0, kSaved, 0},
        {"a stamp before any save of the game", 1.0e9, kSaved, 0},
        {"a negative stamp", -5, kSaved, 0},
        {"a stamp that is no number", nan, kSaved, 0},
        {"an infinite stamp", inf, kSaved, 0},
        {"a clock that is no number", kSaved, nan, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AwayEarnings::OwedAfterStart(Saved(c.stamp), c.now, kRules), c.owed);
    }
}

TEST(AwayEarnings, WhatIsOwedGrowsByEachStartsTimeButNeverPastTheCapInAll) {
    // Owed from an earlier start, then another hour: added.
    EXPECT_EQ(AwayEarnings::OwedAfterStart(Saved(kSaved, 1800), kSaved + 3600, kRules), 3600);
    // Three hours owed, two more away: only the fourth hour's worth is added.
    EXPECT_EQ(AwayEarnings::OwedAfterStart(Saved(kSaved, 5400), kSaved + 7200, kRules), 7200);
    // Owed at a higher rate than the cap's worth now: kept, nothing added.
    GameData slower = Saved(kSaved, 9000);
    EXPECT_EQ(AwayEarnings::OwedAfterStart(slower, kSaved + 3600, kRules), 9000);
    // No income, nothing earned; a negative owed from a damaged file is none.
    GameData idle = Saved(kSaved);
    idle.recentIncomeRate = 0;
    EXPECT_EQ(AwayEarnings::OwedAfterStart(idle, kSaved + 3600, kRules), 0);
    EXPECT_EQ(AwayEarnings::OwedAfterStart(Saved(kSaved, -50), kSaved + 30, kRules), 0);
    // A rate and a cap past the balance's range saturate.
    GameData rich = Saved(kSaved);
    rich.recentIncomeRate = 3.0e38f;
    EXPECT_EQ(AwayEarnings::OwedAfterStart(rich, kSaved + 3600, kRules), std::numeric_limits<int32_t>::max());
}

TEST(AwayEarnings, ThePanelSaysHowLongThePlayerWasAway) {
    EXPECT_EQ(WelcomeBack::AwayLabel(45.9), "45 min");
    EXPECT_EQ(WelcomeBack::AwayLabel(60), "1 h");
    EXPECT_EQ(WelcomeBack::AwayLabel(200), "3 h 20 min");
    EXPECT_EQ(WelcomeBack::AwayLabel(24 * 60 + 120), "1 day 2 h");
    EXPECT_EQ(WelcomeBack::AwayLabel(3 * 24 * 60), "3 days");
}

class WelcomeBackTest : public RestaurantHudTest {
protected:
    void SetUp() override {
        At(kSaved);
        RestaurantHudTest::SetUp();
    }
    void At(double seconds) {
        platform.fixWallClock(engine::Platform::WallTime(std::chrono::duration_cast<engine::Platform::WallTime::duration>(
            std::chrono::duration<double>(seconds))));
    }
    GameData Saved() {
        return *VornGames::SaveLoadManager::DataManager().LoadData<GameData>(SaveLoadController::kFileName);
    }
    bool PanelShown() { return world->find("WelcomeBackPanel") != nullptr; }  // finds shown objects only
    // Quits (the app's quit path saves) and starts again `later` seconds after the save.
    void ComeBack(double at) {
        world->sendApplicationQuit();
        At(at);
        OpenWorld();
    }
};

TEST_F(WelcomeBackTest, AStartCountsTheTimeAwayOnceAndACollectPaysItOnce) {
    record().recentIncomeRate = kRate;
    EXPECT_FALSE(PanelShown()) << "a fresh record was never away";
    ComeBack(kSaved + 3600);
    EXPECT_EQ(record().awayOwed, 1800);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Label("WelcomeBackAmountText"), "+1.80K");
    EXPECT_EQ(Label("WelcomeBackAwayText"), "You were away for 1 h.");
    // Counted and saved at once, with the new stamp: a crash now cannot count the hour again.
    EXPECT_EQ(Saved().awayOwed, 1800);
    EXPECT_EQ(Saved().lastSaveWallClock, kSaved + 3600);
    // A scene reload (a retry) in the same run counts nothing more.
    ASSERT_TRUE(ActionDispatcher::Of(*world).Execute("retry").ok());
    Step(3);
    EXPECT_EQ(record().awayOwed, 1800);
    EXPECT_EQ(record().recentIncomeRate, 0) << "a retry starts the income over";
    record().recentIncomeRate = kRate;

    // Not collected: the next start adds only its own half hour.
    ComeBack(kSaved + 3600 + 1800);
    EXPECT_EQ(record().awayOwed, 1800 + 900);

    const int32_t before = record().Player.Money;
    ASSERT_EQ(Press("WelcomeBackCollectButton"), Press::Clicked);
    EXPECT_EQ(record().awayOwed, 0);
    EXPECT_EQ(record().Player.Money, before + 2700);
    Step(2);
    EXPECT_FALSE(PanelShown());
    const int32_t after = record().Player.Money;
    EXPECT_EQ(ActionDispatcher::Of(*world).Execute("collect-away-earnings").reason, ActionRefusal::NothingLeft);
    EXPECT_EQ(record().Player.Money, after);
    // Started again at once: nothing is owed, nothing shown.
    ComeBack(kSaved + 3600 + 1800 + 20);
    EXPECT_EQ(record().awayOwed, 0);
    EXPECT_FALSE(PanelShown());
}

TEST_F(WelcomeBackTest, LaterLeavesItOwedForTheNextStart) {
    record().recentIncomeRate = kRate;
    ComeBack(kSaved + 600);
    ASSERT_EQ(record().awayOwed, 300);
    ASSERT_EQ(Press("WelcomeBackLaterButton"), Press::Clicked);
    Step();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(record().awayOwed, 300);
    ComeBack(kSaved + 600 + 10);
    EXPECT_EQ(record().awayOwed, 300) << "ten seconds away earn nothing";
    EXPECT_TRUE(PanelShown());
}

TEST_F(WelcomeBackTest, CollectingIntoABalanceNearItsLargestSaturates) {
    record().recentIncomeRate = kRate;
    ComeBack(kSaved + 3600);
    ASSERT_EQ(record().awayOwed, 1800);
    const int32_t largest = std::numeric_limits<int32_t>::max();
    record().Player.Money = largest - 100;
    ASSERT_EQ(Press("WelcomeBackCollectButton"), Press::Clicked);
    EXPECT_EQ(record().Player.Money, largest);
    EXPECT_EQ(record().awayOwed, 0) << "paid in full, the rest lost to the largest balance";
}

TEST_F(WelcomeBackTest, AClockSetBackEarnsNothingAndTheNextSaveStampsTheEarlierTime) {
    record().recentIncomeRate = kRate;
    ComeBack(kSaved - 86400);
    EXPECT_EQ(record().awayOwed, 0);
    EXPECT_FALSE(PanelShown());
    ASSERT_TRUE(SaveLoadController::Instance->SaveGameData());
    EXPECT_EQ(Saved().lastSaveWallClock, kSaved - 86400);
}

}  // namespace
