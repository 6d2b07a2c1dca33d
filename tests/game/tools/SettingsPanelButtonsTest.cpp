// The tuning panel's buttons: opening and closing, the two pages, the save points and scene loads, and
// the add-money button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "game/data/saveload/DataManager.h"
#include "tests/game/tools/TuningTestScene.h"

using namespace tuningtest;

namespace {

// Asks the data manager for the record afresh on each call, so a test checks what was saved and
// not the live scene.record(). The result can be null, which is why callers assert on it before
// they dereference it.
std::shared_ptr<GameData> SavedRecord() {
    return VornGames::SaveLoadManager::DataManager().LoadData<GameData>(SaveLoadController::kFileName);
}

// The tests fill this by position, so the order of the flags matters: {false, false, false, true}
// means that only the gameplay object shows.
struct Visible {
    bool settings, camera, control, gameplay;
};

Visible Pages(TuningScene& scene) {
    const SettingsPanelController& p = scene.panel();
    return {p.SettingsPanel->activeSelf(), p.CameraSettingsPanel->activeSelf(), p.ControlSettingsPanel->activeSelf(),
            scene.gameplay().activeSelf()};
}

// Compares flag by flag and without stopping, so a failure names the wrong page and the other
// three are still checked.
void ExpectPages(TuningScene& scene, Visible want) {
    const Visible got = Pages(scene);
    EXPECT_EQ(got.settings, want.settings);
    EXPECT_EQ(got.camera, want.camera);
    EXPECT_EQ(got.control, want.control);
    EXPECT_EQ(got.gameplay, want.gameplay);
}

// Playing, with the panel's economy seeded.
void StartPlaying(TuningScene& scene) {
    // Settling comes first because the economy is seeded a short delay after the scene opens; a
    // test that moved a slider earlier could have its value overwritten by the seeding. The last
    // step gives the state change a frame to take effect.
    scene.settle();
    scene.changeState(GameStates::PLAYING);
    scene.step();
}

}  // namespace

TEST(SettingsPanelButtons, ThePanelIsHiddenUntilTheSettingsButtonOpensIt) {
    TuningScene scene;
    StartPlaying(scene);
    ExpectPages(scene, {false, false, false, true});

    scene.press(content::kSettingsButtonName);
    ExpectPages(scene, {true, false, false, false});
    EXPECT_EQ(scene.state(), GameStates::SETTINGS);
}

TEST(SettingsPanelButtons, PageButtonsShowOnePageAtATime) {
    struct Step {
        const char* button;
        Visible after;
        GameStates state;
    };
    // The rows form one walk: each button is pressed in the state the row before it left, so they
    // can't be reordered. The state stays SETTINGS across both inner pages and returns to PLAYING
    // only when the settings page itself closes.
    const std::vector<Step> steps = {
        {content::kSettingsButtonName, {true, false, false, false}, GameStates::SETTINGS},
        {content::kCameraPageButtonName, {false, true, false, false}, GameStates::SETTINGS},
        {content::kCameraPageCloseButtonName, {true, false, false, false}, GameStates::SETTINGS},
        {content::kControlPageButtonName, {false, false, true, false}, GameStates::SETTINGS},
        {content::kControlPageCloseButtonName, {true, false, false, false}, GameStates::SETTINGS},
        {content::kSettingsCloseButtonName, {false, false, false, true}, GameStates::PLAYING},
    };
    TuningScene scene;
    StartPlaying(scene);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        scene.press(s.button);
        ExpectPages(scene, s.after);
        EXPECT_EQ(scene.state(), s.state);
    }
}

TEST(SettingsPanelButtons, ClosingWithoutALevelEditReturnsToPlayingAndSaves) {
    TuningScene scene;
    StartPlaying(scene);
    scene.press(content::kSettingsButtonName);
    // Slider names count from 1 and the list from 0, so sellPriceSlider2 is checked below as
    // sellPrice[1].
    scene.slider("sellPriceSlider2").setValue(77);

    scene.press(content::kSettingsCloseButtonName);

    EXPECT_EQ(scene.state(), GameStates::PLAYING);
    // -1 stands for no load requested; 0 would be the boot scene.
    EXPECT_EQ(scene.world.pendingSceneLoad(), -1);
    ASSERT_NE(SavedRecord(), nullptr);
    EXPECT_EQ(SavedRecord()->Settings.sellPrice[1], 77.f);
    EXPECT_FALSE(scene.panel().ReloadTheScene);
}

