// The player's settings screen in the real restaurant scene: each control changes what it says where it
// lives and the change survives the game starting again; the reset of all progress asks, names what is
// lost and keeps the settings; quality changes the tier at once; the keyboard works every control; the UI
// scale scales every control and keeps it on the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/data/PlayerSettings.h"
#include "game/flow/ConfirmDialog.h"
#include "game/flow/PlayerSettingsScreen.h"
#include "tests/game/economy/RestaurantHudWorld.h"

namespace {

using engine::UiSystem;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class PlayerSettingsScreenTest : public hudtest::RestaurantHudTest {
protected:
    void Open() {
        ASSERT_EQ(Press("PlayerSettingsButton"), UiSystem::PressResult::Clicked);
        Step();
        ASSERT_TRUE(PlayerSettingsScreen::IsOpenIn(*world));
    }
    PlayerSettingsScreen& Screen() { return *PlayerSettingsScreen::Find(*world); }
    PlayerSettings& Settings() { return PlayerSettings::Of(*world); }
    template <class T>
    T& Named(const std::string& name) {
        engine::SceneObject* o = world->find(name);
        if (!o) throw std::runtime_error("no object " + name);
        T* c = o->getComponent<T>();
        if (!c) throw std::runtime_error(name + " lacks the component");
        return *c;
    }
    engine::Toggle& ToggleNamed(const std::string& name) { return Named<engine::Toggle>(name); }
    engine::Slider& SliderNamed(const std::string& name) { return Named<engine::Slider>(name); }
    void Key(engine::KeyCode key) {
        auto& input = world->subsystem<engine::Input>();
        input.queueKey(key, true);
        Step();
        input.queueKey(key, false);
        Step();
    }
    // Past the settings store's write interval, so what changed is in the file.
    void Settle() { Step(static_cast<int>(PlayerSettings::kWriteInterval / hudtest::kFrame) + 2); }
    std::string SettingsFile() const { return folder.file(PlayerSettings::kFileName); }
};

}  // namespace

TEST_F(PlayerSettingsScreenTest, EachControlChangesWhatItSaysAndTheGameStartsWithIt) {
    Open();
    ASSERT_TRUE(record().Settings.Sounds);
    ASSERT_TRUE(record().Settings.Vibration);
    EXPECT_EQ(Press("SoundToggle"), UiSystem::PressResult::Clicked);
    EXPECT_EQ(Press("MusicToggle"), UiSystem::PressResult::Clicked);
    EXPECT_EQ(Press("VibrationToggle"), UiSystem::PressResult::Clicked);
    EXPECT_EQ(Press("ColourBlindToggle"), UiSystem::PressResult::Clicked);
    SliderNamed("EffectVolumeSlider").setValue(30);
    SliderNamed("MusicVolumeSlider").setValue(65);
    EXPECT_EQ(Press("QualityButton2"), UiSystem::PressResult::Clicked);
    EXPECT_EQ(Press("UiScaleButton3"), UiSystem::PressResult::Clicked);
    Step();

    EXPECT_FALSE(record().Settings.Sounds);
    EXPECT_FALSE(record().Settings.Vibration);
    EXPECT_FALSE(Settings().MusicOn);
    EXPECT_TRUE(Settings().ColourBlindPalette);
    EXPECT_FLOAT_EQ(Settings().EffectVolume, 0.3f);
    EXPECT_FLOAT_EQ(Settings().MusicVolume, 0.65f);
    EXPECT_EQ(Settings().Quality, 1);
    EXPECT_FLOAT_EQ(Settings().UiScale, 1.5f);
    EXPECT_FLOAT_EQ(world->subsystem<UiSystem>().userScale(), 1.5f) << "every canvas scales from the next frame";
    EXPECT_EQ(Label("EffectVolumeSliderValue"), "30%");
    // The vibration row's icons, which the HUD's toggle used to carry, follow the setting.
    EXPECT_FALSE(Screen().VibrationOnIcon->activeSelf());
    EXPECT_TRUE(Screen().VibrationOffIcon->activeSelf());

    Settle();
    const nlohmann::json file = nlohmann::json::parse(ReadFile(SettingsFile()));
    EXPECT_EQ(file["musicOn"], false);
    EXPECT_EQ(file["colourBlindPalette"], true);
    EXPECT_EQ(file["quality"], 1);
    EXPECT_DOUBLE_EQ(file["uiScale"].get<double>(), 1.5);

    // The record goes with the app's quit; a new start shows every value where it lives.
    world->sendApplicationQuit();
    OpenWorld();
    Open();
    EXPECT_FALSE(ToggleNamed("SoundToggle").isOn());
    EXPECT_FALSE(ToggleNamed("MusicToggle").isOn());
    EXPECT_FALSE(ToggleNamed("VibrationToggle").isOn());
    EXPECT_TRUE(ToggleNamed("ColourBlindToggle").isOn());
    EXPECT_FLOAT_EQ(SliderNamed("EffectVolumeSlider").value(), 30);
    EXPECT_FLOAT_EQ(SliderNamed("MusicVolumeSlider").value(), 65);
    EXPECT_FLOAT_EQ(world->subsystem<UiSystem>().userScale(), 1.5f);
    EXPECT_EQ(world->subsystem<engine::QualitySettings>().qualityLevel(), 1) << "the tier of the setting";
}

