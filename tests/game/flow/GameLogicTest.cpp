/*
 * Runs one GameLogic component in a small scene and checks which state each key press leads to.
 * Keys queued on the input are read during the next scene step, the resulting state lands in the
 * shared asset, and a recorder notes the calls that announce it. The key cases share one scene, so
 * each must set its own starting state and release its keys before the next begins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "engine/input/Input.h"
#include "game/flow/GameLogic.h"
#include "tests/game/flow/StateRecorder.h"

using engine::KeyCode;
using flowtest::CallList;

namespace {

struct KeyCase {
    std::string name;
    GameStates before;
    std::vector<KeyCode> pressed;  // all in the same frame
    GameStates expected;
    // Calls in order, each led by the recorder's name: the general one first, then the one for the
    // state. Empty when no state is announced.
    CallList expectedCalls;
    std::string expectedLog;  // the last log line afterwards; empty: none written
};

// Several cases queue the losing key first, so queue order cannot explain the result: B then A
// still gives MAIN_MENU. Space logs the state it leaves, and announces PLAYING even when already
// there.
const std::vector<KeyCase> kKeyCases{
    {"A", GameStates::PLAYING, {KeyCode::A}, GameStates::MAIN_MENU, {"R general MAIN_MENU", "R MainMenu"}, ""},
    {"B", GameStates::MAIN_MENU, {KeyCode::B}, GameStates::PLAYING, {"R general PLAYING", "R Playing"}, ""},
    {"C", GameStates::PLAYING, {KeyCode::C}, GameStates::LEVEL_COMPLETE,
     {"R general LEVEL_COMPLETE", "R LevelComplete"}, ""},
    {"D", GameStates::PLAYING, {KeyCode::D}, GameStates::LEVEL_FAIL, {"R general LEVEL_FAIL", "R LevelFail"}, ""},
    {"A and B together", GameStates::PLAYING, {KeyCode::B, KeyCode::A}, GameStates::MAIN_MENU,
     {"R general MAIN_MENU", "R MainMenu"}, ""},
    {"C and D together", GameStates::MAIN_MENU, {KeyCode::D, KeyCode::C}, GameStates::LEVEL_COMPLETE,
     {"R general LEVEL_COMPLETE", "R LevelComplete"}, ""},
    {"D before Space", GameStates::SETTINGS, {KeyCode::Space, KeyCode::D}, GameStates::LEVEL_FAIL,
     {"R general LEVEL_FAIL", "R LevelFail"}, ""},
    {"Space", GameStates::LEVEL_FAIL, {KeyCode::Space}, GameStates::PLAYING, {"R general PLAYING", "R Playing"},
     "LEVEL_FAIL"},
    {"Space in PLAYING", GameStates::PLAYING, {KeyCode::Space}, GameStates::PLAYING,
     {"R general PLAYING", "R Playing"}, "PLAYING"},
    {"other keys", GameStates::SETTINGS, {KeyCode::E, KeyCode::Return, KeyCode::W}, GameStates::SETTINGS, {}, ""},
};

class GameLogicTest : public ::testing::Test {
protected:
    GameLogicTest() {
        scene.addRecorder("R");
        scene.world.createObject("GameLogic").addComponent<GameLogic>();
    }
    engine::Input& input() { return scene.world.subsystem<engine::Input>(); }

    flowtest::StateScene scene;
};

}  // namespace

TEST_F(GameLogicTest, OpensInMainMenuOnItsFirstFrame) {
    // Written straight to the asset, so no call is recorded for it and the list below holds only
    // the opening change.
    scene.asset->CurrentGameState = GameStates::LEVEL_FAIL;
    scene.step();
    EXPECT_EQ(scene.asset->CurrentGameState, GameStates::MAIN_MENU);
    EXPECT_EQ(scene.asset->PrevGameState, GameStates::LEVEL_FAIL);
    EXPECT_EQ(scene.calls, (CallList{"R general MAIN_MENU", "R MainMenu"}));
}

TEST_F(GameLogicTest, TheFirstListedKeyPressedThisFrameDecides) {
    // Uses up the opening change to MAIN_MENU, which would otherwise fall into the first case's
    // frame.
    scene.step();
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        // This change is recorded too, hence the clearing after it.
        scene.controller->InvokeOnGameStateChange(c.before);
        scene.calls.clear();
        engine::Log::clearRecent();

        for (KeyCode key : c.pressed) input().queueKey(key, true);
        scene.step();

        EXPECT_EQ(scene.asset->CurrentGameState, c.expected);
        EXPECT_EQ(scene.calls, c.expectedCalls);
        if (c.expectedLog.empty()) {
            EXPECT_TRUE(engine::Log::recent().empty());
        } else {
            ASSERT_FALSE(engine::Log::recent().empty());
            EXPECT_EQ(engine::Log::recent().back(), c.expectedLog);
        }

        // A held key is no new press: the next frame does nothing.
        scene.calls.clear();
        scene.step();
        EXPECT_TRUE(scene.calls.empty());
        // The release gets its own frame, so a key the next case reuses counts as newly pressed.
        for (KeyCode key : c.pressed) input().queueKey(key, false);
        scene.step();
    }
}
