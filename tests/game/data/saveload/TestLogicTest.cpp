/*
 * Drives the save and load component with queued input and checks the results on disk, in memory
 * and in the log. GoogleTest builds a new fixture for each test, so each gets its own world and
 * scratch directory. Input is queued first and the world stepped afterwards, so the checks look at
 * state after whole frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/data/saveload/DataManagerFacade.h"
#include "game/data/saveload/GameData.h"
#include "game/data/saveload/TestLogic.h"
#include "tests/game/data/saveload/SaveFileTestSupport.h"

using namespace savetest;
namespace slm = VornGames::SaveLoadManager;

namespace {

class SaveLoadTestLogicTest : public ::testing::Test {
protected:
    // Runs two frames, one with the key down and one after its release, so no key stays held
    // afterwards.
    void press(engine::KeyCode key) {
        input().queueKey(key, true);
        step();
        input().queueKey(key, false);
        step();
    }
    engine::Input& input() { return world.subsystem<engine::Input>(); }
    void step() { world.step(1.f / 60); }

    // Must stay declared before world, whose initializer reads its path; world is also destroyed
    // first.
    ScratchDir dir;
    engine::World world{engine::WorldConfig{1, dir.str()}};
};

}  // namespace

TEST_F(SaveLoadTestLogicTest, KeySSavesTheSampleAndKeyLLoadsItBack) {
    auto& logic = world.createObject("TestLogic").addComponent<slm::TestLogic>();
    step();
    EXPECT_FALSE(fs::exists(dir.file("GameData.vorn")));  // nothing happens without a key

    press(engine::KeyCode::S);
    const auto saved = slm::DataManagerFacade().Load<slm::GameData>("GameData");
    EXPECT_EQ(saved->Player.Name, "Tester");
    ASSERT_EQ(saved->Items.size(), 2u);
    EXPECT_EQ(saved->Items[1].Name, "Potion");
    EXPECT_EQ(saved->Coins, 250);

    // Makes memory differ from the file, so the 250 below can only come from disk.
    logic.SampleData.Coins = 1;  // changed in memory only
    press(engine::KeyCode::L);
    ASSERT_NE(logic.LoadedData, nullptr);
    EXPECT_EQ(logic.LoadedData->Coins, 250);
    EXPECT_EQ(logic.LastSummary, "Player Tester level 3, 2 items, 250 coins");
}

TEST_F(SaveLoadTestLogicTest, AHeldMouseButtonSavesLoadsAndLogsEveryFrame) {
    auto& logic = world.createObject("TestLogic").addComponent<slm::TestLogic>();
    step();
    logic.SampleData.Coins = 42;
    engine::Log::clearRecent();
    // No release is queued, so the button stays down through both steps: two frames, two summary
    // lines.
    input().queuePointerDown({10, 10});
    step();
    step();
    EXPECT_EQ(slm::DataManagerFacade().Load<slm::GameData>("GameData")->Coins, 42);
    int lines = 0;
    for (const std::string& l : engine::Log::recent()) lines += l == "Player Tester level 3, 2 items, 42 coins";
    EXPECT_EQ(lines, 2);
}

TEST_F(SaveLoadTestLogicTest, LoadingWithoutASaveLogsAndKeepsNothing) {
    auto& logic = world.createObject("TestLogic").addComponent<slm::TestLogic>();
    step();
    engine::Log::clearRecent();
    press(engine::KeyCode::L);
    EXPECT_EQ(logic.LoadedData, nullptr);
    EXPECT_TRUE(engine::Log::contains("TestLogic load failed: " + dir.file("GameData.vorn") + ": no saved file there"));
}