TEST_F(PlayerSettingsScreenTest, QualityChangesTheTierAndRenderScaleAtOnce) {
    Open();
    engine::QualitySettings& quality = world->subsystem<engine::QualitySettings>();
    struct Choice {
        const char* button;
        int level;
        float renderScale;
        int frameRate;
    };
    for (const Choice& c : {Choice{"QualityButton1", 0, 0.5f, 30}, Choice{"QualityButton4", 3, 1.0f, 60},
                            Choice{"QualityButton3", 2, 0.8f, 30}}) {
        SCOPED_TRACE(c.button);
        ASSERT_EQ(Press(c.button), UiSystem::PressResult::Clicked);
        // The same frame: no restart, no wait.
        EXPECT_EQ(quality.qualityLevel(), c.level);
        EXPECT_FLOAT_EQ(quality.currentPipeline().renderScale, c.renderScale);
        EXPECT_EQ(quality.targetFrameRate(), c.frameRate);
    }
}

TEST_F(PlayerSettingsScreenTest, ResetOfAllProgressAsksNamesWhatIsLostAndKeepsTheSettings) {
    Open();
    EXPECT_EQ(Press("MusicToggle"), UiSystem::PressResult::Clicked);
    EXPECT_EQ(Press("UiScaleButton0"), UiSystem::PressResult::Clicked);
    EXPECT_EQ(Press("SoundToggle"), UiSystem::PressResult::Clicked);
    record().currKitchenLevel = 3;
    Settle();
    const std::string kept = ReadFile(SettingsFile());
    ASSERT_FALSE(kept.empty());

    EXPECT_EQ(Press("ResetProgressButton"), UiSystem::PressResult::Clicked);
    Step();
    ConfirmDialog* dialog = ConfirmDialog::Find(*world);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->OpenQuestion(), "Reset all progress?");
    for (const char* lost : {"restaurant", "money", "upgrades", "level", "tutorial"})
        EXPECT_NE(dialog->DetailText->text().find(lost), std::string::npos) << lost;
    EXPECT_EQ(Press("ConfirmCancelButton"), UiSystem::PressResult::Clicked);
    Step();
    EXPECT_EQ(record().currKitchenLevel, 3) << "Cancel resets nothing";
    EXPECT_EQ(world->pendingSceneLoad(), -1);

    EXPECT_EQ(Press("ResetProgressButton"), UiSystem::PressResult::Clicked);
    Step();
    EXPECT_EQ(Press("ConfirmYesButton"), UiSystem::PressResult::Clicked);
    EXPECT_EQ(record().currKitchenLevel, 0);
    EXPECT_TRUE(record().Settings.Sounds) << "sound comes back on, as a fresh record has it";
    Step(40);
    EXPECT_EQ(ReadFile(SettingsFile()), kept) << "settings.json is the player's, not the run's";
    EXPECT_FALSE(Settings().MusicOn);
    EXPECT_FLOAT_EQ(Settings().UiScale, 0.75f);
}

