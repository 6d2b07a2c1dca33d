/*
 * Drives the level manager through retry, next level, manual load, scene reset and build type
 * switches in a small test world, checking the live record, the save file and the requested scene
 * along the way. Each test creates its GlobalsGuard before its LevelScene, so the hooks are
 * cleared and the log switch restored only after the world is gone. The first step lets the save
 * controller load the record. A retry or reset only queues the scene load and a later step carries
 * it out, so the state in between can be checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "game/data/saveload/DataManager.h"
#include "game/flow/SceneResetController.h"
#include "tests/game/flow/levels/LevelTestScene.h"

using leveltest::CountLogLines;
using leveltest::GlobalsGuard;
using leveltest::LevelScene;
using leveltest::LevelSceneOptions;

namespace {

// A record far from its fresh values in every field a retry touches and in the ones it must keep.
void FillRun(GameData& d) {
    d.Player.Money = 5400;
    d.maxChefLevel = 3;
    d.currChefAmount = 7;
    d.currIncomeLevel = 4;
    d.income = 2.5f;
    d.mergeLevel = 3;
    d.currKitchenLevel = 2;
    d.currKitchenStoves = 3;
    d.currResLevel = 5;
    d.currResTables = 6;
    d.progressionLevel = 4;
    d.isFirstStart = true;
    d.waiterCount = 2;
    // Every base is a tenth of its current cost below (91 against 910), so a cost that fell back
    // to its base can be told from one left untouched.
    d.mergeCostBASE = 91;
    d.chefCostBASE = 41;
    d.resUpCostBASE = 126;
    d.kitchenUpCostBASE = 151;
    d.incomeCostBASE = 181;
    d.mergeCost = 910;
    d.chefCost = 410;
    d.resUpCost = 1260;
    d.kitchenUpCost = 1510;
    d.incomeCost = 1810;
    d.chefsListGlobal = {2, 1, 0, 3, 1};
    d.Settings.ingameSpawnInterval = 3.5f;
    d.Settings.delayTimerIncementer = 0.25f;
    d.Settings.secIntervalBetweenSpawns = 4;
    d.Settings.Vibration = false;
    d.Settings.RemoteLevelOrder = "4/3/2/1";
    d.LevelNumber = 6;
    d.tut1 = d.tut2 = d.tut3 = d.tut4 = true;
    d.tutLevel = 3;
    d.isInitialized = true;
    d.ShowTut = false;
}

// The run's fields as a retry leaves them.
void ExpectRunReset(const GameData& d) {
    EXPECT_EQ(d.Player.Money, 0);
    EXPECT_EQ(d.maxChefLevel, 0);
    EXPECT_EQ(d.currChefAmount, 0);
    EXPECT_EQ(d.currIncomeLevel, 0);
    EXPECT_FLOAT_EQ(d.income, 1.0f);
    EXPECT_EQ(d.mergeLevel, 1);
    EXPECT_EQ(d.currKitchenLevel, 0);
    EXPECT_EQ(d.currKitchenStoves, 1);
    EXPECT_EQ(d.currResLevel, 0);
    EXPECT_EQ(d.currResTables, 1);
    EXPECT_EQ(d.progressionLevel, 1);
    EXPECT_FALSE(d.isFirstStart);
    EXPECT_EQ(d.waiterCount, 0);
    // Costs go back to the bases FillRun set, not to zero: mergeCost drops from 910 to 91.
    EXPECT_FLOAT_EQ(d.mergeCost, 91);
    EXPECT_FLOAT_EQ(d.chefCost, 41);
    EXPECT_FLOAT_EQ(d.resUpCost, 126);
    EXPECT_FLOAT_EQ(d.kitchenUpCost, 151);
    EXPECT_FLOAT_EQ(d.incomeCost, 181);
    EXPECT_EQ(d.chefsListGlobal, (std::vector<int32_t>{0, 0, 0, 0, 0}));
    // The one Settings field checked as reset; ExpectKept holds other Settings fields to their old
    // values, so a retry must not swap in a fresh Settings block.
    EXPECT_FLOAT_EQ(d.Settings.ingameSpawnInterval, 0);
}

// What a retry keeps: the level, the tutorial, the set-up and the spawn speed-up of chef purchases.
void ExpectKept(const GameData& d) {
    EXPECT_EQ(d.LevelNumber, 6);
    EXPECT_TRUE(d.tut1 && d.tut2 && d.tut3 && d.tut4);
    EXPECT_EQ(d.tutLevel, 3);
    EXPECT_TRUE(d.isInitialized);
    EXPECT_FALSE(d.ShowTut);
    EXPECT_FLOAT_EQ(d.Settings.delayTimerIncementer, 0.25f);
    EXPECT_FLOAT_EQ(d.Settings.secIntervalBetweenSpawns, 4);
    EXPECT_FALSE(d.Settings.Vibration);
    EXPECT_EQ(d.Settings.RemoteLevelOrder, "4/3/2/1");
    // The base has to survive, because the reset costs are compared with it.
    EXPECT_FLOAT_EQ(d.mergeCostBASE, 91);
}

// Loads the record from the save file, so the result shows what was written and not what the live
// record in GlobalVariables holds.
std::shared_ptr<GameData> ReadSavedRecord() {
    return VornGames::SaveLoadManager::DataManager().LoadData<GameData>(SaveLoadController::kFileName);
}

}  // namespace

TEST(LevelRestartTest, RetryResetsTheRunSavesAndReloadsTheRestaurant) {
    GlobalsGuard guard;
    LevelSceneOptions options;
    // Three different numbers tell the sources apart: 3 is what the scene builder sets on each new
    // manager, 4 is set on the live one, and 6 is in the record. Only the record can explain a 6
    // after the reload.
    options.levelNumber = 3;
    LevelScene scene(options);
    scene.step();
    ASSERT_TRUE(GlobalVariables::GameData);
    FillRun(*GlobalVariables::GameData);
    scene.levels()._levelNumber = 4;  // the reload takes the record's level (6), not this one

    scene.levels().RetryLevel();
    {
        SCOPED_TRACE("the live record right after the retry");
        ExpectRunReset(*GlobalVariables::GameData);
        ExpectKept(*GlobalVariables::GameData);
    }
    {
        SCOPED_TRACE("the file the retry wrote, before the reload");
        std::shared_ptr<GameData> saved = ReadSavedRecord();
        ExpectRunReset(*saved);
        ExpectKept(*saved);
    }
    // The load of scene 1, the restaurant, is still waiting here, so the build count is the 1 from
    // the LevelScene constructor.
    EXPECT_EQ(scene.world.pendingSceneLoad(), 1);
    EXPECT_EQ(scene.scenesBuilt(), 1);

    scene.step();  // the reload
    EXPECT_EQ(scene.scenesBuilt(), 2);
    scene.step();  // the new scene's first frame reads the file back
    ExpectRunReset(*GlobalVariables::GameData);
    ExpectKept(*GlobalVariables::GameData);
    EXPECT_EQ(scene.levels()._levelNumber, 6);
    // The level names are "1" to "4", so index 2 is "3", and the template's root is named "Level
    // 3".
    EXPECT_EQ(scene.placedLevels(), std::vector<std::string>{"Level 3"});  // level 6 repeats index 2
    EXPECT_EQ(scene.state(), GameStates::MAIN_MENU);
}

TEST(LevelRestartTest, AfterALevelTheNextOneOpensAndARetryKeepsIt) {
    GlobalsGuard guard;
    LevelSceneOptions options;
    // Added through the options so that each rebuilt scene gets its own resetter; one added by
    // hand after construction would not come back with the reload.
    options.addToScene = [](engine::World& w) { w.createObject("Resetter").addComponent<SceneResetController>(); };
    LevelScene scene(options);
    scene.step();
    ASSERT_EQ(scene.placedLevels(), std::vector<std::string>{"Level 1"});

    scene.levels().NextLevel();  // saves level 2 and resets the scene
    // One step carries out the reload and the next is the new scene's first frame, as in the retry
    // test, so three cover both. levels() is asked again afterwards because the reload creates a
    // new manager.
    for (int i = 0; i < 3; ++i) scene.step();
    EXPECT_EQ(scene.levels()._levelNumber, 2);
    EXPECT_EQ(scene.placedLevels(), std::vector<std::string>{"Level 2"});

    scene.levels().RetryLevel();
    for (int i = 0; i < 3; ++i) scene.step();
    EXPECT_EQ(GlobalVariables::GameData->LevelNumber, 2);
    // The rebuilt manager starts from the options' level 1 again, so a 2 here must have come
    // through the saved record.
    EXPECT_EQ(scene.levels()._levelNumber, 2);
    EXPECT_EQ(scene.placedLevels(), std::vector<std::string>{"Level 2"});
}

TEST(LevelRestartTest, NextLevelSavesTheNewNumber) {
    GlobalsGuard guard;
    LevelScene scene;
    scene.step();
    scene.levels().NextLevel();
    // Read without a step in between, so NextLevel itself has to have written the file before
    // returning.
    EXPECT_EQ(ReadSavedRecord()->LevelNumber, 2);
}

TEST(LevelRestartTest, ManualLoadWithMinusOneSavesAndOpensTheBootScene) {
    GlobalsGuard guard;
    LevelScene scene;
    scene.step();
    engine::SceneObject* placed = scene.levels().CurrentLevel();
    // Changed after the first frame's load, so finding 77 in the file proves that the manual load
    // saved the live record.
    GlobalVariables::GameData->Player.Money = 77;
    scene.levels().LoadLevelManually(-1);
    EXPECT_EQ(ReadSavedRecord()->Player.Money, 77);
    // Scene 0 is the empty boot scene. No step follows, so the restaurant's objects are still
    // there for the checks below.
    EXPECT_EQ(scene.world.pendingSceneLoad(), 0);
    EXPECT_EQ(scene.levels().CurrentLevel(), placed);  // no level is loaded
    EXPECT_EQ(scene.levels()._levelNumber, 1);
    EXPECT_NE(scene.state(), GameStates::PLAYING);
}

TEST(LevelRestartTest, SceneResetRequestsPlayingBeforeAnyResetListenerRuns) {
    GlobalsGuard guard;
    LevelSceneOptions options;
    options.addToScene = [](engine::World& w) { w.createObject("Resetter").addComponent<SceneResetController>(); };
    LevelScene scene(options);
    scene.step();
    ASSERT_EQ(scene.state(), GameStates::MAIN_MENU);

    std::vector<GameStates> seen;
    // Records the state at the moment the listener is called. The expected list with a single
    // PLAYING therefore checks both that the state changed first and that the event fired once.
    scene.levels().OnResetScene.add([&] { seen.push_back(scene.state()); });
    scene.levels().ResetTheScene();
    EXPECT_EQ(seen, std::vector<GameStates>{GameStates::PLAYING});
    // GlobalsGuard cleared the log memory before the scene was built, so the count covers this
    // test alone.
    EXPECT_EQ(CountLogLines("LOADSCENE "), 1);
    EXPECT_EQ(scene.world.pendingSceneLoad(), 1);
    scene.step();
    EXPECT_EQ(scene.scenesBuilt(), 2);
}

TEST(LevelRestartTest, ResetWithoutListenersOnlyChangesTheState) {
    GlobalsGuard guard;
    LevelSceneOptions options;
    options.addToScene = [](engine::World& w) { w.createObject("Resetter").addComponent<SceneResetController>(); };
    LevelScene scene(options);
    scene.step();
    engine::SceneObject* resetter = scene.world.find("Resetter");
    ASSERT_NE(resetter, nullptr);
    // The next step lets the destruction finish; the empty listener list then shows that the
    // resetter took its subscription with it.
    scene.world.destroy(*resetter);
    scene.step();
    EXPECT_TRUE(scene.levels().OnResetScene.empty());

    scene.levels().ResetTheScene();
    EXPECT_EQ(scene.state(), GameStates::PLAYING);
    // -1 means no scene load is pending: the reload comes from the listener, while the state
    // change is made without one.
    EXPECT_EQ(scene.world.pendingSceneLoad(), -1);
    EXPECT_EQ(CountLogLines("LOADSCENE "), 0);
}

TEST(LevelRestartTest, BuildTypeShowsOrHidesTheDebugObjects) {
    for (auto build : {LevelManager::BuildTypes::RELEASE, LevelManager::BuildTypes::DEVELOPMENT}) {
        const bool development = build == LevelManager::BuildTypes::DEVELOPMENT;
        SCOPED_TRACE(development ? "DEVELOPMENT" : "RELEASE");
        // Made anew for each build type, so the log switch that follows the build type is restored
        // before the next pass.
        GlobalsGuard guard;
        LevelScene scene;
        scene.step();
        std::vector<engine::SceneObject*> debugObjects;
        for (const char* name : {"FrameRateCounter", "DebugConsole", "SettingsButton"}) {
            engine::SceneObject& o = scene.world.createObject(name);
            o.setActive(!development);  // start opposite to what the build wants
            debugObjects.push_back(&o);
        }
        scene.levels().FrameRateCounterGO = debugObjects[0];
        scene.levels().DebugConsoleGO = debugObjects[1];
        scene.levels().SettingsButtonGO = debugObjects[2];
        scene.levels().BuildType = build;
        // The build type was assigned after the first frame, so the change is applied by an
        // explicit call.
        scene.levels().ChangeBuildType();
        for (engine::SceneObject* o : debugObjects) {
            SCOPED_TRACE(o->name());
            EXPECT_EQ(o->activeSelf(), development);
        }
    }
}

TEST(LevelRestartTest, TheAuthoredBuildTypeShowsOrHidesTheDebugObjectsFromTheFirstFrame) {
    for (auto build : {LevelManager::BuildTypes::RELEASE, LevelManager::BuildTypes::DEVELOPMENT}) {
        const bool development = build == LevelManager::BuildTypes::DEVELOPMENT;
        SCOPED_TRACE(development ? "DEVELOPMENT" : "RELEASE");
        GlobalsGuard guard;
        engine::Ref<engine::SceneObject> button;
        LevelSceneOptions options;
        // Runs inside the LevelScene constructor, before the first frame, so the world is reached
        // through the manager; the scene variable does not exist yet.
        options.configure = [&](LevelManager& m) {
            m.BuildType = build;
            engine::SceneObject& o = m.sceneObject().scene().world().createObject("SettingsButton");
            button = &o;
            m.SettingsButtonGO = &o;
        };
        LevelScene scene(options);
        ASSERT_TRUE(button);
        EXPECT_TRUE(button->activeSelf());  // as authored, until the first frame
        scene.step();
        // The button starts active in both passes, so RELEASE checks that it gets hidden and
        // DEVELOPMENT that it is left showing.
        EXPECT_EQ(button->activeSelf(), development);
    }
}
