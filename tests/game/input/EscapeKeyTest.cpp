// The Escape key in the authored restaurant: it closes the open tuning page or panel, and on the main
// menu asks before quitting; the answer's tap never starts play.
#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "content/ui/TuningPanelBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "game/data/GlobalVariables.h"
#include "game/data/SaveLoadController.h"
#include "game/data/saveload/DataManager.h"
#include "game/flow/GameStateManager.h"
#include "game/input/EscapeKeyController.h"
#include "game/tools/SettingsPanelController.h"
#include "tests/game/tools/TuningTestScene.h"

namespace {

// Starts the authored restaurant scene for each test and drives it with queued input. The world is
// declared last because its configuration reads dir, and so that it is destroyed before the
// directory and the globals guard.
class EscapeKeyTest : public ::testing::Test {
protected:
    EscapeKeyTest() : world(engine::WorldConfig{3, dir.str()}) {
        engine::Log::setEcho(false);
        content::RegisterGameContent(world, {});
        world.loadSceneNow(content::kRestaurantScene);
        run(0.2f);
    }
    ~EscapeKeyTest() override { engine::Log::setEcho(true); }
    // Steps while the elapsed time is below the target, so run(kFrame) makes exactly one step.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) world.step(kFrame);
    }
    // Press and release go into separate frames, so a second call arrives as a new press and not
    // as a key still held.
    void escape() {
        input().queueKey(engine::KeyCode::Escape, true);
        world.step(kFrame);
        input().queueKey(engine::KeyCode::Escape, false);
        world.step(kFrame);
    }
    void tap(engine::Vec2 p) {
        input().queuePointerDown(p);
        world.step(kFrame);
        input().queuePointerUp(p);
        world.step(kFrame);
    }
    engine::Input& input() { return world.subsystem<engine::Input>(); }
    GameStates state() { return GameStateManager::Instance->GetCurrentGameState(); }
    bool asking() { return EscapeKeyController::Instance->IsQuitConfirmOpen(); }
    // Returns the outcome, and tests require Clicked, so a button that cannot be pressed fails
    // right there and not in a later check.
    engine::UiSystem::PressResult press(const char* name) { return world.subsystem<engine::UiSystem>().press(name); }
    // Dereferences the lookup unchecked, so the scene must already contain the panel.
    SettingsPanelController& panel() { return *world.findObjectOfType<SettingsPanelController>(true); }

    static constexpr float kFrame = 1.f / 60;
    tuningtest::GlobalsGuard globals;
    tuningtest::TempDir dir;
    engine::World world;
};

}  // namespace

TEST_F(EscapeKeyTest, OnTheMainMenuItAsksAndASecondEscapeOrStayTakesItBack) {
    ASSERT_EQ(state(), GameStates::MAIN_MENU);
    ASSERT_FALSE(asking());
    escape();
    EXPECT_TRUE(asking());
    escape();
    EXPECT_FALSE(asking());

    // The question is opened again so that the Stay button is tested as a second way to close it.
    escape();
    ASSERT_TRUE(asking());
    ASSERT_EQ(press("QuitConfirmNoButton"), engine::UiSystem::PressResult::Clicked);
    EXPECT_FALSE(asking());
    EXPECT_FALSE(world.quitRequested());
    EXPECT_EQ(state(), GameStates::MAIN_MENU);
}

TEST_F(EscapeKeyTest, TapsWhileTheQuestionIsUpAnswerItAndNeverStartPlay) {
    escape();
    ASSERT_TRUE(asking());
    // On the main menu a plain release starts play, so this tap would switch the state to PLAYING
    // if the question let it through.
    tap({20, 20});  // on the dim layer around the question
    EXPECT_EQ(state(), GameStates::MAIN_MENU);
    EXPECT_TRUE(asking());
    ASSERT_EQ(press("QuitConfirmYesButton"), engine::UiSystem::PressResult::Clicked);
    EXPECT_TRUE(world.quitRequested());
}

// Walks down two levels and back up: the first Escape closes only the camera page and stays in
// SETTINGS, the second closes the panel and returns to PLAYING.
TEST_F(EscapeKeyTest, TheTuningPagesCloseDeepestFirstAndClosingThePanelSaves) {
    GameStateManager::Instance->ChangeState(GameStates::PLAYING);
    run(kFrame);
    escape();  // nothing open while playing: nothing happens
    EXPECT_EQ(state(), GameStates::PLAYING);
    EXPECT_FALSE(asking());

    ASSERT_EQ(press(content::kSettingsButtonName), engine::UiSystem::PressResult::Clicked);
    ASSERT_EQ(state(), GameStates::SETTINGS);
    panel().OnCameraSettingsButtonClicked();
    ASSERT_TRUE(panel().CameraSettingsPanel->activeInHierarchy());
    escape();
    EXPECT_FALSE(panel().CameraSettingsPanel->activeInHierarchy());
    EXPECT_TRUE(panel().SettingsPanel->activeInHierarchy());
    EXPECT_EQ(state(), GameStates::SETTINGS);

    // Changes the record while the panel is open, giving the save on closing something to prove.
    ASSERT_EQ(press(content::kAddMoneyButtonName), engine::UiSystem::PressResult::Clicked);
    escape();
    EXPECT_FALSE(panel().SettingsPanel->activeInHierarchy());
    EXPECT_EQ(state(), GameStates::PLAYING);
    // Reads the record back from storage, separately from the live GameData.
    const auto saved = VornGames::SaveLoadManager::DataManager().LoadData<GameData>(SaveLoadController::kFileName);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Player.Money, GlobalVariables::GameData->Player.Money);
    // Equality alone would also hold if the button had added nothing; this bound shows that the
    // added money reached the file.
    EXPECT_GE(saved->Player.Money, SettingsPanelController::kAddedMoney);
}
