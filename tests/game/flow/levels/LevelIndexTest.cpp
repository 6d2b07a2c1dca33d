/*
 * Checks how a level number turns into an index into the authored level list, and that the level
 * at that index is the one standing in the scene. The first frame places the level of the authored
 * number; after that NextLevel and LoadLevelManually replace it. NextLevel follows the repeat
 * rule, while a manual load wraps over the whole list. Index and number can be read right after a
 * call, but the placed levels are compared after another step. A GlobalsGuard is created before
 * each scene, because the game record is global.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/flow/levels/LevelTestScene.h"

using leveltest::CountLogLines;
using leveltest::GlobalsGuard;
using leveltest::LevelScene;
using leveltest::LevelSceneOptions;

namespace {

struct IndexCase {
    int levels;  // N
    int repeatFrom;  // R as authored
    int levelNumber;
    int expectedIndex;
};

// Names the levels by their one-based position, so the level at index i is placed as "Level i+1"
// and the object's name alone shows which index was used.
std::vector<std::string> Names(int n) {
    std::vector<std::string> names;
    for (int i = 1; i <= n; ++i) names.push_back(std::to_string(i));
    return names;
}

// Levels 1..N take indices 0..N-1; after that R..N-1 repeat.
const std::vector<IndexCase> kIndexTable{
    {4, 1, 1, 0}, {4, 1, 2, 1}, {4, 1, 3, 2}, {4, 1, 4, 3}, {4, 1, 5, 1},
    {4, 1, 6, 2}, {4, 1, 7, 3}, {4, 1, 8, 1}, {4, 1, 9, 2}, {4, 1, 13, 3},
    {4, 0, 4, 3}, {4, 0, 5, 0}, {4, 0, 6, 1}, {4, 0, 8, 3}, {4, 0, 9, 0},
    {4, 3, 5, 3}, {4, 3, 6, 3}, {4, 3, 11, 3},
    {1, 0, 1, 0}, {1, 0, 2, 0}, {1, 0, 7, 0},
};

}  // namespace

// With N=4 and R=1, level 6 is the second one past the list, and the repeating part holds 4-1=3
// levels: (6-5)%3+1 gives index 2. With R=3 just the last level repeats, so levels 5, 6 and 11 all
// give index 3.
TEST(LevelIndexTest, FirstFramePlacesTheLevelOfTheAuthoredNumber) {
    for (const IndexCase& c : kIndexTable) {
        SCOPED_TRACE("N=" + std::to_string(c.levels) + " R=" + std::to_string(c.repeatFrom) +
                     " level " + std::to_string(c.levelNumber));
        GlobalsGuard guard;
        LevelSceneOptions options;
        options.levels = Names(c.levels);
        options.repeatStartingLevel = c.repeatFrom;
        options.levelNumber = c.levelNumber;
        LevelScene scene(options);
        scene.step();
        EXPECT_EQ(scene.levels()._levelIndex, c.expectedIndex);
        EXPECT_EQ(scene.placedLevels(), std::vector<std::string>{"Level " + std::to_string(c.expectedIndex + 1)});
        EXPECT_EQ(CountLogLines("RepeatStartingLevel"), 0);
    }
}

TEST(LevelIndexTest, NextLevelWalksTheSameCycleAndRecordsTheNumber) {
    GlobalsGuard guard;
    LevelScene scene;  // N = 4, R = 1
    scene.step();
    const std::vector<int> expected{1, 2, 3, 1, 2, 3, 1, 2};  // levels 2..9
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The scene opens on level 1, so the first NextLevel, at i=0, reaches level 2.
        const int level = static_cast<int>(i) + 2;
        SCOPED_TRACE("level " + std::to_string(level));
        scene.levels().NextLevel();
        EXPECT_EQ(scene.levels()._levelNumber, level);
        EXPECT_EQ(GlobalVariables::GameData->LevelNumber, level);
        EXPECT_EQ(scene.levels()._levelIndex, expected[i]);
        scene.step();  // the replaced level goes at the end of the frame
        EXPECT_EQ(scene.placedLevels(), std::vector<std::string>{"Level " + std::to_string(expected[i] + 1)});
    }
}

TEST(LevelIndexTest, PlacedLevelSitsAtTheAnchorWithoutOffsetOrTurn) {
    GlobalsGuard guard;
    LevelSceneOptions options;
    options.levels = {"A"};
    LevelScene scene(options);
    // Give the template an offset and a turn of its own, which placing must undo.
    engine::SceneObject* tmpl = scene.world.resources().loadTemplate("Levels/Level-A");
    ASSERT_NE(tmpl, nullptr);
    tmpl->transform().setLocalPosition({1, 2, 3});
    tmpl->transform().setLocalEulerAngles({0, 90, 0});
    scene.step();
    engine::SceneObject* level = scene.levels().CurrentLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->transform().parent(), &scene.anchor());
    EXPECT_EQ(level->transform().localPosition(), engine::Vec3(0, 0, 0));
    // A quaternion and its negative describe the same turn, so w may be 1 or -1 when there is no
    // rotation.
    EXPECT_FLOAT_EQ(std::abs(level->transform().localRotation().w), 1.0f);
    // With no local offset left, the world position is the anchor's own.
    EXPECT_EQ(level->transform().position(), engine::Vec3(5, 0, -3));
}

TEST(LevelIndexTest, RepeatStartOutsideTheLevelsIsClampedWithOneLogLine) {
    struct BadRepeat {
        int authored;
        int clamped;
        std::vector<int> indicesFrom5;  // levels 5, 6, 7
    };
    const std::vector<BadRepeat> cases{
        {4, 3, {3, 3, 3}},
        {9, 3, {3, 3, 3}},
        {-1, 0, {0, 1, 2}},
        {-20, 0, {0, 1, 2}},
    };
    for (const BadRepeat& c : cases) {
        SCOPED_TRACE("R=" + std::to_string(c.authored));
        GlobalsGuard guard;
        LevelSceneOptions options;
        options.repeatStartingLevel = c.authored;
        // Level 4 is the last one before repeating starts, so the first frame gives index 3
        // whatever the clamped start is, and the three calls that follow show its effect.
        options.levelNumber = 4;
        LevelScene scene(options);
        scene.step();
        EXPECT_EQ(scene.levels()._levelIndex, 3);
        EXPECT_EQ(scene.levels().RepeatStartingLevel, c.clamped);
        for (int index : c.indicesFrom5) {
            scene.levels().NextLevel();
            EXPECT_EQ(scene.levels()._levelIndex, index);
        }
        // Four levels were placed by now, one by the first frame and three by NextLevel. The
        // clamped value is kept in the field, and the line must not come again for each placement.
        EXPECT_EQ(CountLogLines("RepeatStartingLevel"), 1);
    }
}

TEST(LevelIndexTest, ManualLoadTakesTheNumberWithoutTheRepeatRule) {
    GlobalsGuard guard;
    LevelScene scene;  // N = 4, R = 1
    scene.step();
    // A manual number wraps as (number-1)%4: 6 gives 5%4=1 and 9 gives 8%4=0. The repeat rule
    // would give index 1 for level 5, where a manual load gives 0.
    const std::vector<std::pair<int, int>> cases{{3, 2}, {5, 0}, {6, 1}, {9, 0}, {4, 3}};
    for (const auto& [number, index] : cases) {
        SCOPED_TRACE("manual level " + std::to_string(number));
        scene.levels().LoadLevelManually(number);
        EXPECT_EQ(scene.levels()._levelNumber, number);
        EXPECT_EQ(scene.levels()._levelIndex, index);
        scene.step();
        EXPECT_EQ(scene.placedLevels(), std::vector<std::string>{"Level " + std::to_string(index + 1)});
    }
}
