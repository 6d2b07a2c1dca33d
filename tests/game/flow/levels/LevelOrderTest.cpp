/*
 * Checks where a level's name comes from and which side effects choosing it has. While remote
 * configuration is active, a fetched order is used first, then the order remembered in the save
 * record, then the authored list; while it is off, the list is used. The hooks and the saved
 * record must be in place before the first step, since that frame loads the record and picks the
 * level. The other tests cover the debug lines of a development build and the name handed to the
 * level editor.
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

struct OrderCase {
    std::string label;
    bool remoteActive;
    std::string fetched;
    std::string remembered;
    int levelNumber;
    std::string placed;
    // The order held by the live record after the first frame. A fetched order that was used
    // replaces it; in the other cases it stays as it was, even when remote configuration is off.
    std::string recordOrderAfter;
};

// The level list names A..D, the order strings name the templates 1..4, so the placed level shows
// where its name came from.
const std::vector<OrderCase> kOrderCases{
    {"fetched order wins and is remembered", true, "1/2/3/4", "", 3, "Level 3", "1/2/3/4"},
    {"fetched order replaces a remembered one", true, "4/3/2/1", "1/2/3/4", 1, "Level 4", "4/3/2/1"},
    {"remembered order when nothing was fetched", true, "", "2/1/4/3", 3, "Level 4", "2/1/4/3"},
    {"level list when nothing is fetched or remembered", true, "", "", 2, "Level B", ""},
    {"remote configuration off ignores a remembered order", false, "", "4/3/2/1", 2, "Level B", "4/3/2/1"},
    {"remote configuration off ignores a fetched order", false, "4/3/2/1", "", 1, "Level A", ""},
    {"order index comes from the level count", true, "1/2/3/4/1/4", "", 6, "Level 3", "1/2/3/4/1/4"},
};

}  // namespace

// In the last case the index is still worked out from the four authored levels, not from the six
// entries: level 6 gives (6-5)%3+1=2, the entry "3". Indexing the order directly with 5 would give
// "4".
TEST(LevelOrderTest, TheLevelNameComesFromTheFetchedOrderTheRememberedOneOrTheList) {
    for (const OrderCase& c : kOrderCases) {
        SCOPED_TRACE(c.label);
        GlobalsGuard guard;
        LevelServices::RemoteConfigActiveHook = [active = c.remoteActive] { return active; };
        LevelServices::FetchedLevelOrderHook = [order = c.fetched] { return order; };
        LevelSceneOptions options;
        options.levels = {"A", "B", "C", "D"};
        options.extraTemplates = {"1", "2", "3", "4"};
        options.repeatStartingLevel = 1;
        options.levelNumber = c.levelNumber;
        LevelScene scene(options);
        GlobalVariables::GameData = std::make_shared<GameData>();
        GlobalVariables::GameData->Settings.RemoteLevelOrder = c.remembered;
        // The first frame reads the record back from the file, so a remembered order set just in
        // memory would be lost. The scene has to exist by now, because the save goes through the
        // controller's Instance.
        ASSERT_TRUE(SaveLoadController::Instance->SaveGameData());
        scene.step();
        EXPECT_EQ(scene.placedLevels(), std::vector<std::string>{c.placed});
        EXPECT_EQ(GlobalVariables::GameData->Settings.RemoteLevelOrder, c.recordOrderAfter);
    }
}

TEST(LevelOrderTest, DebugLinesGoOutOnlyInDevelopmentBuilds) {
    for (auto build : {LevelManager::BuildTypes::DEVELOPMENT, LevelManager::BuildTypes::RELEASE}) {
        const bool development = build == LevelManager::BuildTypes::DEVELOPMENT;
        SCOPED_TRACE(development ? "DEVELOPMENT" : "RELEASE");
        GlobalsGuard guard;
        LevelServices::RemoteConfigActiveHook = [] { return true; };
        LevelServices::FetchedLevelOrderHook = [] { return std::string("1/2/3/4"); };
        LevelSceneOptions options;
        options.levelNumber = 3;
        options.configure = [build](LevelManager& m) { m.BuildType = build; };
        LevelScene scene(options);
        scene.step();
        EXPECT_EQ(CountLogLines("LevelIndex = 2"), development ? 1 : 0);
        EXPECT_EQ(CountLogLines("LEVEL_ORDER_STRING = 1/2/3/4"), development ? 1 : 0);
        // The build type also switches the engine log's own development flag, which is global
        // state outside the scene.
        EXPECT_EQ(engine::Log::development(), development);
        EXPECT_EQ(scene.placedLevels(), std::vector<std::string>{"Level 3"});
    }
}

TEST(LevelOrderTest, TheTileEditorGetsTheLevelNameOnlyWhileItIsActive) {
    for (bool editorActive : {true, false}) {
        SCOPED_TRACE(editorActive ? "editor active" : "editor inactive");
        GlobalsGuard guard;
        std::vector<std::string> handed;
        // The hook keeps a reference to this list, so the list is declared before the scene and
        // outlives it.
        LevelServices::LevelEditorHook = [&handed](const std::string& name) { handed.push_back(name); };
        LevelSceneOptions options;
        options.levels = {"A", "B"};
        // Level 2 has index 1, which is "B" in the list. The editor gets the bare name, without
        // the "Level " prefix of the placed object.
        options.levelNumber = 2;
        options.addToScene = [editorActive](engine::World& w) {
            engine::SceneObject& editor = w.createObject("LevelEditor");
            editor.setActive(editorActive);
            // Components wake once the whole scene is built, so the manager is found by name here.
            w.find("LevelManager")->getComponent<LevelManager>()->LevelEditor = &editor.transform();
        };
        LevelScene scene(options);
        scene.step();
        EXPECT_EQ(handed, editorActive ? std::vector<std::string>{"B"} : std::vector<std::string>{});
    }
}