TEST_F(PlayerSettingsScreenTest, TheKeyboardWorksEveryKindOfControl) {
    Open();
    UiSystem& ui = world->subsystem<UiSystem>();
    // The screen opens with the keys on its first control; the first key only shows the ring.
    EXPECT_EQ(ui.keyboardFocus(), Screen().SoundToggle.get());
    Key(engine::KeyCode::Tab);
    EXPECT_TRUE(ui.keyboardFocusVisible());
    EXPECT_EQ(ui.keyboardFocus(), Screen().SoundToggle.get());
    Key(engine::KeyCode::Return);
    EXPECT_FALSE(record().Settings.Sounds) << "Return flips the focused switch";
    Key(engine::KeyCode::Tab);
    EXPECT_EQ(ui.keyboardFocus(), Screen().MusicToggle.get());
    Key(engine::KeyCode::DownArrow);
    EXPECT_EQ(ui.keyboardFocus(), Screen().EffectVolumeSlider.get());
    Key(engine::KeyCode::LeftArrow);
    Key(engine::KeyCode::LeftArrow);
    EXPECT_FLOAT_EQ(Settings().EffectVolume, 0.8f) << "a tenth of the range a press";
    Key(engine::KeyCode::UpArrow);
    EXPECT_EQ(ui.keyboardFocus(), Screen().MusicToggle.get());
    Key(engine::KeyCode::LeftArrow);
    EXPECT_FALSE(Settings().MusicOn) << "Left switches a switch off";
    // Further down, a row of choices: Right moves along it and Return chooses.
    while (ui.keyboardFocus() != Screen().QualityButtons.front().get()) Key(engine::KeyCode::Tab);
    Key(engine::KeyCode::RightArrow);
    EXPECT_EQ(ui.keyboardFocus(), Screen().QualityButtons[1].get());
    Key(engine::KeyCode::Return);
    EXPECT_EQ(Settings().Quality, 0);
    // Escape closes the screen; the keys give the screen's focus up.
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(PlayerSettingsScreen::IsOpenIn(*world));
    EXPECT_EQ(ui.navigation(), nullptr);
}

TEST_F(PlayerSettingsScreenTest, EscapeAnswersTheQuestionBeforeItClosesTheScreen) {
    Open();
    EXPECT_EQ(Press("ResetProgressButton"), UiSystem::PressResult::Clicked);
    Step();
    UiSystem& ui = world->subsystem<UiSystem>();
    ConfirmDialog& dialog = *ConfirmDialog::Find(*world);
    EXPECT_EQ(ui.keyboardFocus(), dialog.CancelButton.get()) << "Cancel is the default";
    Key(engine::KeyCode::Return);
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_TRUE(PlayerSettingsScreen::IsOpenIn(*world));
    EXPECT_EQ(world->pendingSceneLoad(), -1);

    EXPECT_EQ(Press("ResetProgressButton"), UiSystem::PressResult::Clicked);
    Step();
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_TRUE(PlayerSettingsScreen::IsOpenIn(*world)) << "one Escape, one layer";
    EXPECT_EQ(world->pendingSceneLoad(), -1);
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(PlayerSettingsScreen::IsOpenIn(*world));
}

