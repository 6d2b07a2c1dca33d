// The dispatcher: one query per execute, and the apply gets that query's answer; a refused action or one
// the game refuses after all changes nothing and tells no listener; every dispatcher starts with the
// game's whole catalogue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/data/ActionDispatcher.h"
#include "game/data/GameSession.h"
#include "game/data/UpgradeTrack.h"

namespace {

// The dispatcher takes ownership of the action, so the counts live outside it, where the test can
// still read them after the action has been handed over.
struct Calls {
    int queries = 0;
    int applies = 0;
    // Starts at a price that the action does not quote, so a later 12 can only have come from the
    // answer passed to Apply.
    float appliedCost = -1;
};

// Says yes at a price of 12 until `refuse`; its apply succeeds unless `fail`.
class CountingAction : public PlayerAction {
public:
    explicit CountingAction(Calls& calls) : calls_(calls) {}
    const char* Name() const override { return "count"; }
    ActionQuery Query(const GameState&, const engine::World&, const ActionArgs&) const override {
        // Query is const, yet it can count because calls_ is a reference to a struct outside the
        // action.
        ++calls_.queries;
        return refuse ? ActionQuery::No(ActionRefusal::WrongState, "not now") : ActionQuery::Yes(12);
    }
    bool Apply(GameState&, engine::World&, const ActionArgs&, const ActionQuery& answer) override {
        ++calls_.applies;
        calls_.appliedCost = answer.cost;
        return !fail;
    }
    bool refuse = false;
    bool fail = false;

private:
    // The Calls passed in must outlive every Query and Apply made on this action.
    Calls& calls_;
};

TEST(ActionDispatcher, AnExecuteAsksOnceAndAppliesWithThatAnswer) {
    engine::World world;
    ActionDispatcher& actions = ActionDispatcher::Of(world);
    Calls calls;
    auto owned = std::make_unique<CountingAction>(calls);
    // Taken before the move: moving the unique_ptr hands over the pointer and leaves the object
    // where it is, so this reference can still switch refuse and fail later.
    CountingAction& action = *owned;
    actions.Register(std::move(owned));
    int heard = 0;
    actions.AddListener([&heard](const ExecutedAction&) { ++heard; });

    EXPECT_TRUE(actions.Execute("count").ok());
    EXPECT_EQ(calls.queries, 1);
    EXPECT_EQ(calls.applies, 1);
    EXPECT_EQ(calls.appliedCost, 12);
    EXPECT_EQ(heard, 1);

    action.refuse = true;
    EXPECT_EQ(actions.Execute("count").reason, ActionRefusal::WrongState);
    EXPECT_EQ(calls.queries, 2);
    EXPECT_EQ(calls.applies, 1) << "a refused action is not applied";

    // Query says yes again and Apply returns false, so queries reaches 3 while the listener count
    // and ExecutedCount both stay at 1 from the first execute.
    action.refuse = false;
    action.fail = true;
    const ActionQuery failed = actions.Execute("count");
    EXPECT_EQ(failed.reason, ActionRefusal::NotReady);
    EXPECT_EQ(failed.text, "the game refused it");
    EXPECT_EQ(calls.queries, 3);
    EXPECT_EQ(heard, 1) << "neither a refused action nor a failed one is told";
    EXPECT_EQ(actions.ExecutedCount(), 1u);
}

TEST(ActionDispatcher, EveryWorldsDispatcherStartsWithTheWholeCatalogue) {
    engine::World a;
    engine::World b;
    const std::vector<std::string> names = ActionDispatcher::Of(a).Names();
    EXPECT_EQ(ActionDispatcher::Of(b).Names(), names);
    for (const UpgradeTrack* track : UpgradeTrack::All())
        EXPECT_NE(ActionDispatcher::Of(a).Find(track->action), nullptr) << track->action;
    for (const char* name : {"start-play", "speed-up", "retry", "next-level", "start-next-level", "reset-progress",
                             "add-money", "collect-away-earnings", "tune", "toggle-sound", "toggle-vibration",
                             "camera-drag", "camera-setting", "set-setting"})
        EXPECT_NE(ActionDispatcher::Of(a).Find(name), nullptr) << name;
    // The 14 names listed above leave five more, so adding an action to the catalogue or dropping
    // one fails here until the number is changed.
    EXPECT_EQ(names.size(), 19u);
}

}  // namespace
