#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ui/UiBuilder.h"
#include "engine/io/Log.h"
#include "engine/ui/Image.h"
#include "tests/game/input/InputTestScene.h"

using inputtest::InputScene;

namespace {

// A drag of `dx` pixels to the right, starting at `from`, over `frames` frames after the press frame.
void Drag(InputScene& scene, engine::Vec2 from, float dx, int frames) {
    scene.pointer().queuePointerDown(from);
    scene.step();
    for (int i = 1; i <= frames; ++i) {
        scene.pointer().queuePointerMove(from + engine::Vec2(dx * static_cast<float>(i) / frames, 0));
        scene.step();
    }
}

void Lift(InputScene& scene, engine::Vec2 at) {
    scene.pointer().queuePointerUp(at);
    scene.step();
}

}  // namespace

TEST(InputForwardingTest, TheFirstReleaseInTheMainMenuStartsPlayAndForwardsNothing) {
    InputScene scene;
    scene.steps(40);  // well past the start, so no press counts as a double tap
    ASSERT_EQ(scene.state(), GameStates::MAIN_MENU);
    const engine::Vec3 before = scene.rigPosition();
    Drag(scene, {300, 500}, 200, 5);
    EXPECT_EQ(scene.state(), GameStates::MAIN_MENU);
    EXPECT_EQ(scene.rigPosition(), before);
    Lift(scene, {500, 500});
    EXPECT_EQ(scene.state(), GameStates::PLAYING);
    EXPECT_EQ(scene.rigPosition(), before);
    EXPECT_EQ(scene.rig->PositionDifferenceTouch(), engine::Vec2(0, 0));
}

TEST(InputForwardingTest, WhilePlayingADragPansTheCamera) {
    InputScene scene;
    scene.steps(40);
    scene.changeState(GameStates::PLAYING);
    const engine::Vec3 before = scene.rigPosition();
    Drag(scene, {300, 500}, 120, 4);
    // The last applied step is the last frame's 30 pixels; the rig moves against the finger.
    EXPECT_EQ(scene.rig->PositionDifferenceTouch(), engine::Vec2(30, 0));
    EXPECT_LT(scene.rigPosition().x, before.x);
    const engine::Vec3 afterDrag = scene.rigPosition();
    // Holding still sends moved phases that apply nothing.
    scene.steps(5);
    EXPECT_EQ(scene.rigPosition(), afterDrag);
    Lift(scene, {420, 500});
    EXPECT_EQ(scene.rigPosition(), afterDrag);
    EXPECT_EQ(scene.state(), GameStates::PLAYING);
}

TEST(InputForwardingTest, OutsidePlayNoPhaseIsForwardedButTheSpeedUpWorks) {
    const std::vector<GameStates> states{GameStates::PAUSE, GameStates::SETTINGS, GameStates::LEVEL_COMPLETE,
                                         GameStates::LEVEL_FAIL, GameStates::FINAL_MOMENTUM};
    for (GameStates s : states) {
        SCOPED_TRACE(ToString(s));
        InputScene scene;
        scene.steps(40);
        scene.changeState(s);
        const engine::Vec3 before = scene.rigPosition();
        Drag(scene, {300, 500}, 100, 2);
        Lift(scene, {400, 500});
        Drag(scene, {300, 500}, 100, 2);  // a double tap
        EXPECT_FLOAT_EQ(scene.timeScale(), 3);
        Lift(scene, {400, 500});
        EXPECT_EQ(scene.rigPosition(), before);
        EXPECT_EQ(scene.state(), s);
    }
}

TEST(InputForwardingTest, ADoubleTapOnTheInterfaceNeitherSpeedsUpNorPans) {
    InputScene scene;
    engine::SceneObject& canvas = content::MakeCanvas(scene.world, "Canvas", 0);
    content::MakeImage(canvas.transform(), "Button", {0.5f, 0.5f}, {400, 400}, {0, 0}, {1, 1, 1, 1});
    scene.steps(40);
    scene.changeState(GameStates::PLAYING);
    const engine::Vec2 onButton{540, 960};
    ASSERT_TRUE(scene.input->IsPointerOverUIObject() == false);  // pointer still at the origin
    const engine::Vec3 before = scene.rigPosition();
    Drag(scene, onButton, 0, 1);
    Lift(scene, onButton);
    Drag(scene, onButton, 60, 3);
    EXPECT_TRUE(scene.input->IsPointerOverUIObject());
    EXPECT_FLOAT_EQ(scene.timeScale(), 1);
    EXPECT_EQ(scene.hapticCount(engine::HapticType::SoftImpact), 0);
    // A drag that starts on a panel belongs to the panel: the restaurant stays where it is.
    EXPECT_EQ(scene.rigPosition(), before);
    Lift(scene, onButton + engine::Vec2(60, 0));
    // The same double tap beside the interface does speed up, and its drag pans.
    scene.steps(30);
    Drag(scene, {300, 500}, 0, 1);
    Lift(scene, {300, 500});
    Drag(scene, {300, 500}, 60, 3);
    EXPECT_FALSE(scene.input->IsPointerOverUIObject());
    EXPECT_FLOAT_EQ(scene.timeScale(), 3);
    EXPECT_EQ(scene.hapticCount(engine::HapticType::SoftImpact), 1);
    EXPECT_LT(scene.rigPosition().x, before.x);
}

