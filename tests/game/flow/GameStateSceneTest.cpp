/*
 * Takes the controller, the manager and the state asset through scene loads, unloads and reloads.
 * The fixture registers a scene that builds a new controller, listener and manager on each load,
 * while the asset, the call list and the adapter live on. The last state therefore survives in the
 * asset, whereas the two Instance references become empty together with their objects. The
 * remaining tests use a bare world to cover duplicate instances and a controller that has no
 * asset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/flow/GameStateAdapter.h"
#include "game/flow/GameStateManager.h"
#include "tests/game/flow/StateRecorder.h"

using flowtest::CallList;
using flowtest::StateRecorder;
namespace vg = VornGames::GameStatesFactory;

namespace {

const std::string kAssetPath = "GameStateData";

// Scene 0 holds nothing of the state machine; scene 1 holds the controller (with the shared asset from
// the resources), one recording listener and the manager.
class GameStateSceneTest : public ::testing::Test {
protected:
    GameStateSceneTest() {
        // The lambda makes the asset, and loads under this key share one object. That is why the
        // tests can compare a controller's data with asset() and find old states after a reload.
        world.resources().registerAsset<vg::GameStateDataScriptable>(
            kAssetPath, [] { return std::make_shared<vg::GameStateDataScriptable>(); });
        world.registerScene(0, "Boot", [](engine::World&, engine::Scene&) {});
        // Runs on each load of scene 1 and not at registration. It captures the fixture to reach
        // the load counter and the call list.
        world.registerScene(1, "Restaurant", [this](engine::World& w, engine::Scene&) {
            auto& controller = w.createObject("GameStateController").addComponent<vg::GameStateController>();
            controller.GameStateData = w.resources().loadAsset<vg::GameStateDataScriptable>(kAssetPath);
            StateRecorder& r = w.createObject("Listener").addComponent<StateRecorder>();
            // The counter goes up before use, so the first load labels its listener L1 and the
            // next one L2; the call lines thus tell which load's listener heard a change.
            r.label = "L" + std::to_string(++loads);
            r.calls = &calls;
            // Comes after the listener so that the listener is subscribed by the time the manager
            // requests MAIN_MENU on the same first frame.
            w.createObject("GameStateManager").addComponent<GameStateManager>();
        });
    }
    void step() { world.step(1.f / 60); }
    std::shared_ptr<vg::GameStateDataScriptable> asset() {
        return world.resources().loadAsset<vg::GameStateDataScriptable>(kAssetPath);
    }

    engine::World world;
    CallList calls;
    int loads = 0;
    GameStateAdapter adapter;  // outlives every scene, like a requester kept across loads
};

}  // namespace

TEST_F(GameStateSceneTest, TheSceneOpensInMainMenuOnItsFirstFrame) {
    world.loadSceneNow(1);
    // Loading creates the objects, but nothing is requested until their first frame.
    EXPECT_TRUE(calls.empty());
    step();
    EXPECT_EQ(asset()->CurrentGameState, GameStates::MAIN_MENU);
    EXPECT_EQ(calls, (CallList{"L1 general MAIN_MENU", "L1 MainMenu"}));
}

TEST_F(GameStateSceneTest, RequestsWithTheSceneGoneAreDroppedAndTheAssetKeepsTheLastState) {
    world.loadSceneNow(1);
    step();
    GameStateManager::Instance->ChangeState(GameStates::PLAYING);
    // These copies keep referring to the old objects, so they can show that the references read
    // null once those objects are destroyed.
    const engine::Ref<GameStateManager> oldManager = GameStateManager::Instance;
    const engine::Ref<vg::GameStateController> oldController = vg::GameStateController::Instance;

    // Unlike loadSceneNow, this waits for the end of the frame, so the step below carries out the
    // switch.
    world.loadScene(0);
    step();
    EXPECT_EQ(GameStateManager::Instance.get(), nullptr);
    EXPECT_EQ(vg::GameStateController::Instance.get(), nullptr);
    EXPECT_EQ(oldManager.get(), nullptr);
    EXPECT_EQ(oldController.get(), nullptr);

    calls.clear();
    adapter.ChangeGameState(GameStates::LEVEL_FAIL);
    // The factory needs no controller to make the state object; it is the object's own request
    // that then reaches nobody.
    vg::GameStateFactory::GetGameState(GameStates::LEVEL_COMPLETE)->ChangeGameState();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(asset()->CurrentGameState, GameStates::PLAYING);
    EXPECT_EQ(asset()->PrevGameState, GameStates::MAIN_MENU);
    // With nothing recording a state, no state matches.
    EXPECT_FALSE(adapter.CheckGameState(GameStates::PLAYING));
    EXPECT_FALSE(adapter.CheckGameState(GameStates::MAIN_MENU));
    // MAIN_MENU is the answer given when there is no controller, not a recorded state: the asset
    // still says PLAYING.
    EXPECT_EQ(adapter.GetCurrentGameState(), GameStates::MAIN_MENU);

    // The restaurant again: the new controller reads the same asset, which still says PLAYING until the
    // new manager's first frame.
    world.loadSceneNow(1);
    // Instance is set when the controller is created, before any frame has run.
    ASSERT_NE(vg::GameStateController::Instance.get(), nullptr);
    EXPECT_EQ(adapter.GetCurrentGameState(), GameStates::PLAYING);
    step();
    EXPECT_EQ(asset()->CurrentGameState, GameStates::MAIN_MENU);
    EXPECT_EQ(asset()->PrevGameState, GameStates::PLAYING);
    EXPECT_EQ(calls, (CallList{"L2 general MAIN_MENU", "L2 MainMenu"}));
}

TEST_F(GameStateSceneTest, AReloadReplacesTheInstancesAndOnlyTheNewListenersHear) {
    world.loadSceneNow(1);
    step();
    const engine::Ref<GameStateManager> oldManager = GameStateManager::Instance;
    const engine::Ref<vg::GameStateController> oldController = vg::GameStateController::Instance;
    GameStateManager::Instance->ChangeState(GameStates::LEVEL_COMPLETE);

    world.loadScene(1);  // a retry, at the end of this frame
    step();
    EXPECT_EQ(oldManager.get(), nullptr);
    EXPECT_EQ(oldController.get(), nullptr);
    ASSERT_NE(GameStateManager::Instance.get(), nullptr);
    ASSERT_NE(vg::GameStateController::Instance.get(), nullptr);
    EXPECT_EQ(vg::GameStateController::Instance->GameStateData, asset());

    // The reload came at the end of the previous step, so this is the new objects' first frame:
    // the listener subscribes and the manager requests MAIN_MENU, whose lines are cleared next.
    step();
    calls.clear();
    GameStateManager::Instance->ChangeState(GameStates::PLAYING);
    EXPECT_EQ(calls, (CallList{"L2 general PLAYING", "L2 Playing"}));
    // The state left is MAIN_MENU and not LEVEL_COMPLETE, because the new manager's first frame
    // came in between.
    EXPECT_EQ(asset()->PrevGameState, GameStates::MAIN_MENU);
}

TEST(GameStateInstanceTest, TheLastCreatedWinsAndOnlyItsDestructionClearsTheInstance) {
    engine::World world;
    auto& c1 = world.createObject("C1").addComponent<vg::GameStateController>();
    auto& m1 = world.createObject("M1").addComponent<GameStateManager>();
    auto& c2 = world.createObject("C2").addComponent<vg::GameStateController>();
    auto& m2 = world.createObject("M2").addComponent<GameStateManager>();
    EXPECT_EQ(vg::GameStateController::Instance.get(), &c2);
    EXPECT_EQ(GameStateManager::Instance.get(), &m2);

    // One is destroyed with its whole object and the other as a component alone. The second half
    // swaps the two ways, so controller and manager each go through both.
    world.destroy(c1.sceneObject());
    world.destroy(m1);
    world.step(1.f / 60);
    // An earlier instance that goes away must not clear a reference that already points to its
    // successor.
    EXPECT_EQ(vg::GameStateController::Instance.get(), &c2);
    EXPECT_EQ(GameStateManager::Instance.get(), &m2);

    world.destroy(c2);
    world.destroy(m2.sceneObject());
    world.step(1.f / 60);
    EXPECT_EQ(vg::GameStateController::Instance.get(), nullptr);
    EXPECT_EQ(GameStateManager::Instance.get(), nullptr);
}

TEST(GameStateInstanceTest, AControllerWithoutAnAssetStillNotifies) {
    engine::World world;
    world.createObject("Controller").addComponent<vg::GameStateController>();
    CallList calls;
    auto& r = world.createObject("Listener").addComponent<StateRecorder>();
    r.label = "R";
    r.calls = &calls;
    world.step(1.f / 60);

    GameStateAdapter adapter;
    adapter.ChangeGameState(GameStates::SETTINGS);
    EXPECT_EQ(calls, (CallList{"R general SETTINGS", "R Settings"}));
    // SETTINGS was announced, but without an asset it was recorded nowhere, so no state matches.
    EXPECT_FALSE(adapter.CheckGameState(GameStates::SETTINGS));
}