TEST_F(PlayerSettingsScreenTest, TheSettingsButtonOnTheMainMenuOpensTheScreenWithoutStartingPlay) {
    GameStateManager::Instance->ChangeState(GameStates::MAIN_MENU);
    Step(30);
    // A real tap on the button, as a finger gives it.
    auto& input = world->subsystem<engine::Input>();
    const engine::Vec2 screen = world->subsystem<UiSystem>().screenSize();
    const engine::Vec2 at = engine::RectTransform::screenRectOf(*world->find("PlayerSettingsButton"), screen).center();
    input.queuePointerDown(at);
    Step();
    input.queuePointerUp(at);
    Step(2);
    EXPECT_TRUE(PlayerSettingsScreen::IsOpenIn(*world));
    EXPECT_TRUE(GameStateManager::Instance->CheckGameState(GameStates::MAIN_MENU)) << "the tap was the button's";
    // A tap on the screen itself is not the menu's either.
    const engine::Vec2 middle = screen * 0.5f;
    input.queuePointerDown(middle);
    Step();
    input.queuePointerUp(middle);
    Step(2);
    EXPECT_TRUE(GameStateManager::Instance->CheckGameState(GameStates::MAIN_MENU));
}

// Every control of the screen (switches, sliders, the rows of choices, the reset and the close button) is
// at least 192 reference pixels high, and 144 at the smallest UI scale, on a phone and in a landscape
// window, and so are the two answers of the reset's question; none reaches past the screen's sides.
TEST_F(PlayerSettingsScreenTest, EveryControlIsTallEnoughForAFingerAtEveryUiScale) {
    struct Case {
        engine::Vec2 screen;
        float uiScale;
        float leastHeight;  // reference pixels
    };
    for (const Case& c : {Case{{1080, 1920}, 1.0f, 192}, Case{{1080, 1920}, 0.75f, 144}, Case{{1080, 2340}, 0.75f, 144},
                          Case{{1920, 1080}, 0.75f, 144}, Case{{1920, 1080}, 1.5f, 288}}) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " at " << c.uiScale);
        world->screen().setSize(c.screen);
        Settings().UiScale = c.uiScale;
        Settings().MarkChanged();
        Step(3);
        if (!PlayerSettingsScreen::IsOpenIn(*world)) Open();
        Step();
        UiSystem& ui = world->subsystem<UiSystem>();
        ASSERT_FLOAT_EQ(ui.userScale(), c.uiScale);
        const engine::Vec2 screen = ui.screenSize();
        int controls = 0;
        for (engine::Component* w : ui.activeWidgets()) {
            if (!dynamic_cast<engine::Selectable*>(w)) continue;
            if (!w->sceneObject().transform().isChildOf(Screen().Panel->transform())) continue;
            engine::Canvas* canvas = w->sceneObject().getComponentInParent<engine::Canvas>()->rootCanvas();
            const float pixelsPerReference = canvas->scaleFactorFor(screen) / c.uiScale;
            const engine::Rect r = engine::RectTransform::screenRectOf(w->sceneObject(), screen);
            EXPECT_GE(r.height / pixelsPerReference, c.leastHeight - 0.5f) << w->sceneObject().name();
            EXPECT_GE(r.x, -0.5f) << w->sceneObject().name();
            EXPECT_LE(r.xMax(), screen.x + 0.5f) << w->sceneObject().name();
            ++controls;
        }
        // Sound, music, vibration, colour-blind (full screen only on a desktop window), two sliders, five
        // qualities, four sizes, the reset and the close button.
        EXPECT_GE(controls, 17);
        // The reset's question answers as large.
        ASSERT_EQ(Press("ResetProgressButton"), UiSystem::PressResult::Clicked);
        Step();
        for (const char* answer : {"ConfirmYesButton", "ConfirmCancelButton"}) {
            engine::SceneObject* o = world->find(answer);
            ASSERT_NE(o, nullptr) << answer;
            const float pixelsPerReference =
                o->getComponentInParent<engine::Canvas>()->rootCanvas()->scaleFactorFor(screen) / c.uiScale;
            EXPECT_GE(engine::RectTransform::screenRectOf(*o, screen).height / pixelsPerReference, c.leastHeight - 0.5f)
                << answer;
        }
        ASSERT_EQ(Press("ConfirmCancelButton"), UiSystem::PressResult::Clicked);
        Step();
    }
}
