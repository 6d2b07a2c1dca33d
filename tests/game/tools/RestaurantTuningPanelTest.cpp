// The tuning panel in the authored restaurant scene: it seeds a first record, hooks into the camera
// manager and the level manager, and opens and closes over the HUD.
#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "content/common/ContentFile.h"
#include "content/common/EconomyDefaults.h"
#include "content/ui/TuningPanelBuilder.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraManager.h"
#include "game/data/GlobalVariables.h"
#include "game/data/SaveLoadController.h"
#include "game/data/saveload/DataManager.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManager.h"
#include "game/tools/SettingsPanelController.h"
#include "tests/game/tools/TuningTestScene.h"

using namespace tuningtest;

namespace {

// Loads the restaurant scene afresh for each test, with a temporary folder as its data directory.
// The member order matters: the folder must exist before the world is given its path, and since
// members are destroyed in reverse, the world goes first, while the folder and the globals guard
// are still there.
class RestaurantTuningPanel : public ::testing::Test {
protected:
    RestaurantTuningPanel() : world(engine::WorldConfig{3, dir.str()}) {
        // The echo switch is static and outlives the fixture, so the destructor turns it on again.
        engine::Log::setEcho(false);
        content::RegisterGameContent(world, {});
        world.loadSceneNow(content::kRestaurantScene);
    }
    ~RestaurantTuningPanel() override { engine::Log::setEcho(true); }
    void run(float seconds) {
        // Steps whole frames, so a length between two frames is rounded up: run(0.02f) takes two
        // steps of 1/60 s, and run(kFrame) takes one.
        for (float t = 0; t < seconds; t += kFrame) world.step(kFrame);
    }
    SettingsPanelController* panel() { return world.findObjectOfType<SettingsPanelController>(true); }
    engine::UiSystem::PressResult press(const char* name) { return world.subsystem<engine::UiSystem>().press(name); }

    static constexpr float kFrame = 1.f / 60;
    GlobalsGuard globals;
    TempDir dir;
    engine::World world;
};

}  // namespace

TEST_F(RestaurantTuningPanel, AFirstRecordIsSeededFromTheAuthoredEconomyAfterATenthOfASecond) {
    // The expected numbers are read from the same economy file, so editing that file does not
    // break the test.
    const content::EconomyDefaults authored =
        content::EconomyDefaults::Read(content::ContentFile::Load("data/economy.json"));
    // Stops short of the tenth of a second: the record already exists but still holds blank
    // settings.
    run(0.05f);
    ASSERT_NE(GlobalVariables::GameData, nullptr);
    EXPECT_FALSE(GlobalVariables::GameData->isInitialized);
    EXPECT_EQ(GlobalVariables::GameData->Settings.secIntervalBetweenSpawns, 0.f);

    // Brings the total to about 0.15 s, past the moment of seeding.
    run(0.1f);
    const GameData& d = *GlobalVariables::GameData;
    EXPECT_TRUE(d.isInitialized);
    EXPECT_EQ(d.Settings.secIntervalBetweenSpawns, authored.value("secIntervalBetweenSpawns"));
    EXPECT_EQ(d.chefCostBASE, authored.value("chefCostBASE"));
    EXPECT_EQ(d.Settings.customerWaitTime, authored.values("customerWaitTime"));
    // One panel in the scene, so one seeding.
    EXPECT_EQ(world.findObjectsOfType<SettingsPanelController>(true).size(), 1u);
}

TEST_F(RestaurantTuningPanel, ThePanelIsHookedIntoTheCameraAndLevelManagers) {
    run(0.2f);
    ASSERT_NE(panel(), nullptr);
    CameraManager* cameras = CameraManager::Instance.get();
    ASSERT_NE(cameras, nullptr);
    // The page edits the rigs the camera manager uses.
    EXPECT_NE(panel()->CameraSettings->CameraFollow.get(), nullptr);
    EXPECT_NE(panel()->CameraSettings->DefaultCameraState, nullptr);
    // Compares the component itself, found below the manager's free camera, so a page connected to
    // some other CameraFollow would fail.
    EXPECT_EQ(panel()->CameraSettings->CameraFollow.get(),
              cameras->FreeCamera->getComponentInChildren<CameraFollow>(true));
    LevelManager* levels = LevelManager::Instance.get();
    ASSERT_NE(levels, nullptr);
    ASSERT_NE(levels->SettingsButtonGO.get(), nullptr);
    EXPECT_EQ(levels->SettingsButtonGO->name(), content::kSettingsButtonName);
    ASSERT_NE(panel()->GamePlayCanvas.get(), nullptr);
    EXPECT_EQ(panel()->GamePlayCanvas->name(), content::kGamePlayPanelName);
}

TEST_F(RestaurantTuningPanel, OpeningWhilePlayingPausesTheHudAndClosingSavesAndPlaysOn) {
    run(0.2f);
    // Closing the panel is expected to lead back to PLAYING, so the game has to be in that state
    // before the panel opens.
    GameStateManager::Instance->ChangeState(GameStates::PLAYING);
    run(kFrame);
    // The button sits on the in-play HUD and the pages stay hidden until it is pressed.
    ASSERT_FALSE(panel()->SettingsPanel->activeSelf());
    ASSERT_EQ(press(content::kSettingsButtonName), engine::UiSystem::PressResult::Clicked);
    EXPECT_EQ(GameStateManager::Instance->GetCurrentGameState(), GameStates::SETTINGS);
    // activeInHierarchy also needs the parents to be active, so this shows that the panel is
    // really on, not just its own flag.
    EXPECT_TRUE(panel()->SettingsPanel->activeInHierarchy());
    EXPECT_FALSE(panel()->GamePlayCanvas->activeSelf());

    // Changes the record while the panel is open, so the save made on closing has something new to
    // show.
    ASSERT_EQ(press(content::kAddMoneyButtonName), engine::UiSystem::PressResult::Clicked);
    ASSERT_EQ(press(content::kSettingsCloseButtonName), engine::UiSystem::PressResult::Clicked);
    EXPECT_EQ(GameStateManager::Instance->GetCurrentGameState(), GameStates::PLAYING);
    EXPECT_TRUE(panel()->GamePlayCanvas->activeSelf());
    // Reads the record back from storage, so the checks below compare what was saved with what is
    // in memory.
    const auto saved = VornGames::SaveLoadManager::DataManager().LoadData<GameData>(SaveLoadController::kFileName);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Player.Money, GlobalVariables::GameData->Player.Money);
    // At least the added amount, since the player may have had money before the press.
    EXPECT_GE(saved->Player.Money, SettingsPanelController::kAddedMoney);
    EXPECT_TRUE(saved->isInitialized);
}