TEST(InputForwardingTest, ADragFromAButtonThatLeavesItWithinThePressFrameDoesNotPan) {
    // A slow frame: the press on the button and the pointer's first moves off it arrive together.
    InputScene scene;
    engine::SceneObject& canvas = content::MakeCanvas(scene.world, "Canvas", 0);
    content::MakeImage(canvas.transform(), "Button", {0.5f, 0.5f}, {200, 200}, {0, 0}, {1, 1, 1, 1});
    scene.steps(40);
    scene.changeState(GameStates::PLAYING);
    const engine::Vec2 onButton{540, 960}, offButton{540, 600};
    const engine::Vec3 before = scene.rigPosition();
    scene.pointer().queuePointerDown(onButton);
    scene.pointer().queuePointerMove(offButton);
    scene.step();
    for (int i = 1; i <= 4; ++i) {
        scene.pointer().queuePointerMove(offButton + engine::Vec2(40.0f * static_cast<float>(i), 0));
        scene.step();
    }
    EXPECT_EQ(scene.rigPosition(), before) << "the touch began on the button";
    Lift(scene, offButton + engine::Vec2(160, 0));

    // The same slow frame off the interface: the drag pans from where the press went down, the move made
    // within the press frame included.
    scene.steps(30);
    const engine::Vec2 floor{300, 500};
    scene.pointer().queuePointerDown(floor);
    scene.pointer().queuePointerMove(floor + engine::Vec2(60, 0));
    scene.step();
    scene.pointer().queuePointerMove(floor + engine::Vec2(61, 0));
    scene.step();
    EXPECT_LT(scene.rigPosition().x, before.x);
}

TEST(InputForwardingTest, VibrationOffSpeedsUpWithoutAHaptic) {
    InputScene scene;
    GlobalVariables::GameData->Settings.Vibration = false;
    scene.steps(40);
    Drag(scene, {300, 500}, 0, 1);
    Lift(scene, {300, 500});
    Drag(scene, {300, 500}, 0, 1);
    EXPECT_FLOAT_EQ(scene.timeScale(), 3);
    EXPECT_TRUE(scene.haptics.empty());
}

TEST(InputForwardingTest, TheVisibleHintIsHiddenTwoGameSecondsAfterTheFirstSpeedUp) {
    InputScene scene;
    scene.steps(40);
    Drag(scene, {300, 500}, 0, 1);
    Lift(scene, {300, 500});
    // Second press held: the game stays at scale 3, so 2 s of game time is about 43 frames.
    scene.pointer().queuePointerDown({300, 500});
    scene.step();
    ASSERT_FLOAT_EQ(scene.timeScale(), 3);
    EXPECT_TRUE(scene.input->isInvoking("DisableTapToSpeed"));
    scene.steps(38);
    EXPECT_TRUE(scene.hint->activeSelf());
    scene.steps(8);
    EXPECT_FALSE(scene.hint->activeSelf());
    Lift(scene, {300, 500});

    // Hidden already: a new speed-up schedules nothing.
    scene.steps(10);
    Drag(scene, {300, 500}, 0, 1);
    Lift(scene, {300, 500});
    Drag(scene, {300, 500}, 0, 1);
    EXPECT_FLOAT_EQ(scene.timeScale(), 3);
    EXPECT_FALSE(scene.input->isInvoking("DisableTapToSpeed"));
}

TEST(InputForwardingTest, PlayerControllerLogsItsStatesAndItsReset) {
    InputScene scene;
    scene.steps(2);
    engine::Log::clearRecent();
    const std::vector<std::pair<GameStates, std::string>> lines{
        {GameStates::MAIN_MENU, "Player main menu state"},
        {GameStates::PLAYING, "Player playing state"},
        {GameStates::LEVEL_COMPLETE, "Player level complete state"},
        {GameStates::LEVEL_FAIL, "Player level fail state"},
    };
    for (const auto& [state, line] : lines) {
        SCOPED_TRACE(line);
        scene.changeState(state);
        EXPECT_TRUE(engine::Log::contains(line));
    }
    // The other states log nothing of the player's.
    engine::Log::clearRecent();
    for (GameStates s : {GameStates::PAUSE, GameStates::SETTINGS, GameStates::FINAL_MOMENTUM}) scene.changeState(s);
    EXPECT_FALSE(engine::Log::contains("Player "));
}
