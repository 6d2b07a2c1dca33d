// The player actions that need the restaurant scene (the game state machine, the touch input, the level
// manager, the cameras, the save controller): each action's query and execute as a table (done, refused
// and why, nothing changed when refused), what each one does, and every way a player changes the game
// arriving as its action. The actions on the record alone are in StateActionsTest, the upgrades in
// UpgradeActionsTest.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/data/ActionDispatcher.h"
#include "game/camera/CameraManager.h"
#include "game/flow/GameStateAdapter.h"
#include "game/flow/LevelManager.h"
#include "game/tools/CameraSettings.h"
#include "game/tools/ControlSettings.h"
#include "game/tools/SettingsPanelController.h"
#include "game/tools/SliderBinder.h"
#include "game/tools/ToggleButtonAudio.h"
#include "game/data/ActionWords.h"
#include "tests/game/actions/RecordFields.h"
#include "tests/game/economy/RestaurantHudWorld.h"

namespace {

using actiontest::Fields;

class PlayerActionsTest : public hudtest::RestaurantHudTest {
protected:
    // Looked up through the current world on each call, so no reference is kept across a call to
    // OpenWorld().
    ActionDispatcher& actions() { return ActionDispatcher::Of(*world); }
    bool InState(GameStates state) { return GameStateAdapter().CheckGameState(state); }
    // The extra frame lets the scene run once in the new state before a test acts on it.
    void ToMainMenu() {
        GameStateManager::Instance->ChangeState(GameStates::MAIN_MENU);
        Step();
    }
    // Tests subtract two of these readings to get how far a drag panned the camera.
    engine::Vec3 FreeRig() { return CameraManager::Instance->FreeCamera->transform().position(); }
};

// One row of the table. arrange runs once the world is open and before the record is copied, and
// expected applies to the query and the execute alike.
struct Case {
    std::string label;
    std::string action;
    ActionArgs args;
    std::function<void()> arrange;
    ActionRefusal expected;
};

// Refused actions change nothing in the record; done ones are checked one by one below.
TEST_F(PlayerActionsTest, QueryAndExecuteAsATable) {
    // Leaves the scene as OpenWorld() made it, which is already playing: the row "start play while
    // playing" relies on that to get WrongState.
    const auto none = [] {};
    const auto menu = [this] { ToMainMenu(); };
    // Each refused row has one cause only. Start play with an argument runs in the menu, where the
    // state is right, so only the argument can be at fault; the drag in the menu has well-formed
    // words, so only the state can be.
    const std::vector<Case> cases{
        {"start play from the main menu", "start-play", {}, menu, ActionRefusal::None},
        {"start play while playing", "start-play", {}, none, ActionRefusal::WrongState},
        {"start play with an argument", "start-play", {"now"}, menu, ActionRefusal::BadArguments},
        {"speed-up", "speed-up", {}, none, ActionRefusal::None},
        {"speed-up held", "speed-up", {"held"}, none, ActionRefusal::None},
        {"speed-up fast", "speed-up", {"fast"}, none, ActionRefusal::BadArguments},
        {"retry", "retry", {}, none, ActionRefusal::None},
        {"retry with an argument", "retry", {"1"}, none, ActionRefusal::BadArguments},
        {"next level", "next-level", {}, none, ActionRefusal::None},
        {"reset progress", "reset-progress", {}, none, ActionRefusal::None},
        {"camera drag while playing", "camera-drag", {"began", "540", "960"}, none, ActionRefusal::None},
        {"camera drag in the main menu", "camera-drag", {"began", "540", "960"}, menu, ActionRefusal::WrongState},
        {"camera drag without a point", "camera-drag", {"moved", "540"}, none, ActionRefusal::BadArguments},
        {"camera drag of an unknown phase", "camera-drag", {"spun", "1", "2"}, none, ActionRefusal::BadArguments},
        {"camera setting", "camera-setting", {"rotation", "y", "4"}, none, ActionRefusal::None},
        {"camera setting reset", "camera-setting", {"reset"}, none, ActionRefusal::None},
        {"camera setting of axis w", "camera-setting", {"position", "w", "4"}, none, ActionRefusal::BadArguments},
        {"camera setting of a word", "camera-setting", {"zoom", "x", "4"}, none, ActionRefusal::BadArguments},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The record is reset before the world opens, so a row that wiped or advanced the game
        // leaves nothing behind for the next one.
        record() = GameData{};
        OpenWorld();
        c.arrange();
        // Copied after arrange, because going to the main menu is part of the setup and must not
        // count as a change made by the action.
        const GameData before = record();
        const ActionQuery q = actions().Query(c.action, c.args);
        EXPECT_EQ(q.reason, c.expected) << q.text;
        // The text is the reason for a refusal, so it is empty exactly when the query says yes.
        EXPECT_EQ(q.ok(), q.text.empty()) << q.text;
        // None of these actions is a purchase, so the cost is zero for refusals as well.
        EXPECT_EQ(q.cost, 0.0f);
        EXPECT_EQ(Fields(record()), Fields(before)) << "a query changes nothing";
        // The query has changed nothing, so the execute meets the same conditions and must give
        // the same answer.
        const ActionQuery r = actions().Execute(c.action, c.args);
        EXPECT_EQ(r.reason, c.expected) << r.text;
        if (!r.ok()) {
            EXPECT_EQ(Fields(record()), Fields(before));
            // A value of -1 means no scene load is waiting. The record alone would not show a
            // refused retry that had still queued a reload.
            EXPECT_EQ(world->pendingSceneLoad(), -1);
        }
    }
}

TEST_F(PlayerActionsTest, StartPlayLeavesTheMainMenuOnce) {
    ToMainMenu();
    ASSERT_TRUE(actions().Execute("start-play").ok());
    // No frame is stepped in between, so the state must change within the call; that is also why
    // the second call is refused.
    EXPECT_TRUE(InState(GameStates::PLAYING));
    EXPECT_EQ(actions().Execute("start-play").reason, ActionRefusal::WrongState);
}

TEST_F(PlayerActionsTest, SpeedUpSlowsDownAgainUnlessHeld) {
    ASSERT_TRUE(actions().Execute("speed-up").ok());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 3);
    EXPECT_EQ(haptics.back(), engine::HapticType::SoftImpact);
    Step(12);  // 0.56 game seconds at 3x in 1/64 s frames is past the first step
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2);
    // 32 frames at 2x are one game second (32 * 2 / 64), enough for the second step back to normal
    // speed.
    Step(32);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);

    ASSERT_TRUE(actions().Execute("speed-up", {"held"}).ok());
    // 64 frames at 3x are three game seconds, well past the point where the unheld speed-up had
    // begun to slow down.
    Step(64);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 3) << "held: the release starts the slow-down";
}

