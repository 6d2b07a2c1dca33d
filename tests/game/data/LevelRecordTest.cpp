// The record's part of the level under way and of the recent income, as the game state keeps them: a
// customer's payment counted for the goal until it is met, game minutes played closing into the average
// of the last ten, and the level's economy factor.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "game/data/GameData.h"
#include "game/data/GameState.h"
#include "game/data/RunReset.h"
#include "game/flow/LevelGoal.h"
#include "game/flow/LevelManager.h"

namespace {

GameState StateOf(GameData record) {
    GameState s;
    s.Record = std::make_shared<GameData>(std::move(record));
    return s;
}

TEST(LevelRecord, APaymentCountsForTheLevelUntilItsGoalIsMet) {
    GameData d;
    d.goalLevel = 2;
    d.levelsCompleted = 1;
    GameState s = StateOf(d);
    s.CustomerPaid(90);
    s.CustomerPaid(60);
    EXPECT_EQ(s.Record->Player.Money, 150);
    EXPECT_EQ(s.Record->levelServed, 2);
    EXPECT_EQ(s.Record->levelEarned, 150);
    EXPECT_EQ(s.Record->incomeMinuteEarned, 150);
    s.Record->levelsCompleted = 2;  // met: the complete screen shows the figures it was met with
    s.CustomerPaid(40);
    EXPECT_EQ(s.Record->Player.Money, 190);
    EXPECT_EQ(s.Record->levelServed, 2);
    EXPECT_EQ(s.Record->levelEarned, 150);
    EXPECT_EQ(s.Record->incomeMinuteEarned, 190) << "the income goes on";
    s.Played(10);
    EXPECT_EQ(s.Record->levelPlaySeconds, 0) << "nor does a met level's time";
    // The counts saturate as money does.
    s.Record->levelsCompleted = 0;
    s.Record->levelEarned = std::numeric_limits<int32_t>::max() - 5;
    s.CustomerPaid(100);
    EXPECT_EQ(s.Record->levelEarned, std::numeric_limits<int32_t>::max());
}

TEST(LevelRecord, TheRecentRateIsTheMeanOfTheLastTenWholeMinutesPlayed) {
    GameState s = StateOf(GameData());
    GameData& d = *s.Record;
    s.Played(30);
    EXPECT_EQ(d.recentIncomeRate, 0) << "no whole minute yet";
    EXPECT_EQ(d.levelPlaySeconds, 30);
    for (int minute = 1; minute <= 12; ++minute) {
        s.CustomerPaid(100 * minute);
        s.Played(60);
    }
    // Minute k earned 100 x k (the first one's half minute, 100, closed into it); the last ten are 3..12.
    ASSERT_EQ(d.incomeMinutes.size(), GameState::kIncomeMinutes);
    EXPECT_EQ(d.incomeMinutes.front(), 300);
    EXPECT_EQ(d.incomeMinutes.back(), 1200);
    EXPECT_FLOAT_EQ(d.recentIncomeRate, 750);
    EXPECT_FLOAT_EQ(d.incomeMinuteSeconds, 30);
    // A long frame (a device catching up) closes every minute it spans.
    s.Played(180);
    EXPECT_EQ(d.incomeMinutes.back(), 0);
    EXPECT_EQ(d.incomeMinutes[d.incomeMinutes.size() - 3], 0);
    EXPECT_FLOAT_EQ(d.recentIncomeRate, (600 + 700 + 800 + 900 + 1000 + 1100 + 1200) / 10.0f);
    s.Played(-5);
    s.Played(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(d.incomeMinuteSeconds, 30) << "no time is no time";
}

TEST(LevelRecord, EachLevelsEconomyGrowsFromTheFirstsUpToTheLargestFactor) {
    const struct {
        int level;
        float growth;
        float largest;
        float factor;
    } cases[] = {
        {1, 2.5f, 1e5f, 1}, {0, 2.5f, 1e5f, 1}, {-3, 2.5f, 1e5f, 1}, {2, 2.5f, 1e5f, 2.5f}, {4, 2.5f, 1e5f, 15.625f},
        {1000000, 2.5f, 1e5f, 1e5f},  // capped, in a handful of steps
        {5, 1, 1e5f, 1},              // no growth
        {5, 3, 1, 1},                 // no room to grow
        {3, 2, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_FLOAT_EQ(LevelManager::EconomyFactorOf(c.level, c.growth, c.largest), c.factor);
    }
}

TEST(LevelRecord, ARetryPricesTheRunAtItsLevelsEconomy) {
    GameData played;
    played.chefCostBASE = 40;
    played.mergeCostBASE = 90;
    played.kitchenUpCostBASE = 150;
    played.resUpCostBASE = 125;
    played.incomeCostBASE = 181;
    played.levelsCompleted = 3;
    played.levelServed = 400;
    played.awayOwed = 77;
    const GameData next = RunReset::Apply(played, 2.5f);
    EXPECT_EQ(next.chefCost, 100);
    EXPECT_EQ(next.mergeCost, 225);
    EXPECT_EQ(next.kitchenUpCost, 375);
    EXPECT_EQ(next.resUpCost, 312);  // whole prices, as the record keeps them
    EXPECT_EQ(next.incomeCost, 452);
    EXPECT_EQ(next.levelsCompleted, 3);
    EXPECT_EQ(next.awayOwed, 77);
    EXPECT_EQ(next.levelServed, 0);
    EXPECT_EQ(RunReset::Apply(played).resUpCost, 125) << "the first level's economy is the authored one";
}

TEST(LevelRecord, TheGoalsTargetsStandWhereTheRecordAndTheRestaurantDo) {
    GameData d;
    d.levelServed = 150;
    d.levelEarned = 50000;
    LevelGoal goal;
    goal.kitchenExpanded = goal.diningRoomExpanded = true;
    goal.served = 300;
    goal.earned = 40000;
    const RestaurantGrowth growth{3, 6, 12, 12};
    std::vector<GoalTarget> t = GoalTargets(goal, 2.5f, d, growth);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].kind, GoalTarget::Kind::Kitchen);
    EXPECT_FLOAT_EQ(t[0].fraction(), 0.5f);
    EXPECT_TRUE(t[1].met());
    EXPECT_FLOAT_EQ(t[2].fraction(), 0.5f);
    EXPECT_EQ(t[3].need, 100000) << "money in the level's own";
    EXPECT_FLOAT_EQ(t[3].fraction(), 0.5f);
    EXPECT_FALSE(GoalMet(t));
    EXPECT_FLOAT_EQ(GoalProgress(t), (0.5f + 1 + 0.5f + 0.5f) / 4);
    // A factor past the balance's range needs at most all of it; no target, no goal to meet.
    EXPECT_EQ(GoalTargets(goal, 1e30f, d, growth)[3].need, std::numeric_limits<int32_t>::max());
    EXPECT_FALSE(GoalMet({}));
    LevelGoal servedOnly;
    servedOnly.served = 150;
    EXPECT_TRUE(GoalMet(GoalTargets(servedOnly, 1, d, growth)));
}

}  // namespace
