/*
 * Checks which canvas each game state shows, what the level label says, and which haptics and
 * analytics events go out. ScreenScene builds a level world with the screens added, runs its first
 * frame and hands out results as plain strings and lists. A test changes the state or clicks a
 * bound button, then compares what is visible or recorded. Haptics are recorded from construction
 * on, so tests that count them clear the list first. That first frame also loads the global
 * record, so edits to the record come after the scene is built.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/analytics/Analytics.h"
#include "engine/analytics/MemoryAnalyticsSink.h"
#include "engine/platform/Haptics.h"
#include "game/data/ActionDispatcher.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "content/ui/DialogBuilder.h"
#include "game/data/GameDataJson.h"
#include "game/flow/ButtonBinding.h"
#include "game/flow/ConfirmDialog.h"
#include "game/flow/StageCompleteController.h"
#include "game/flow/StageFailController.h"
#include "game/flow/UIManager.h"
#include "game/services/EventManager.h"
#include "game/services/VibrationController.h"
#include "tests/game/flow/levels/LevelTestScene.h"

using leveltest::GlobalsGuard;
using leveltest::LevelScene;
using leveltest::LevelSceneOptions;

namespace {

// Appends the name of each haptic to a list kept by the test scene. The platform takes ownership
// of this object, so it holds only a reference, and the list has to outlive the platform.
class RecordingHaptics : public engine::HapticsBackend {
public:
    explicit RecordingHaptics(std::vector<std::string>& played) : played_(played) {}
    void play(engine::HapticType type) override { played_.emplace_back(engine::hapticTypeName(type)); }
    void vibrate() override { played_.emplace_back("vibrate"); }

private:
    std::vector<std::string>& played_;
};

// Object names and also the keys Build looks up: a name missing here would make operator[] yield a
// null canvas there. The order is the one in which visibleCanvases joins them.
const std::vector<std::string> kCanvases{"MainMenuCanvas", "GamePlayCanvas", "StageCompleteCanvas", "StageFailCanvas"};

// The restaurant's screen layer on top of the level scene: four canvases, the level label, the two
// vibration icons, the screens' buttons bound to their handlers, haptics and analytics to memory.
class ScreenScene {
public:
    // All members exist once the body runs, including buttons, which is declared last and which
    // Build fills through the addToScene hook. Creating the scene in the initialiser list could
    // run Build too early.
    explicit ScreenScene(int levelNumber = 1) {
        platform.setHaptics(std::make_unique<RecordingHaptics>(haptics));
        LevelSceneOptions options;
        options.platform = &platform;
        options.levelNumber = levelNumber;
        options.addToScene = [this](engine::World& w) { Build(w); };
        scene = std::make_unique<LevelScene>(options);
        auto& analytics = scene->world.subsystem<engine::Analytics>();
        // Cleared before the memory sink is added, so that sink alone receives the events, those
        // of the first frame included.
        analytics.recorder().clearSinks();
        memory = analytics.recorder().addSink(std::make_shared<engine::MemoryAnalyticsSink>());
        scene->step();  // first frame: the record is loaded, MAIN_MENU is requested
    }

    // Joins the canvases that find returns, a null being read as hidden. Two visible ones would
    // give, for instance, "MainMenuCanvas,GamePlayCanvas", so a match with a single name also
    // proves that the others are off.
    std::string visibleCanvases() const {
        std::string out;
        for (const std::string& name : kCanvases)
            if (scene->world.find(name)) out += (out.empty() ? "" : ",") + name;
        return out;
    }
    // The label hangs under Screens and not under a canvas, so it can still be found whichever
    // canvas is switched off.
    std::string label() const { return scene->world.find("LevelNumberText")->getComponent<engine::Text>()->text(); }
    bool shown(const std::string& name) const { return scene->world.find(name) != nullptr; }
    // Clicks the button directly, with no pointer involved. at() throws for a name Build did not
    // register, so a misspelt button cannot pass unnoticed.
    void click(const std::string& button) { buttons.at(button)->click(); }
    void changeState(GameStates s) { GameStateManager::Instance->ChangeState(s); }
    // One line per event in the order client, kind, name, for example "design-events progression
    // Level 3".
    std::vector<std::string> sent() const {
        std::vector<std::string> out;
        for (const auto& e : memory->events()) out.push_back(e.client + " " + e.kind() + " " + e.event);
        return out;
    }

    // Member order matters, as destruction runs in reverse: the scene goes before the platform it
    // points to, the platform before the haptics list its backend writes to, and the guard last of
    // all.
    GlobalsGuard guard;
    std::vector<std::string> haptics;
    engine::HeadlessPlatform platform;
    std::unique_ptr<LevelScene> scene;
    std::shared_ptr<engine::MemoryAnalyticsSink> memory;
    std::map<std::string, engine::Button*> buttons;

private:
    void Build(engine::World& w) {
        w.createObject("VibrationController").addComponent<VibrationController>();
        w.createObject("EventManager").addComponent<EventManager>();
        engine::SceneObject& screens = w.createObject("Screens");
        UIManager& ui = screens.addComponent<UIManager>();
        std::map<std::string, engine::SceneObject*> canvases;
        for (const std::string& name : kCanvases) canvases[name] = &w.createObject(name, &screens.transform());
        ui.MainMenuCanvas = canvases["MainMenuCanvas"];
        ui.GamePlayCanvas = canvases["GamePlayCanvas"];
        ui.StageCompleteCanvas = canvases["StageCompleteCanvas"];
        ui.StageFailCanvas = canvases["StageFailCanvas"];
        ui.LevelNumberText = &w.createObject("LevelNumberText", &screens.transform()).addComponent<engine::Text>();
        engine::Transform& gameplay = canvases["GamePlayCanvas"]->transform();
        // Both icons are children of the gameplay canvas, so the tests enter PLAYING before they
        // look for them.
        ui.HapticOnImageGO = &w.createObject("HapticOn", &gameplay);
        ui.HapticOffImageGO = &w.createObject("HapticOff", &gameplay);

        auto button = [&](const std::string& name, engine::Transform& parent) -> engine::Button& {
            engine::Button& b = w.createObject(name, &parent).addComponent<engine::Button>();
            buttons[name] = &b;
            return b;
        };
        BindButton(button("ReloadButton", gameplay), ui, &UIManager::OnReloadButtonClicked);
        BindButton(button("HapticButton", gameplay), ui, &UIManager::OnHapticButtonClicked);
        BindButton(button("WinButton", gameplay), ui, &UIManager::OnWinButtonClicked);
        BindButton(button("FailButton", gameplay), ui, &UIManager::OnFailButtonClicked);
        engine::SceneObject& complete = *canvases["StageCompleteCanvas"];
        auto& next = complete.addComponent<StageCompleteController>();
        BindButton(button("NextButton", complete.transform()), next,
                   &StageCompleteController::OnLevelCompleteNextButtonClicked);
        engine::SceneObject& fail = *canvases["StageFailCanvas"];
        auto& retry = fail.addComponent<StageFailController>();
        BindButton(button("RetryButton", fail.transform()), retry, &StageFailController::OnLevelFailRetryButtonClicked);
    }
};

}  // namespace

TEST(UIManagerTest, EachScreenStateShowsExactlyItsCanvas) {
    ScreenScene screens;
    EXPECT_EQ(screens.visibleCanvases(), "MainMenuCanvas");
    EXPECT_EQ(screens.label(), "Level 1");
    struct Step {
        GameStates state;
        std::string visible;
    };
    // The steps share one scene, so their order matters. PAUSE, FINAL_MOMENTUM and SETTINGS keep
    // the canvas that is already up: SETTINGS is expected to show StageFailCanvas after LEVEL_FAIL
    // but GamePlayCanvas after PLAYING.
    const std::vector<Step> steps{
        {GameStates::PLAYING, "GamePlayCanvas"},
        {GameStates::PAUSE, "GamePlayCanvas"},
        {GameStates::LEVEL_COMPLETE, "StageCompleteCanvas"},
        {GameStates::FINAL_MOMENTUM, "StageCompleteCanvas"},
        {GameStates::LEVEL_FAIL, "StageFailCanvas"},
        {GameStates::SETTINGS, "StageFailCanvas"},
        {GameStates::MAIN_MENU, "MainMenuCanvas"},
        {GameStates::PLAYING, "GamePlayCanvas"},
        {GameStates::SETTINGS, "GamePlayCanvas"},
        {GameStates::LEVEL_FAIL, "StageFailCanvas"},
        {GameStates::LEVEL_COMPLETE, "StageCompleteCanvas"},
        {GameStates::MAIN_MENU, "MainMenuCanvas"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(ToString(s.state));
        screens.changeState(s.state);
        EXPECT_EQ(screens.visibleCanvases(), s.visible);
    }
}

TEST(UIManagerTest, EveryEntryIntoPlayBuzzesAndSendsAStartEvent) {
    ScreenScene screens(3);
    // Drops whatever startup played. The events are not cleared, so the comparison below also
    // shows that reaching the main menu sends none.
    screens.haptics.clear();
    screens.changeState(GameStates::PLAYING);
    // Requested while already in PLAYING: the repeat has to count as a new entry and not be
    // dropped as no change.
    screens.changeState(GameStates::PLAYING);
    EXPECT_EQ(screens.haptics, (std::vector<std::string>{"SoftImpact", "SoftImpact"}));
    const std::vector<std::string> start{"design-events progression Level 3", "remote-config progression Level 3"};
    // Two entries with two clients each make four lines. The range comes from the separate start
    // vector, because inserting a vector's own range into itself is undefined.
    std::vector<std::string> twice = start;
    twice.insert(twice.end(), start.begin(), start.end());
    EXPECT_EQ(screens.sent(), twice);
    EXPECT_TRUE(screens.shown("HapticOn"));
    EXPECT_FALSE(screens.shown("HapticOff"));
}

TEST(UIManagerTest, EndScreensPlayTheirHapticAndEvent) {
    struct EndCase {
        GameStates state;
        std::string haptic;
        std::string designStatus;
    };
    for (const EndCase& c : {EndCase{GameStates::LEVEL_COMPLETE, "Success", "complete"},
                             EndCase{GameStates::LEVEL_FAIL, "Failure", "fail"}}) {
        SCOPED_TRACE(ToString(c.state));
        // A new scene for each case keeps one end state's haptics and events out of the other's
        // counts.
        ScreenScene screens(2);
        screens.haptics.clear();
        screens.changeState(c.state);
        EXPECT_EQ(screens.haptics, std::vector<std::string>{c.haptic});
        // Ends the test on a wrong count, because the indexing below does no bounds check.
        ASSERT_EQ(screens.memory->events().size(), 2u);
        EXPECT_EQ(screens.memory->events()[0].event, "Level 2");
        EXPECT_EQ(screens.memory->events()[0].fields.value("status", ""), c.designStatus);
    }
}

TEST(UIManagerTest, WithVibrationOffPlayShowsTheOffIconPlaysNothingAndStillReports) {
    ScreenScene screens;
    GlobalVariables::GameData->Settings.Vibration = false;
    screens.haptics.clear();
    screens.changeState(GameStates::PLAYING);
    EXPECT_TRUE(screens.haptics.empty());
    EXPECT_TRUE(screens.shown("HapticOff"));
    EXPECT_FALSE(screens.shown("HapticOn"));
    EXPECT_EQ(screens.sent().size(), 2u);
}

TEST(UIManagerTest, TheLabelShowsTheLevelManagersNumberNotTheRecords) {
    ScreenScene screens(2);
    // The record says 9 while the level manager still holds 2, so the label and the event name
    // reveal which of the two was read.
    GlobalVariables::GameData->LevelNumber = 9;
    screens.changeState(GameStates::PLAYING);
    EXPECT_EQ(screens.label(), "Level 2");
    EXPECT_EQ(screens.memory->events().at(0).event, "Level 2");
    // A state that keeps the canvases still rewrites the label.
    LevelManager::Instance->_levelNumber = 7;
    screens.changeState(GameStates::SETTINGS);
    EXPECT_EQ(screens.label(), "Level 7");
    EXPECT_EQ(screens.visibleCanvases(), "GamePlayCanvas");
}

TEST(UIManagerTest, TheHapticButtonFlipsTheSettingAndItsIcons) {
    ScreenScene screens;
    screens.changeState(GameStates::PLAYING);
    ASSERT_TRUE(GlobalVariables::GameData->Settings.Vibration);
    // Vibration starts on, as asserted above, so the first click turns it off, and the third shows
    // the flip still works after a full round. No step lies between click and checks, so the icons
    // have to change within the click.
    const std::vector<bool> expected{false, true, false};
    for (bool on : expected) {
        SCOPED_TRACE(on ? "switched on" : "switched off");
        screens.click("HapticButton");
        EXPECT_EQ(GlobalVariables::GameData->Settings.Vibration, on);
        EXPECT_EQ(screens.shown("HapticOn"), on);
        EXPECT_EQ(screens.shown("HapticOff"), !on);
    }
}

// The icons follow the setting however it changes (here the settings page's switch, through its action).
TEST(UIManagerTest, TheHapticIconsFollowTheSettingFromTheNextFrame) {
    ScreenScene screens;
    screens.changeState(GameStates::PLAYING);
    ASSERT_TRUE(ActionDispatcher::Of(screens.scene->world).Execute("toggle-vibration", {"off"}).ok());
    // Unlike the HUD button's click, the action is given one frame before the icons are checked.
    screens.scene->step();
    EXPECT_TRUE(screens.shown("HapticOff"));
    EXPECT_FALSE(screens.shown("HapticOn"));
    ASSERT_TRUE(ActionDispatcher::Of(screens.scene->world).Execute("toggle-vibration", {"on"}).ok());
    screens.scene->step();
    EXPECT_TRUE(screens.shown("HapticOn"));
    EXPECT_FALSE(screens.shown("HapticOff"));
}

TEST(UIManagerTest, WinAndFailButtonsRequestTheEndStates) {
    ScreenScene screens;
    screens.changeState(GameStates::PLAYING);
    screens.click("WinButton");
    EXPECT_EQ(screens.scene->state(), GameStates::LEVEL_COMPLETE);
    EXPECT_EQ(screens.visibleCanvases(), "StageCompleteCanvas");
    screens.changeState(GameStates::PLAYING);
    screens.click("FailButton");
    EXPECT_EQ(screens.scene->state(), GameStates::LEVEL_FAIL);
    EXPECT_EQ(screens.visibleCanvases(), "StageFailCanvas");
}

TEST(UIManagerTest, TheFailScreensRetryRetriesTheRunAtOnce) {
    ScreenScene screens;
    screens.changeState(GameStates::LEVEL_FAIL);
    GlobalVariables::GameData->Player.Money = 300;
    GlobalVariables::GameData->waiterCount = 2;
    screens.click("RetryButton");
    EXPECT_EQ(GlobalVariables::GameData->Player.Money, 0);
    EXPECT_EQ(GlobalVariables::GameData->waiterCount, 0);
    // The record is wiped by the click itself, but the load of scene 1 is only queued. The next
    // step carries it out, taking the scenes built from 1 to 2.
    EXPECT_EQ(screens.scene->world.pendingSceneLoad(), 1);
    screens.scene->step();
    EXPECT_EQ(screens.scene->scenesBuilt(), 2);
}

// The HUD's retry is one tap away from a thumb: it asks, Cancel keeps the run as it was, and only Confirm
// wipes it.
TEST(UIManagerTest, TheHudsRetryAsksAndOnlyConfirmWipesTheRun) {
    // The builder is static and outlives the scene, so it is set before the scene exists and
    // returned to null at the end.
    ConfirmDialog::Builder = content::BuildConfirmDialog;
    ScreenScene screens;
    screens.changeState(GameStates::PLAYING);
    // This refers to the live record, while before is a full copy. The last checks read through
    // the reference, so the reset has to write into this same object.
    GameData& record = *GlobalVariables::GameData;
    record.Player.Money = 300;
    record.currKitchenLevel = 2;
    const GameData before = record;
    // The dialog's buttons are not in the buttons map, so they are looked up in the world and have
    // to be active. A failing ASSERT leaves only this lambda; the test body carries on after it.
    auto press = [&](const char* name) {
        engine::SceneObject* o = screens.scene->world.find(name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_TRUE(o->activeInHierarchy()) << name;
        o->getComponent<engine::Button>()->click();
    };
    screens.click("ReloadButton");
    ConfirmDialog* dialog = ConfirmDialog::Find(screens.scene->world);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->OpenQuestion(), "Start this level again?");
    EXPECT_EQ(dialog->DetailText->text(), "Your restaurant and money will be reset.");
    EXPECT_EQ(ToJson(record), ToJson(before)) << "asking changes nothing";
    EXPECT_EQ(screens.scene->world.pendingSceneLoad(), -1);

    press("ConfirmCancelButton");
    EXPECT_FALSE(dialog->IsOpen());
    // A frame passes before the comparison, so a reset that was merely delayed would show up as
    // well.
    screens.scene->step();
    EXPECT_EQ(ToJson(record), ToJson(before)) << "Cancel keeps money and upgrades";
    EXPECT_EQ(screens.scene->world.pendingSceneLoad(), -1);

    // The second question is checked through the dialog pointer from the first, so closing must
    // not destroy the dialog.
    screens.click("ReloadButton");
    press("ConfirmYesButton");
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(record.Player.Money, 0);
    EXPECT_EQ(record.currKitchenLevel, 0);
    EXPECT_EQ(screens.scene->world.pendingSceneLoad(), 1);
    ConfirmDialog::Builder = nullptr;
}