TEST_F(PlayerActionsTest, RetryWipesTheRunAndNextLevelCountsOn) {
    // Values that differ from a fresh run, so the wipe shows, next to a tutorial flag that must
    // survive it.
    record().currKitchenLevel = 2;
    record().Player.Money = 500;
    record().tut1 = true;
    ASSERT_TRUE(actions().Execute("retry").ok());
    EXPECT_EQ(record().currKitchenLevel, 0);
    EXPECT_EQ(record().Player.Money, 0);
    EXPECT_TRUE(record().tut1) << "the tutorial is kept";
    // The record is wiped inside the call, while the scene load is only queued and runs in the
    // frames stepped below.
    EXPECT_EQ(world->pendingSceneLoad(), content::kRestaurantScene);
    Step(20);
    // Read after the reload, so it is the level number of the manager now in the scene.
    const int level = LevelManager::Instance->_levelNumber;
    // The retry left the money at zero, so new amounts are set here; otherwise a wrongly wiped run
    // would look the same as a kept one.
    record().Player.Money = 700;
    record().currResTables = 3;
    ASSERT_TRUE(actions().Execute("next-level").ok());
    // The record and the manager each hold the level number, and both must have moved on before
    // the next scene loads.
    EXPECT_EQ(record().LevelNumber, level + 1);
    EXPECT_EQ(LevelManager::Instance->_levelNumber, level + 1);
    // The designers' way on keeps the run: the money and the restaurant stay, through the scene's reset.
    Step(20);
    EXPECT_EQ(record().Player.Money, 700);
    EXPECT_EQ(record().currResTables, 3);
}

