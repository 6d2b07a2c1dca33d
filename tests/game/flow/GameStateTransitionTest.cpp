/*
 * Checks what a single request does: the asset's previous and current state are updated first,
 * then the general event is delivered, then the event of the new state. The fixture attaches two
 * recorders and one general-only listener and steps once, so they are subscribed before a test
 * body runs. A table covers pairs of states, and further tests send requests through the facade,
 * the manager, the factory and the asset. Most tests first set a known state and clear the call
 * list, so that only the request under test is compared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/flow/GameStateAdapter.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/gamestates/GameState.h"
#include "game/flow/gamestates/GameStateFacade.h"
#include "game/flow/gamestates/GameStateFactory.h"
#include "tests/game/flow/StateRecorder.h"

using flowtest::CallList;
using flowtest::StateScene;

namespace {

// In each row expectedPrev equals from and expectedCurrent equals request, since no pair is
// refused.
struct TransitionCase {
    GameStates from;
    GameStates request;
    GameStates expectedPrev;
    GameStates expectedCurrent;
    CallList expectedCalls;  // listeners A, B (recorders) and G (general only), added in that order
};

// From PLAYING, a request for PAUSE leaves PLAYING as previous and PAUSE as current. It gives five
// lines: three general ones in the order A, B, G, then Pause from A and B. G has no line of its
// own for the state because it records only the general callback.
const std::vector<TransitionCase> kTransitions{
    {GameStates::MAIN_MENU, GameStates::PLAYING, GameStates::MAIN_MENU, GameStates::PLAYING,
     {"A general PLAYING", "B general PLAYING", "G general PLAYING", "A Playing", "B Playing"}},
    {GameStates::PLAYING, GameStates::PAUSE, GameStates::PLAYING, GameStates::PAUSE,
     {"A general PAUSE", "B general PAUSE", "G general PAUSE", "A Pause", "B Pause"}},
    {GameStates::PAUSE, GameStates::PLAYING, GameStates::PAUSE, GameStates::PLAYING,
     {"A general PLAYING", "B general PLAYING", "G general PLAYING", "A Playing", "B Playing"}},
    {GameStates::PLAYING, GameStates::SETTINGS, GameStates::PLAYING, GameStates::SETTINGS,
     {"A general SETTINGS", "B general SETTINGS", "G general SETTINGS", "A Settings", "B Settings"}},
    {GameStates::SETTINGS, GameStates::PLAYING, GameStates::SETTINGS, GameStates::PLAYING,
     {"A general PLAYING", "B general PLAYING", "G general PLAYING", "A Playing", "B Playing"}},
    {GameStates::PLAYING, GameStates::LEVEL_COMPLETE, GameStates::PLAYING, GameStates::LEVEL_COMPLETE,
     {"A general LEVEL_COMPLETE", "B general LEVEL_COMPLETE", "G general LEVEL_COMPLETE", "A LevelComplete",
      "B LevelComplete"}},
    {GameStates::LEVEL_COMPLETE, GameStates::MAIN_MENU, GameStates::LEVEL_COMPLETE, GameStates::MAIN_MENU,
     {"A general MAIN_MENU", "B general MAIN_MENU", "G general MAIN_MENU", "A MainMenu", "B MainMenu"}},
    {GameStates::PLAYING, GameStates::LEVEL_FAIL, GameStates::PLAYING, GameStates::LEVEL_FAIL,
     {"A general LEVEL_FAIL", "B general LEVEL_FAIL", "G general LEVEL_FAIL", "A LevelFail", "B LevelFail"}},
    {GameStates::LEVEL_FAIL, GameStates::FINAL_MOMENTUM, GameStates::LEVEL_FAIL, GameStates::FINAL_MOMENTUM,
     {"A general FINAL_MOMENTUM", "B general FINAL_MOMENTUM", "G general FINAL_MOMENTUM", "A FinalMomentum",
      "B FinalMomentum"}},
    {GameStates::FINAL_MOMENTUM, GameStates::SETTINGS, GameStates::FINAL_MOMENTUM, GameStates::SETTINGS,
     {"A general SETTINGS", "B general SETTINGS", "G general SETTINGS", "A Settings", "B Settings"}},
    // No transition table: a state may follow itself and is announced again.
    {GameStates::PLAYING, GameStates::PLAYING, GameStates::PLAYING, GameStates::PLAYING,
     {"A general PLAYING", "B general PLAYING", "G general PLAYING", "A Playing", "B Playing"}},
    {GameStates::MAIN_MENU, GameStates::MAIN_MENU, GameStates::MAIN_MENU, GameStates::MAIN_MENU,
     {"A general MAIN_MENU", "B general MAIN_MENU", "G general MAIN_MENU", "A MainMenu", "B MainMenu"}},
    {GameStates::LEVEL_COMPLETE, GameStates::LEVEL_FAIL, GameStates::LEVEL_COMPLETE, GameStates::LEVEL_FAIL,
     {"A general LEVEL_FAIL", "B general LEVEL_FAIL", "G general LEVEL_FAIL", "A LevelFail", "B LevelFail"}},
};

// The test framework builds a new fixture for each test, so the asset, the subscriptions and the
// call list start afresh.
class GameStateTransitionTest : public ::testing::Test {
protected:
    GameStateTransitionTest() {
        scene.addRecorder("A");
        scene.addRecorder("B");
        // Added last, so its line comes third among the general ones. Its label and list are set
        // by hand because addRecorder creates only recorders.
        auto& g = scene.world.createObject("Listener G").addComponent<flowtest::GeneralOnlyListener>();
        g.label = "G";
        g.calls = &scene.calls;
        scene.step();  // listeners subscribe on their first frame
    }

    StateScene scene;
    GameStateAdapter adapter;
};

}  // namespace

TEST_F(GameStateTransitionTest, TransitionsRecordPreviousAndCurrentAndNotifyGeneralFirst) {
    for (const TransitionCase& c : kTransitions) {
        SCOPED_TRACE(ToString(c.from) + " -> " + ToString(c.request));
        // Reaches the starting state by an ordinary request, which is announced like any other;
        // clearing the list removes those lines. Since each row sets its own start, the rows do
        // not depend on their order.
        adapter.ChangeGameState(c.from);
        scene.calls.clear();

        adapter.ChangeGameState(c.request);

        EXPECT_EQ(scene.asset->PrevGameState, c.expectedPrev);
        EXPECT_EQ(scene.asset->CurrentGameState, c.expectedCurrent);
        EXPECT_EQ(adapter.GetCurrentGameState(), c.expectedCurrent);
        // Compares the whole list, so a missing, repeated or misplaced callback fails the row.
        EXPECT_EQ(scene.calls, c.expectedCalls);
    }
}

TEST_F(GameStateTransitionTest, EveryRequesterReachesTheSameController) {
    scene.world.createObject("GameStateManager").addComponent<GameStateManager>();
    scene.step();  // the manager opens in MAIN_MENU
    // The loop below starts its chain of previous states from this value, so it has to hold before
    // the first requester runs.
    ASSERT_EQ(scene.asset->CurrentGameState, GameStates::MAIN_MENU);

    // Wraps interfaces with different method names in one callable, so that a single loop can put
    // them all through the same checks.
    struct Requester {
        const char* name;
        std::function<void(GameStates)> request;
    };
    VornGames::GameStatesFactory::GameStateFacade facade;
    GameStateAdapter secondAdapter;
    // The lambdas capture locals and the fixture by reference, so they may only be called within
    // this test body.
    const std::vector<Requester> requesters{
        {"adapter", [&](GameStates s) { adapter.ChangeGameState(s); }},
        {"second adapter", [&](GameStates s) { secondAdapter.ChangeGameState(s); }},
        {"package facade", [&](GameStates s) { facade.ChangeGameState(s); }},
        {"manager", [](GameStates s) { GameStateManager::Instance->ChangeState(s); }},
        {"factory", [](GameStates s) {
             // The state object is a temporary that lives until the end of this expression, and
             // the listeners are called within it. The factory gives null for values without a
             // class, so the sequence may only use values that have one.
             VornGames::GameStatesFactory::GameStateFactory::GetGameState(s)->ChangeGameState();
         }},
    };
    // Carries the state left by one requester over to the next. The facade's request for
    // LEVEL_FAIL must find SETTINGS as previous, which the second adapter set, and this proves
    // that both write to the same asset.
    GameStates previous = GameStates::MAIN_MENU;
    // Paired with the requesters by index, from PLAYING for the adapter to PAUSE for the factory,
    // so it needs at least as many entries. Neighbours must differ, and the first must not be
    // MAIN_MENU, or the check that the previous state no longer matches would fail.
    const std::vector<GameStates> sequence{GameStates::PLAYING, GameStates::SETTINGS, GameStates::LEVEL_FAIL,
                                           GameStates::FINAL_MOMENTUM, GameStates::PAUSE};
    for (std::size_t i = 0; i < requesters.size(); ++i) {
        const GameStates next = sequence[i];
        SCOPED_TRACE(requesters[i].name);
        scene.calls.clear();
        requesters[i].request(next);
        EXPECT_EQ(scene.asset->PrevGameState, previous);
        EXPECT_EQ(scene.asset->CurrentGameState, next);
        // Three general lines and two for the state itself. A wrong count stops the test before
        // the list is indexed.
        ASSERT_EQ(scene.calls.size(), 5u);
        EXPECT_EQ(scene.calls[0], "A general " + ToString(next));
        // Everyone reads the one state the asset holds.
        EXPECT_TRUE(adapter.CheckGameState(next));
        EXPECT_TRUE(secondAdapter.CheckGameState(next));
        EXPECT_TRUE(facade.CheckGameState(next));
        EXPECT_TRUE(GameStateManager::Instance->CheckGameState(next));
        EXPECT_FALSE(GameStateManager::Instance->CheckGameState(previous));
        EXPECT_EQ(GameStateManager::Instance->GetCurrentGameState(), next);
        previous = next;
    }
}

TEST_F(GameStateTransitionTest, CallbacksSeeTheNewStateAndTheOneLeft) {
    flowtest::StateRecorder& watcher = scene.addRecorder("W");
    // The fixture's step ran before this recorder existed, so it needs a frame of its own to
    // subscribe.
    scene.step();
    std::vector<std::string> seen;
    // Reads the state from inside the callback. The check asks for LEVEL_COMPLETE, so a callback
    // that ran before the state was recorded would report "no".
    watcher.hook = [&](flowtest::StateRecorder&, const std::string& callback) {
        seen.push_back(callback + " current=" + ToString(adapter.GetCurrentGameState()) +
                       " prev=" + ToString(scene.asset->PrevGameState) +
                       " check=" + (adapter.CheckGameState(GameStates::LEVEL_COMPLETE) ? "yes" : "no"));
    };
    adapter.ChangeGameState(GameStates::PLAYING);
    // The PLAYING request ran the hook as well, so its lines are dropped.
    seen.clear();

    adapter.ChangeGameState(GameStates::LEVEL_COMPLETE);

    // The two lines agree on everything but the callback, which shows that recording is complete
    // before the first listener is called.
    const std::vector<std::string> expected{
        "general current=LEVEL_COMPLETE prev=PLAYING check=yes",
        "LevelComplete current=LEVEL_COMPLETE prev=PLAYING check=yes",
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(GameStateTransitionTest, TheAssetsOwnTestStateRequestsThroughTheFactory) {
    // Setting this field requests nothing by itself, and the PLAYING request that follows leaves
    // it alone; TestState uses it later.
    scene.asset->TestGameState = GameStates::LEVEL_FAIL;
    adapter.ChangeGameState(GameStates::PLAYING);
    scene.calls.clear();

    scene.asset->TestState();

    EXPECT_EQ(scene.asset->CurrentGameState, GameStates::LEVEL_FAIL);
    EXPECT_EQ(scene.asset->PrevGameState, GameStates::PLAYING);
    const CallList expected{"A general LEVEL_FAIL", "B general LEVEL_FAIL", "G general LEVEL_FAIL",
                            "A LevelFail", "B LevelFail"};
    // The five lines show that this path reaches the listeners, unlike the asset's ChangeState in
    // the next test.
    EXPECT_EQ(scene.calls, expected);
}

TEST_F(GameStateTransitionTest, AssetChangeStateRecordsWithoutNotifying) {
    // Written straight into the field, which tells no listener and gives the next line a known
    // state to move into previous.
    scene.asset->CurrentGameState = GameStates::SETTINGS;
    // Moves SETTINGS to previous and stores PAUSE as current. Delivering events is the
    // controller's part, so code that calls this directly changes the state silently.
    scene.asset->ChangeState(GameStates::PAUSE);
    EXPECT_EQ(scene.asset->PrevGameState, GameStates::SETTINGS);
    EXPECT_EQ(scene.asset->CurrentGameState, GameStates::PAUSE);
    EXPECT_TRUE(scene.calls.empty());
}

TEST_F(GameStateTransitionTest, ARequestForAValueWithoutAStateClassChangesNothing) {
    // A start other than MAIN_MENU makes an unchanged state distinguishable from one that was
    // reset.
    adapter.ChangeGameState(GameStates::SETTINGS);
    scene.calls.clear();
    // No class is registered for 42, so the request ends before the controller: nothing is
    // recorded and nobody is notified. A value handed directly to the controller would be recorded
    // even without a class.
    adapter.ChangeGameState(static_cast<GameStates>(42));
    EXPECT_EQ(scene.asset->CurrentGameState, GameStates::SETTINGS);
    EXPECT_TRUE(scene.calls.empty());
}
