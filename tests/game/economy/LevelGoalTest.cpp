// A level's goal in the real restaurant scene: completed by the purchase that meets its last target, the
// complete screen's figures and its Next into the next level's look with the run started again, the
// repeat rule past the last look, and what a restart and a retry keep of the level under way.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/Image.h"
#include "game/data/ActionDispatcher.h"
#include "game/data/SaveLoadController.h"
#include "game/data/saveload/DataManager.h"
#include "game/economy/LevelGoalBar.h"
#include "game/economy/LevelProgress.h"
#include "game/flow/GameStateAdapter.h"
#include "game/flow/LevelManager.h"
#include "tests/game/economy/RestaurantHudWorld.h"

namespace {

using hudtest::RestaurantHudTest;
using Press = engine::UiSystem::PressResult;

class LevelGoalTest : public RestaurantHudTest {
protected:
    GameStates State() { return GameStateAdapter().GetCurrentGameState(); }
    const LevelGoal& Goal() { return *LevelManager::Instance->CurrentGoal(); }
    // Saves the record as it stands and opens the restaurant again on it, playing.
    void Restart() {
        VornGames::SaveLoadManager::DataManager().SaveData(record(), SaveLoadController::kFileName);
        OpenWorld();
    }
    // Everything of the first level's goal met but the last table: the next restaurant upgrade meets it.
    void OneTableShort() {
        GameData& d = record();
        d.currKitchenLevel = 4;
        d.currKitchenStoves = 5;
        d.currResLevel = 9;
        d.currResTables = 10;
        d.levelServed = Goal().served;
        d.levelEarned = Goal().earned;
        d.Player.Money = 1000000;
    }
    // The second level under way, the first completed.
    void MidwayThroughTheSecondLevel() {
        GameData& d = record();
        d.LevelNumber = 2;
        d.goalLevel = 2;
        d.levelServed = 57;
        d.levelEarned = 1234;
        d.levelPlaySeconds = 600;
        d.levelsCompleted = 1;
    }
};

TEST_F(LevelGoalTest, ARecordJustShortOfItsGoalCompletesOnTheNextPurchaseAndShowsWhatTheLevelTook) {
    ASSERT_EQ(LevelManager::Instance->PlacedLevelName(), "1");
    OneTableShort();
    Step(64);
    EXPECT_EQ(State(), GameStates::PLAYING) << "one table short is not the goal";
    EXPECT_EQ(record().levelsCompleted, 0);
    const float played = record().levelPlaySeconds;
    EXPECT_GT(played, 0.9f);  // a second played, counted

    ASSERT_TRUE(ActionDispatcher::Of(*world).Execute("upgrade-restaurant").ok());
    Step(2);
    EXPECT_EQ(State(), GameStates::LEVEL_COMPLETE);
    EXPECT_EQ(record().levelsCompleted, 1);
    EXPECT_GT(record().bestLevelSeconds, played);
    EXPECT_EQ(record().bestLevelSeconds, record().levelPlaySeconds);
    EXPECT_EQ(Label("LevelCompleteText"), "Level 1 complete!");
    EXPECT_EQ(Label("LevelCompleteServedText"), std::to_string(Goal().served));
    EXPECT_EQ(Label("LevelCompleteBestText"), "New best!");
    // The figures stay as they were met while the restaurant goes on behind the card.
    const int32_t served = record().levelServed;
    record().Player.Money = 0;
    Step(64 * 30);
    EXPECT_EQ(record().levelServed, served);
    EXPECT_EQ(record().levelsCompleted, 1);
    // The completion was saved at once: a restart shows the complete screen again, completing nothing.
    const GameData saved = *VornGames::SaveLoadManager::DataManager().LoadData<GameData>(SaveLoadController::kFileName);
    EXPECT_EQ(saved.levelsCompleted, 1);
    OpenWorld();
    EXPECT_EQ(State(), GameStates::LEVEL_COMPLETE);
    EXPECT_EQ(record().levelsCompleted, 1);
    EXPECT_EQ(world->stats().get("levelsCompleted"), 0) << "not completed a second time";
}

TEST_F(LevelGoalTest, NextOpensTheNextLevelsLookWithTheRunStartedAgainAtItsEconomy) {
    OneTableShort();
    ASSERT_TRUE(ActionDispatcher::Of(*world).Execute("upgrade-restaurant").ok());
    Step(2);
    ASSERT_EQ(State(), GameStates::LEVEL_COMPLETE);
    const float factor = LevelManager::EconomyFactorOf(2, LevelManager::Instance->EconomyGrowth,
                                                       LevelManager::Instance->LargestEconomyFactor);
    ASSERT_GT(factor, 1.0f);
    const GameData before = record();
    ASSERT_EQ(Press("NextButton"), Press::Clicked);
    Step(3);
    ASSERT_NE(LevelManager::Instance.get(), nullptr);
    EXPECT_EQ(LevelManager::Instance->PlacedLevelName(), "2");
    EXPECT_EQ(State(), GameStates::MAIN_MENU);
    const GameData& d = record();
    EXPECT_EQ(d.LevelNumber, 2);
    EXPECT_EQ(d.levelsCompleted, 1);
    EXPECT_EQ(d.bestLevelSeconds, before.bestLevelSeconds);
    EXPECT_EQ(d.goalLevel, 2);
    EXPECT_EQ(d.levelServed, 0);
    EXPECT_EQ(d.Player.Money, 0);
    EXPECT_EQ(d.currResTables, 1);
    EXPECT_EQ(d.currKitchenStoves, 1);
    EXPECT_EQ(d.chefCost, std::trunc(before.chefCostBASE * factor));
    EXPECT_EQ(d.resUpCost, std::trunc(before.resUpCostBASE * factor));
    EXPECT_FALSE(d.ShowTut) << "the tutorial belongs to the first level";
    // A customer of the second level pays the dish times its factor.
    EXPECT_FLOAT_EQ(LevelManager::CurrentEconomyFactor(), factor);
}

TEST_F(LevelGoalTest, PastTheLastLookTheRepeatRulePicksTheNext) {
    LevelManager& levels = *LevelManager::Instance;
    const int looks = static_cast<int>(levels.LevelResourcePaths.size());
    const int repeat = levels.RepeatStartingLevel;
    ASSERT_GE(looks, 2);
    // The last look's level, completed before the restart: its complete screen opens with play.
    record().LevelNumber = looks;
    record().goalLevel = looks;
    record().levelsCompleted = looks;
    Restart();
    ASSERT_EQ(LevelManager::Instance->PlacedLevelName(), LevelManager::Instance->LevelResourcePaths.back());
    EXPECT_EQ(State(), GameStates::LEVEL_COMPLETE);
    ASSERT_EQ(Press("NextButton"), Press::Clicked);
    Step(3);
    EXPECT_EQ(record().LevelNumber, looks + 1);
    EXPECT_EQ(LevelManager::Instance->PlacedLevelName(),
              LevelManager::Instance->LevelResourcePaths[static_cast<std::size_t>(repeat)]);
    EXPECT_EQ(record().levelsCompleted, looks);
}

TEST_F(LevelGoalTest, ARestartGoesOnWithTheLevelAndItsProgress) {
    MidwayThroughTheSecondLevel();
    Restart();
    EXPECT_EQ(LevelManager::Instance->PlacedLevelName(), "2");
    EXPECT_EQ(record().goalLevel, 2);
    EXPECT_EQ(record().levelServed, 57);
    EXPECT_EQ(record().levelEarned, 1234);
    EXPECT_GE(record().levelPlaySeconds, 600.0f);
    EXPECT_FALSE(record().ShowTut) << "no tutorial past the first level";
    EXPECT_EQ(Label("GoalBarText"), LevelGoalBar::ShortText(LevelProgress::Instance->Targets()));
}

TEST_F(LevelGoalTest, ARetryStartsTheGoalOverAndKeepsTheLevelsDone) {
    MidwayThroughTheSecondLevel();
    record().bestLevelSeconds = 3900;
    Restart();
    ASSERT_TRUE(ActionDispatcher::Of(*world).Execute("retry").ok());
    Step(3);
    const GameData& d = record();
    EXPECT_EQ(d.LevelNumber, 2);
    EXPECT_EQ(d.goalLevel, 2);
    EXPECT_EQ(d.levelServed, 0);
    EXPECT_EQ(d.levelEarned, 0);
    EXPECT_LT(d.levelPlaySeconds, 1.0f);
    EXPECT_EQ(d.levelsCompleted, 1);
    EXPECT_EQ(d.bestLevelSeconds, 3900);
    const float factor = LevelManager::CurrentEconomyFactor();
    EXPECT_GT(factor, 1.0f);
    EXPECT_EQ(d.kitchenUpCost, std::trunc(d.kitchenUpCostBASE * factor)) << "the retried level's prices";
}

// The goal bar shows how far the targets are met, and a tap opens the card of each target.
TEST_F(LevelGoalTest, TheGoalBarAndItsCardFollowTheTargets) {
    GameData& d = record();
    d.levelServed = Goal().served / 2;
    Step(2);
    const std::vector<GoalTarget> targets = LevelProgress::Instance->Targets();
    ASSERT_EQ(targets.size(), 4u);
    EXPECT_EQ(Label("GoalBarText"), LevelGoalBar::ShortText(targets));
    EXPECT_NEAR(world->find("GoalBarProgressFill")->getComponent<engine::Image>()->fillAmount(), GoalProgress(targets), 1e-6);
    // find() finds shown objects only.
    EXPECT_EQ(world->find("GoalTargetsCard"), nullptr);
    ASSERT_EQ(Press("GoalBar"), Press::Clicked);
    Step();
    EXPECT_NE(world->find("GoalTargetsCard"), nullptr);
    EXPECT_EQ(Label("GoalTarget1Caption"), "Stoves");
    EXPECT_EQ(Label("GoalTarget1Value"), "2 / 6");
    EXPECT_EQ(Label("GoalTarget3Value"), std::to_string(Goal().served / 2) + " / " + std::to_string(Goal().served));
    ASSERT_EQ(Press("GoalTargetsCard"), Press::Clicked);
    Step();
    EXPECT_EQ(world->find("GoalTargetsCard"), nullptr);
}

}  // namespace