TEST_F(PlayerActionsTest, ResetProgressStartsAFreshRecordFromTheBootScene) {
    record().currKitchenLevel = 3;
    // Unlike a retry, this reset takes the tutorial back to its start too, and it continues from
    // the boot scene instead of the restaurant.
    record().tutLevel = 5;
    record().ShowTut = false;
    ASSERT_TRUE(actions().Execute("reset-progress").ok());
    EXPECT_EQ(record().currKitchenLevel, 0);
    EXPECT_EQ(record().tutLevel, 1);
    EXPECT_TRUE(record().ShowTut);
    EXPECT_EQ(world->pendingSceneLoad(), content::kBootScene);
}

TEST_F(PlayerActionsTest, CameraDragPansAsTheFingerDoes) {
    Step(20);  // a first touch this early would count as the second of a double tap
    // The drag is measured as a difference from this point, so the two runs need not share a
    // camera position.
    const engine::Vec3 start = FreeRig();
    ASSERT_TRUE(actions().Execute("camera-drag", {"began", "540", "700"}).ok());
    Step();
    ASSERT_TRUE(actions().Execute("camera-drag", {"moved", "640", "760"}).ok());
    Step();
    ASSERT_TRUE(actions().Execute("camera-drag", {"ended", "640", "760"}).ok());
    // Both runs wait the same two frames after the release, so their displacements are read at the
    // same moment.
    Step(2);
    const engine::Vec3 byAction = FreeRig() - start;
    // Without this check, two cameras that never moved would agree perfectly in the comparison
    // below.
    EXPECT_GT(glm::length(byAction), 0.01f);

    // The finger's run starts from a fresh record and a reopened world, so the first drag has no
    // influence on it.
    record() = GameData{};
    OpenWorld();
    Step(20);
    const engine::Vec3 again = FreeRig();
    std::vector<ExecutedAction> heard;
    // Registered after OpenWorld(), on the dispatcher of the world the finger will touch. It holds
    // a reference to heard, which must outlive the actions dispatched here.
    actions().AddListener([&heard](const ExecutedAction& a) {
        if (a.name == "camera-drag") heard.push_back(a);
    });
    auto& input = world->subsystem<engine::Input>();
    // The same points and the same frames between them as in the run by action, since the
    // comparison depends on both.
    input.queuePointerDown({540, 700});
    Step();
    input.queuePointerMove({640, 760});
    Step();
    input.queuePointerUp({640, 760});
    Step(2);
    const engine::Vec3 byFinger = FreeRig() - again;
    EXPECT_NEAR(byFinger.x, byAction.x, 1e-4f);
    EXPECT_NEAR(byFinger.z, byAction.z, 1e-4f);
    // One each for began, moved and ended. More moves are allowed, so only the first and the last
    // are checked for their words, and whole coordinates arrive without decimals.
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard.front().args, (ActionArgs{"began", "540", "700"}));
    EXPECT_EQ(heard.back().args, (ActionArgs{"ended", "640", "760"}));
}

