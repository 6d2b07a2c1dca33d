/*
 * Drives the debug keys through real key events in a level scene and checks what they do to the
 * game state. Each test adds a player and the key handler to the scene, steps once to reach the
 * main menu, and then presses keys for one frame at a time. The reset test also reads the recent
 * log, as the order of its lines shows the order of the steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "game/input/PlayerController.h"
#include "game/input/TestLogic.h"
#include "tests/game/flow/levels/LevelTestScene.h"

using leveltest::GlobalsGuard;
using leveltest::LevelScene;
using leveltest::LevelSceneOptions;

namespace {

LevelSceneOptions WithDebugKeysAndPlayer() {
    LevelSceneOptions options;
    // Runs as a hook of the level scene, so a rebuilt scene can get the two objects again.
    options.addToScene = [](engine::World& w) {
        w.createObject("Player").addComponent<PlayerController>();
        w.createObject("TestLogic").addComponent<TestLogic>();
    };
    return options;
}

// All keys go down before the same step, so they count as pressed in one frame. The releases are
// queued after it and wait for the next step.
void Press(LevelScene& scene, std::initializer_list<engine::KeyCode> keys) {
    for (engine::KeyCode k : keys) scene.world.subsystem<engine::Input>().queueKey(k, true);
    scene.step();
    for (engine::KeyCode k : keys) scene.world.subsystem<engine::Input>().queueKey(k, false);
}

// Returns the oldest match, or -1, which sorts before every real index.
int IndexOfLine(const std::string& fragment) {
    const auto& lines = engine::Log::recent();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(fragment) != std::string::npos) return static_cast<int>(i);
    return -1;
}

}  // namespace

TEST(TestLogicKeysTest, KeysFailAndCompleteTheLevel) {
    GlobalsGuard guard;
    LevelScene scene(WithDebugKeysAndPlayer());
    scene.step();
    ASSERT_EQ(scene.state(), GameStates::MAIN_MENU);
    Press(scene, {engine::KeyCode::F});
    EXPECT_EQ(scene.state(), GameStates::LEVEL_FAIL);
    Press(scene, {engine::KeyCode::W});
    EXPECT_EQ(scene.state(), GameStates::LEVEL_COMPLETE);
    // Both in one frame: F is tested first, so W has the last word.
    Press(scene, {engine::KeyCode::W, engine::KeyCode::F});
    EXPECT_EQ(scene.state(), GameStates::LEVEL_COMPLETE);
    EXPECT_EQ(scene.world.pendingSceneLoad(), -1);
    EXPECT_EQ(scene.scenesBuilt(), 1);
}

TEST(TestLogicKeysTest, KeyRResetsTheSceneThroughThePlayer) {
    GlobalsGuard guard;
    LevelScene scene(WithDebugKeysAndPlayer());
    scene.step();
    // Drops the lines of the first scene build, which could otherwise match before those of the
    // reset.
    engine::Log::clearRecent();
    Press(scene, {engine::KeyCode::R});  // the reset reloads the scene at the end of this frame
    EXPECT_EQ(scene.scenesBuilt(), 2);
    const int resetting = IndexOfLine("Player is being Resetting");
    const int loading = IndexOfLine("LOADSCENE ");
    EXPECT_GE(resetting, 0);
    EXPECT_GT(loading, resetting);
    EXPECT_GT(IndexOfLine("Player playing state"), -1);
    scene.step();
    EXPECT_EQ(scene.state(), GameStates::MAIN_MENU);  // play resumes through the main menu
}