TEST(SettingsPanelButtons, ClosingAfterALevelEditSavesAndRestartsFromTheBootScene) {
    // Both rounds expect the same results, so the restart must not depend on a level manager. The
    // scene is built inside the loop, which keeps one round's edits out of the next.
    for (const bool withLevelManager : {true, false}) {
        SCOPED_TRACE(withLevelManager ? "with a level manager" : "without a level manager");
        TuningSceneOptions options;
        options.levelManager = withLevelManager;
        TuningScene scene(std::move(options));
        StartPlaying(scene);
        scene.press(content::kSettingsButtonName);
        scene.slider("sellPriceSlider2").setValue(66);
        scene.findAny(content::kLevelNumberFieldName)->getComponent<engine::InputField>()->setText("3");
        // Checked before the close button is pressed, because closing clears the flag again.
        ASSERT_TRUE(scene.panel().ReloadTheScene);

        scene.press(content::kSettingsCloseButtonName);

        EXPECT_FALSE(scene.panel().ReloadTheScene);
        EXPECT_EQ(scene.state(), GameStates::SETTINGS);  // not set to PLAYING by the panel
        // The load is only requested here; the step below carries it out.
        EXPECT_EQ(scene.world.pendingSceneLoad(), 0);
        ASSERT_NE(SavedRecord(), nullptr);
        EXPECT_EQ(SavedRecord()->Settings.sellPrice[1], 66.f);
        EXPECT_EQ(GlobalVariables::StartingLevelFromSettingsPanel, 3);
        const auto loads = scene.world.sceneLoadCount();
        scene.step();
        EXPECT_EQ(scene.world.sceneLoadCount(), loads + 1);
        EXPECT_EQ(scene.world.activeScene().buildIndex(), 0);
    }
}

TEST(SettingsPanelButtons, AMistypedLevelNumberDoesNotRestartTheApp) {
    TuningScene scene;
    StartPlaying(scene);
    scene.press(content::kSettingsButtonName);
    auto* field = scene.findAny(content::kLevelNumberFieldName)->getComponent<engine::InputField>();
    // A zero, a lone sign, an empty text and a number with a trailing letter, all typed into the
    // same field in turn; none may mark the level as edited.
    for (const char* text : {"0", "-", "", "1x"}) field->setText(text);
    EXPECT_FALSE(scene.panel().ReloadTheScene);

    scene.press(content::kSettingsCloseButtonName);
    EXPECT_EQ(scene.state(), GameStates::PLAYING);
    EXPECT_EQ(scene.world.pendingSceneLoad(), -1);
}

TEST(SettingsPanelButtons, TheAddMoneyButtonAddsExactlyOneHundredThousandEachPress) {
    TuningScene scene;
    StartPlaying(scene);
    scene.press(content::kSettingsButtonName);
    // The starting amount is read, not assumed: three presses must end at start + 300000, in the
    // manager and in the record alike.
    const int32_t start = MoneyManager::instance->moneyAmount;
    for (int press = 1; press <= 3; ++press) {
        scene.press(content::kAddMoneyButtonName);
        EXPECT_EQ(MoneyManager::instance->moneyAmount, start + press * 100000);
        EXPECT_EQ(scene.record().Player.Money, start + press * 100000);
    }
}

TEST(SettingsPanelButtons, ResetReplacesTheRecordClearsPreferencesAndOpensTheBootScene) {
    TuningScene scene;
    StartPlaying(scene);
    GameData& old = scene.record();
    old.Settings.FreeCameraPositionOffset = {1, 2, 3};
    old.Settings.FreeCameraAngles = {10, 20, 30};
    old.Player.Money = 5000;
    old.currChefAmount = 4;
    scene.world.preferences().setInt("shotIndex", 4);
    // Holding the old record keeps it alive, so the reference above stays valid and the new record
    // can't reuse its address, which would defeat the pointer comparison below.
    const std::shared_ptr<GameData> before = GlobalVariables::GameData;

    scene.press(content::kSettingsButtonName);
    scene.press(content::kResetGameButtonName);

    ASSERT_NE(GlobalVariables::GameData, before);
    const GameData& d = scene.record();
    // A default-built record supplies the expected chef count, so this check follows the default
    // if it changes.
    const GameData fresh;
    EXPECT_FALSE(d.isInitialized);  // seeded again on the next start
    EXPECT_EQ(d.Player.Money, 0);
    EXPECT_EQ(d.currChefAmount, fresh.currChefAmount);
    // Zero, not the authored value, because the new record has not been seeded yet.
    EXPECT_EQ(d.Settings.secIntervalBetweenSpawns, 0.f);
    // The camera values are back at their defaults, on the record and on the camera page once shown.
    EXPECT_EQ(d.Settings.FreeCameraPositionOffset.X, 0.f);
    EXPECT_EQ(d.Settings.FreeCameraPositionOffset.Y, 22.f);
    EXPECT_EQ(d.Settings.FreeCameraPositionOffset.Z, -14.f);
    EXPECT_EQ(d.Settings.FreeCameraAngles.X, 55.f);
    EXPECT_FALSE(scene.world.preferences().hasKey("shotIndex"));
    ASSERT_NE(SavedRecord(), nullptr);
    EXPECT_FALSE(SavedRecord()->isInitialized);
    EXPECT_EQ(SavedRecord()->Player.Money, 0);
    ExpectPages(scene, {false, false, false, false});
    // The handler is called directly, since the reset left every page hidden; showing the camera
    // page is what brings the new record's values to its sliders.
    scene.panel().OnCameraSettingsButtonClicked();
    EXPECT_EQ(scene.slider("CameraPosY").value(), 22.f);
    EXPECT_EQ(scene.slider("CameraRotX").value(), 55.f);
    EXPECT_EQ(scene.world.pendingSceneLoad(), 0);
}