// Whatever way the player changes the game, it arrives as its action (once, with its words), and the
// panel showing the record on its sliders is no change of the player's.
TEST_F(PlayerActionsTest, EveryPlayerChangeArrivesAsItsAction) {
    std::vector<ExecutedAction> heard;
    actions().AddListener([&heard](const ExecutedAction& a) { heard.push_back(a); });
    auto& input = world->subsystem<engine::Input>();
    const engine::Vec2 floor = world->subsystem<engine::UiSystem>().screenSize() * 0.5f;
    // Press and release fall in separate frames, so one tap takes two steps and the input sees
    // both phases.
    const auto tap = [&] {
        input.queuePointerDown(floor);
        Step();
        input.queuePointerUp(floor);
        Step();
    };
    SettingsPanelController& panel = *world->findObjectOfType<SettingsPanelController>(true);
    // The ASSERT leaves only this lambda, not the test; a missing slider then also fails the count
    // of heard actions below. Values are in the slider's own units: the effect volume is set to 40
    // and arrives as "0.4".
    const auto slide = [](engine::Slider* slider, float value) {
        ASSERT_NE(slider, nullptr);
        slider->setValue(value);
    };
    // One way of changing the game and the action it must arrive as. expected is a function
    // because some words depend on what the record holds after the gesture, such as a slider's
    // stored value. Dishes are counted from 1 in the words, so sellPrice.at(2) is dish "3".
    struct Gesture {
        std::string label;
        std::function<void()> act;
        std::function<ActionArgs()> expected;  // the words, read once it is done
        std::string action;
    };
    // The order matters, because all gestures share one world. The vibration row opens the
    // settings screen, the music, size, quality and volume rows use it while it is open, and the
    // speed-up row closes it. The retry stands last because it reloads the scene.
    const std::vector<Gesture> gestures{
        {"a tap in the main menu",
         [&] {
             ToMainMenu();
             Step(30);
             tap();
         },
         [] { return ActionArgs{}; }, "start-play"},
        {"a double tap on the floor",
         [&] {
             // The pause keeps the menu row's tap from pairing with the first tap here, which
             // would make a double tap too early.
             Step(30);
             tap();
             tap();
         },
         [] { return ActionArgs{"held"}; }, "speed-up"},
        {"an upgrade button",
         [&] {
             // The upgrade costs money, so the balance is set first and the scene gets a frame
             // before the press.
             SetBalance(100);
             Step();
             EXPECT_EQ(Press("addButton"), engine::UiSystem::PressResult::Clicked);
         },
         [] { return ActionArgs{}; }, "buy-chef"},
        {"a growth slider", [&] { slide(panel.cecoAdjustSecSlider.get(), 0.3f); },
         [this] { return ActionArgs{"cEcoAdjust", ActionWords::Number(record().Settings.cEcoAdjust)}; }, "tune"},
        {"a dish's price slider", [&] { slide(panel.sellPriceSlider.at(2).get(), 12); },
         [this] { return ActionArgs{"sellPrice", ActionWords::Number(record().Settings.sellPrice.at(2)), "3"}; }, "tune"},
        {"the player speed slider",
         [&] { slide(world->findObjectOfType<ControlSettings>(true)->PlayerSpeedSliderBinder->slider.get(), 5); },
         [this] { return ActionArgs{"PlayerSpeed", ActionWords::Number(record().Player.PlayerSpeed)}; }, "tune"},
        {"a camera slider", [&] { slide(panel.CameraSettings->CameraPosX->slider.get(), 2); },
         [this] {
             return ActionArgs{"position", "x", ActionWords::Number(record().Settings.FreeCameraPositionOffset.X)};
         },
         "camera-setting"},
        {"the sound switch", [&] { world->findObjectOfType<ToggleButtonAudio>(true)->Toggle(); },
         [] { return ActionArgs{"off"}; }, "toggle-sound"},
        {"the settings screen's vibration switch",
         [&] {
             // The screen must be open before its switches can be clicked, hence the frame between
             // the two presses.
             EXPECT_EQ(Press("PlayerSettingsButton"), engine::UiSystem::PressResult::Clicked);
             Step();
             EXPECT_EQ(Press("VibrationToggle"), engine::UiSystem::PressResult::Clicked);
         },
         [] { return ActionArgs{"off"}; }, "toggle-vibration"},
        {"the settings screen's music switch",
         [&] { EXPECT_EQ(Press("MusicToggle"), engine::UiSystem::PressResult::Clicked); },
         [] { return ActionArgs{"music", "off"}; }, "set-setting"},
        {"a size on the settings screen",
         [&] { EXPECT_EQ(Press("UiScaleButton2"), engine::UiSystem::PressResult::Clicked); },
         [] { return ActionArgs{"ui-scale", "1.25"}; }, "set-setting"},
        {"a quality on the settings screen",
         [&] { EXPECT_EQ(Press("QualityButton1"), engine::UiSystem::PressResult::Clicked); },
         [] { return ActionArgs{"quality", "0"}; }, "set-setting"},
        {"a volume slider on the settings screen",
         [&] { slide(world->find("EffectVolumeSlider")->getComponent<engine::Slider>(), 40); },
         [] { return ActionArgs{"effect-volume", "0.4"}; }, "set-setting"},
        {"the speed-up button",
         [&] {
             // The settings screen is still open from the rows above. A press of the button
             // arrives without words, whereas the double tap on the floor arrives as "held".
             EXPECT_EQ(Press("PlayerSettingsCloseButton"), engine::UiSystem::PressResult::Clicked);
             Step();
             EXPECT_EQ(Press("SpeedUpButton"), engine::UiSystem::PressResult::Clicked);
         },
         [] { return ActionArgs{}; }, "speed-up"},
        {"the add-money button",
         [&] {
             // Compared as a difference, because earlier rows have already set and spent money.
             const int32_t before = money().moneyAmount;
             panel.AddMoneySettingsButtonz();
             EXPECT_EQ(money().moneyAmount, before + 100000);
         },
         [] { return ActionArgs{}; }, "add-money"},
        {"the retry button, confirmed",
         [&] {
             // The first press only asks; the retry is dispatched by the confirmation, a frame
             // later.
             EXPECT_EQ(Press("ReloadButton"), engine::UiSystem::PressResult::Clicked);
             Step();
             EXPECT_EQ(Press("ConfirmYesButton"), engine::UiSystem::PressResult::Clicked);
         },
         [] { return ActionArgs{}; }, "retry"},
    };
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.label);
        // Cleared for each gesture, so an action left over from the previous row cannot be counted
        // for this one.
        heard.clear();
        g.act();
        // Other actions may arrive along with the expected one, since touches while playing are
        // also heard as camera drags. Only those with the expected name are counted.
        std::vector<ExecutedAction> of;
        for (const ExecutedAction& a : heard)
            if (a.name == g.action) of.push_back(a);
        // Exactly one: a double tap must not speed up twice. It is an ASSERT because the next line
        // reads of[0].
        ASSERT_EQ(of.size(), 1u);
        EXPECT_EQ(of[0].args, g.expected());
    }
    // Both switches were turned off several rows earlier, so this also shows that the retry kept
    // them.
    EXPECT_FALSE(record().Settings.Sounds);
    EXPECT_FALSE(record().Settings.Vibration);

    // The reload after the retry shows the seeded record on the sliders: nothing is dispatched.
    heard.clear();
    Step(30);
    // The message reads front() only when the check fails, and then the list has at least one
    // entry.
    EXPECT_TRUE(heard.empty()) << heard.front().name;
}

