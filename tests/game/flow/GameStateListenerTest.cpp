/*
 * Follows a listener's subscription to the controller's events from before its first frame until
 * after its destruction. Recorders append "label callback" lines to a shared list, and each test
 * compares that list after requesting states through an adapter. The order of calls carries the
 * meaning: a world step runs first frames and carries out pending destructions, and clearing the
 * list drops the lines of earlier requests. The expected lists rely on the general event reaching
 * its listeners before the state's own event starts, both in subscription order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/GameStateAdapter.h"
#include "tests/game/flow/StateRecorder.h"

using flowtest::CallList;
using flowtest::StateRecorder;
using flowtest::StateScene;
namespace vg = VornGames::GameStatesFactory;

namespace {

// Listener counts of the controller's eight events, general first, in subscription order.
std::vector<std::size_t> EventSizes(const vg::GameStateController& c) {
    // Returning the counts together lets one comparison catch an event that was missed or joined
    // twice.
    return {c.OnGameStateChange.size(),         c.OnGameStateChangeMainMenu.size(),
            c.OnGameStateChangePlaying.size(),  c.OnGameStateChangeLevelComplete.size(),
            c.OnGameStateChangeLevelFail.size(), c.OnGameStateChangeFinalMomentum.size(),
            c.OnGameStateChangePause.size(),    c.OnGameStateChangeSettings.size()};
}

}  // namespace

TEST(GameStateListenerTest, SubscribesAllEightOnItsFirstFrameAndLeavesAllOnDestroy) {
    StateScene scene;
    // This class records only the general callback, yet the counts below show that it joins all
    // eight events: what a listener handles does not decide what it subscribes to.
    auto& listener = scene.world.createObject("G").addComponent<flowtest::GeneralOnlyListener>();
    listener.calls = &scene.calls;
    // Parentheses select the count-and-value constructor, giving eight zeros and eight ones;
    // braces would make two-element lists.
    const std::vector<std::size_t> none(8, 0), one(8, 1);
    EXPECT_EQ(EventSizes(*scene.controller), none) << "subscribed before its first frame";

    scene.step();
    EXPECT_EQ(EventSizes(*scene.controller), one);

    // This only requests the destruction; the following step carries it out, so the counts are
    // read after that step.
    scene.world.destroy(listener.sceneObject());
    scene.step();
    EXPECT_EQ(EventSizes(*scene.controller), none);
}

TEST(GameStateListenerTest, AListenerBeforeItsFirstFrameMissesChanges) {
    StateScene scene;
    scene.addRecorder("A");
    scene.step();
    GameStateAdapter adapter;
    // Added after the step, so this recorder stays unsubscribed while PLAYING is delivered.
    scene.addRecorder("Late");

    adapter.ChangeGameState(GameStates::PLAYING);
    EXPECT_EQ(scene.calls, (CallList{"A general PLAYING", "A Playing"}));

    scene.step();
    scene.calls.clear();
    adapter.ChangeGameState(GameStates::PAUSE);
    // Late subscribed one frame after A, so it follows A within each of the two events.
    EXPECT_EQ(scene.calls, (CallList{"A general PAUSE", "Late general PAUSE", "A Pause", "Late Pause"}));
}

TEST(GameStateListenerTest, ADestroyedListenerHearsNothingFromTheNextChangeOn) {
    StateScene scene;
    scene.addRecorder("A");
    StateRecorder& b = scene.addRecorder("B");
    scene.addRecorder("C");
    scene.step();
    GameStateAdapter adapter;

    scene.world.destroy(b);  // the component alone
    scene.step();
    adapter.ChangeGameState(GameStates::LEVEL_COMPLETE);

    // B's departure leaves a gap but does not disturb the order of A and C.
    EXPECT_EQ(scene.calls, (CallList{"A general LEVEL_COMPLETE", "C general LEVEL_COMPLETE", "A LevelComplete",
                                     "C LevelComplete"}));
}

TEST(GameStateListenerTest, DestroyingAListenerDuringDeliveryTakesEffectAtTheEndOfTheFrame) {
    StateScene scene;
    StateRecorder& a = scene.addRecorder("A");
    StateRecorder& b = scene.addRecorder("B");
    scene.addRecorder("C");
    scene.step();
    GameStateAdapter adapter;
    // A destroys B (listed after it) from inside its general callback, and itself from its state callback.
    a.hook = [&](StateRecorder& self, const std::string& callback) {
        // The general event is still being delivered at this point and B is next in line, so this
        // shows that a destroy request does not cut the delivery short.
        if (callback == "general") scene.world.destroy(b.sceneObject());
        if (callback == "Playing") scene.world.destroy(self.sceneObject());
    };

    adapter.ChangeGameState(GameStates::PLAYING);
    // Both stay alive until the frame ends, so this change reaches everyone.
    EXPECT_EQ(scene.calls, (CallList{"A general PLAYING", "B general PLAYING", "C general PLAYING", "A Playing",
                                     "B Playing", "C Playing"}));

    // Ends the frame in which both destructions were requested, which leaves C as the only
    // subscriber.
    scene.step();
    scene.calls.clear();
    adapter.ChangeGameState(GameStates::SETTINGS);
    EXPECT_EQ(scene.calls, (CallList{"C general SETTINGS", "C Settings"}));
}

TEST(GameStateListenerTest, AListenerThatHidesItselfDuringDeliveryKeepsListening) {
    StateScene scene;
    StateRecorder& a = scene.addRecorder("A");
    scene.addRecorder("B");
    scene.step();
    GameStateAdapter adapter;
    a.hook = [](StateRecorder& self, const std::string& callback) {
        // Runs inside the general callback, so A's object is already inactive when the MainMenu
        // callback is due.
        if (callback == "general") self.sceneObject().setActive(false);
    };

    adapter.ChangeGameState(GameStates::MAIN_MENU);
    EXPECT_FALSE(a.sceneObject().activeSelf());
    EXPECT_EQ(scene.calls, (CallList{"A general MAIN_MENU", "B general MAIN_MENU", "A MainMenu", "B MainMenu"}));

    scene.step();
    scene.calls.clear();
    adapter.ChangeGameState(GameStates::PLAYING);
    // Hiding does not unsubscribe; only destruction does. A screen listener placed on the very
    // panel it hides needs this, or it could never show the panel again.
    EXPECT_EQ(scene.calls, (CallList{"A general PLAYING", "B general PLAYING", "A Playing", "B Playing"}));
}

TEST(GameStateListenerTest, AListenerWithoutAControllerOnItsFirstFrameStaysUnsubscribed) {
    // Built by hand rather than with StateScene, which already contains a controller.
    engine::World world;
    CallList calls;
    auto& r = world.createObject("Lonely").addComponent<StateRecorder>();
    r.label = "R";
    r.calls = &calls;
    // The listener's first frame passes here with no controller to subscribe to.
    world.step(1.f / 60);

    auto& controller = world.createObject("Controller").addComponent<vg::GameStateController>();
    controller.GameStateData = std::make_shared<vg::GameStateDataScriptable>();
    GameStateAdapter().ChangeGameState(GameStates::PLAYING);
    EXPECT_TRUE(calls.empty());
    // The asset did record PLAYING, so the empty call list means that the listener was not
    // subscribed, not that the request was lost.
    EXPECT_EQ(controller.GameStateData->CurrentGameState, GameStates::PLAYING);
}

TEST(GameStateListenerTest, AListenerOutlivingItsControllerIsDestroyedQuietly) {
    StateScene scene;
    StateRecorder& a = scene.addRecorder("A");
    scene.step();
    scene.world.destroy(scene.controller->sceneObject());
    scene.step();
    // The rest of the test depends on this: the listener is destroyed while there is no controller
    // to unsubscribe from.
    ASSERT_EQ(vg::GameStateController::Instance.get(), nullptr);

    scene.world.destroy(a.sceneObject());
    scene.step();  // its destroy hook finds nothing to leave
    GameStateAdapter().ChangeGameState(GameStates::PLAYING);
    EXPECT_TRUE(scene.calls.empty());
}

TEST(GameStateListenerTest, ACopiedListenerSubscribesOnItsOwnFirstFrame) {
    StateScene scene;
    engine::SceneObject& tmpl = scene.world.createTemplate("ListenerTemplate");
    auto& original = tmpl.addComponent<StateRecorder>();
    original.label = "T";
    // Copies take over the label and this pointer, which is why both of them write "T" lines into
    // the same list.
    original.calls = &scene.calls;
    scene.step();
    EXPECT_EQ(scene.controller->OnGameStateChange.size(), 0u) << "templates run no life cycle";

    scene.world.instantiate(tmpl);
    scene.world.instantiate(tmpl);
    scene.step();
    GameStateAdapter().ChangeGameState(GameStates::PAUSE);
    // Two copies with a subscription each give two lines per event; the template adds none.
    EXPECT_EQ(scene.calls, (CallList{"T general PAUSE", "T general PAUSE", "T Pause", "T Pause"}));
}
