/*
 * Checks which level names are accepted and what is placed when the chosen name cannot be used. A
 * name comes from the authored list or from an order string split at slashes, and it is tested
 * before a template is looked up. A refused name, an index outside the list or the order, or a
 * missing template leads to the first authored level and one log line. With an empty list nothing
 * is placed, and later calls must still return normally.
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

// Fragments of log lines that the tests count; changing the wording in the level manager means
// changing it here too.
const std::string kRefused = "refused level name";
const std::string kFirstLevel = "loading the first level";

struct NameCase {
    std::string name;
    bool valid;
};

// The name with a zero byte is built with an explicit length. Built from the plain literal it
// would end at that byte and become "1", which is a valid name.
const std::vector<NameCase> kNames{
    {"1", true},         {"Level_2", true}, {"street-night", true}, {"ABCxyz0189", true},
    {"", false},         {"/", false},      {"../1", false},        {"..", false},
    {"a/b", false},      {"a\\b", false},   {"1 ", false},          {"1.json", false},
    {"C:1", false},      {"~1", false},     {"caf\xc3\xa9", false}, {std::string("1\0x", 3), false},
    {"1\n2", false},     {"%2e%2e", false},
};

}  // namespace

TEST(LevelNameTest, OnlyLettersDigitsDashAndUnderscoreMakeALevelName) {
    for (const NameCase& c : kNames) {
        SCOPED_TRACE("name \"" + c.name + "\"");
        EXPECT_EQ(LevelManager::IsValidLevelName(c.name), c.valid);
    }
}

TEST(LevelNameTest, RefusedAuthoredNamesFallBackToTheFirstLevelWithOneLogLine) {
    for (const NameCase& c : kNames) {
        if (c.valid) continue;
        SCOPED_TRACE("name \"" + c.name + "\"");
        GlobalsGuard guard;
        LevelSceneOptions options;
        // The tested name stands in the middle and level 2 picks it, so "Level 1" can come only
        // from the fallback and not from normal placement.
        options.levels = {"1", c.name, "3"};
        options.levelNumber = 2;
        LevelScene scene(options);
        scene.step();
        EXPECT_EQ(scene.placedLevels(), std::vector<std::string>{"Level 1"});
        EXPECT_EQ(CountLogLines(kRefused), 1);
        // The line stays one line whatever the name holds.
        for (const std::string& line : engine::Log::recent()) {
            if (line.find(kRefused) != std::string::npos) {
                EXPECT_EQ(line.find('\n'), std::string::npos);
            }
        }
    }
}

TEST(LevelNameTest, RefusedNamesInALevelOrderFallBackTheSameWay) {
    struct OrderCase {
        std::string fetched;
        std::string remembered;
        int levelNumber;
        std::string placed;
        std::string logFragment;  // empty: no fallback line
    };
    // The level number picks an entry of the order by its index: level 2 of "2/../x/4" takes ".."
    // and is refused, and level 4 of "1/2" asks for index 3 of two entries. The fallback is "A",
    // the first of the authored list, not the first entry of the order. In "4/3/2/1" level 2 takes
    // "3", a usable name, so no fallback line is expected.
    const std::vector<OrderCase> cases{
        {"2/../x/4", "", 2, "Level A", kRefused},
        {"", "1/a\\b", 2, "Level A", kRefused},
        {"1//3", "", 2, "Level A", kRefused},  // an empty entry
        {"1/2", "", 4, "Level A", "past the level order"},
        {"4/3/2/1", "", 2, "Level 3", ""},
        {"", "4/3/2/1", 1, "Level 4", ""},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE("fetched \"" + c.fetched + "\" remembered \"" + c.remembered + "\" level " +
                     std::to_string(c.levelNumber));
        GlobalsGuard guard;
        // The list names A to D and the orders name 1 to 4, so the placed level tells which source
        // was used. The hooks are set before the first frame, when the name is chosen.
        LevelServices::RemoteConfigActiveHook = [] { return true; };
        LevelServices::FetchedLevelOrderHook = [order = c.fetched] { return order; };
        LevelSceneOptions options;
        options.levels = {"A", "B", "C", "D"};
        options.extraTemplates = {"1", "2", "3", "4"};
        options.levelNumber = c.levelNumber;
        LevelScene scene(options);
        // The record the save controller loads on the first frame carries the remembered order.
        GlobalVariables::GameData = std::make_shared<GameData>();
        GlobalVariables::GameData->Settings.RemoteLevelOrder = c.remembered;
        ASSERT_TRUE(SaveLoadController::Instance->SaveGameData());
        scene.step();
        EXPECT_EQ(scene.placedLevels(), std::vector<std::string>{c.placed});
        if (c.logFragment.empty()) {
            EXPECT_EQ(CountLogLines(kFirstLevel), 0);
        } else {
            EXPECT_EQ(CountLogLines(c.logFragment), 1);
        }
    }
}

TEST(LevelNameTest, EmptyListAndIndicesPastTheListDoNotCrash) {
    {
        SCOPED_TRACE("no levels authored");
        GlobalsGuard guard;
        LevelSceneOptions options;
        options.levels = {};
        LevelScene scene(options);
        scene.step();
        EXPECT_TRUE(scene.placedLevels().empty());
        EXPECT_EQ(scene.levels().CurrentLevel(), nullptr);
        // Counted before the two calls below, so it covers just the first frame.
        EXPECT_EQ(CountLogLines("no level is authored"), 1);
        scene.levels().NextLevel();
        scene.levels().LoadLevelManually(3);
        scene.step();
        EXPECT_TRUE(scene.placedLevels().empty());
    }
    for (int number : {0, -2, -5}) {
        SCOPED_TRACE("manual level " + std::to_string(number));
        GlobalsGuard guard;
        LevelScene scene;
        scene.step();
        // Level 4 is placed first. Otherwise "Level 1" could simply be the level left from the
        // first frame, and the test would pass without any fallback.
        scene.levels().LoadLevelManually(4);
        scene.step();
        scene.levels().LoadLevelManually(number);  // index below 0
        scene.step();
        EXPECT_EQ(scene.placedLevels(), std::vector<std::string>{"Level 1"});
        EXPECT_EQ(CountLogLines("past the 4 authored levels"), 1);
    }
    {
        SCOPED_TRACE("first-frame level number 0");
        GlobalsGuard guard;
        LevelSceneOptions options;
        // Number 0 gives an index below 0 as well, this time through the first frame instead of a
        // manual load.
        options.levelNumber = 0;
        LevelScene scene(options);
        scene.step();
        EXPECT_EQ(scene.placedLevels(), std::vector<std::string>{"Level 1"});
    }
}

TEST(LevelNameTest, AValidNameWithoutATemplateFallsBackToTheFirstLevel) {
    GlobalsGuard guard;
    LevelSceneOptions options;
    options.levels = {"1", "2"};
    LevelScene scene(options);
    scene.step();
    // The entry is changed after the scene has been set up with templates for "1" and "2". The new
    // name passes the name check, so the load gets as far as the template lookup and fails there.
    scene.levels().LevelResourcePaths[1] = "missing";
    scene.levels().LoadLevelManually(2);
    scene.step();
    EXPECT_EQ(scene.placedLevels(), std::vector<std::string>{"Level 1"});
    EXPECT_EQ(CountLogLines("no level template at Levels/Level-missing"), 1);
}