// Without the restaurant every action is refused as not ready, not a crash.
TEST(PlayerActionsWithoutAScene, EveryActionIsRefusedAsNotReady) {
    {
        engine::World world;  // a world of its own starts without a record
        ActionDispatcher& actions = ActionDispatcher::Of(world);
        // Names every action once, with well-formed words where it takes some, so that a refusal
        // comes from the missing scene and not from bad arguments.
        const std::vector<std::pair<std::string, ActionArgs>> calls{
            {"buy-chef", {}},        {"merge", {}},         {"upgrade-kitchen", {}}, {"upgrade-restaurant", {}},
            {"upgrade-income", {}},  {"start-play", {}},    {"speed-up", {}},        {"retry", {}},
            {"next-level", {}},      {"reset-progress", {}}, {"tune", {"cEcoAdjust", "1"}},
            {"toggle-sound", {}},    {"toggle-vibration", {}}, {"camera-drag", {"began", "1", "1"}},
            {"camera-setting", {"reset"}}, {"add-money", {}}, {"start-next-level", {}}, {"collect-away-earnings", {}},
            // The player's own settings need no scene; the window's full screen needs a window.
            {"set-setting", {"full-screen", "on"}},
        };
        std::vector<std::string> names;
        for (const auto& [name, args] : calls) {
            SCOPED_TRACE(name);
            names.push_back(name);
            const ActionQuery r = actions.Execute(name, args);
            EXPECT_EQ(r.reason, ActionRefusal::NotReady) << r.text;
            EXPECT_FALSE(r.text.empty());
        }
        // Names() is expected in sorted order, so a newly registered action fails this comparison
        // until it gets a row above.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(actions.Names(), names) << "every action is in the table";
        // The count covers only actions that went through, so a refused call leaves it at zero.
        EXPECT_EQ(actions.ExecutedCount(), 0u);
    }
}

}  // namespace
