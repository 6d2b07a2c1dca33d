// The state hash keeps its parts apart: a change to the record, to an actor's position or to what an
// actor holds shows in that part alone, and the combined hash follows every part.
#include "tests/game/restaurant/chefs/KitchenWorld.h"

#include "game/replay/GameStateHash.h"

using namespace cheftest;

namespace {

// Names of the parts whose hash differs between two snapshots of the same parts list.
std::vector<std::string> changed(const std::vector<StatePart>& before, const std::vector<StatePart>& after) {
    // Comparison goes by index, so both lists must hold the same parts in the same order. A length
    // mismatch is reported but does not stop the loop, which runs to the shorter length and so
    // never reads past either end.
    std::vector<std::string> names;
    EXPECT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < std::min(before.size(), after.size()); ++i) {
        EXPECT_EQ(before[i].name, after[i].name);
        if (before[i].hash != after[i].hash) names.push_back(before[i].name);
    }
    return names;
}

}  // namespace

TEST(GameStateHash, EachChangeShowsInItsOwnPart) {
    KitchenWorld k;
    k.buy({1, 1});
    k.step(4);
    const std::vector<StatePart> start = GameStateHash::Parts(k.world);
    ASSERT_GE(start.size(), 4u);
    EXPECT_EQ(start[0].name, "record");
    EXPECT_EQ(start[1].name, "flow");
    EXPECT_EQ(start[2].name, "chef 1");
    EXPECT_EQ(start[3].name, "chef 2");
    EXPECT_EQ(GameStateHash::Parts(k.world), start) << "the hash of one state is not repeatable";

    // Every case is measured against the one snapshot in start, so undo has to put back the exact
    // value that change altered. The lambdas capture k by reference and act on the live world; no
    // frame is stepped between change and undo, which keeps simulation progress out of the
    // comparison.
    const struct {
        const char* what;
        std::function<void()> change;
        std::function<void()> undo;
        std::vector<std::string> parts;
    } cases[] = {
        {"money", [&] { k.data->Player.Money += 1; }, [&] { k.data->Player.Money -= 1; }, {"record"}},
        {"a tuning list entry", [&] { k.data->Settings.foodCookTime[2] += 0.5f; },
         [&] { k.data->Settings.foodCookTime[2] -= 0.5f; }, {"record"}},
        {"the second chef's position",
         [&] { k.chef(1).transform().setPosition(k.chef(1).transform().position() + engine::Vec3(0, 0, 0.001f)); },
         [&] { k.chef(1).transform().setPosition(k.chef(1).transform().position() - engine::Vec3(0, 0, 0.001f)); },
         {"chef 2"}},
        {"the first chef's state", [&] { k.chef(0).currentChefState = State::Delivering; },
         [&] { k.chef(0).currentChefState = State::Waiting; }, {"chef 1"}},
        {"an order held by the first chef", [&] { k.chef(0).orderToCook = k.makeOrder(k.dishes[1]); },
         [&] { k.chef(0).orderToCook.reset(); }, {"chef 1"}},
        {"the time scale", [&] { k.world.time().timeScale = 2; }, [&] { k.world.time().timeScale = 1; }, {"flow"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The undo steps for the first chef write Waiting and an empty order as fixed values. They
        // restore the snapshot only if the chef began that way, hence the fatal checks.
        ASSERT_EQ(k.chef(0).currentChefState, State::Waiting);
        ASSERT_FALSE(k.chef(0).orderToCook);
        c.change();
        const std::vector<StatePart> after = GameStateHash::Parts(k.world);
        EXPECT_EQ(changed(start, after), c.parts);
        EXPECT_NE(GameStateHash::Combine(after), GameStateHash::Combine(start));
        c.undo();
        // Confirms the undo worked; a leftover difference would otherwise leak into the next case
        // and show up there as an extra part.
        EXPECT_EQ(GameStateHash::Combine(GameStateHash::Parts(k.world)), GameStateHash::Combine(start));
    }
}

TEST(GameStateHash, AHiddenActorIsNotPartOfTheState) {
    KitchenWorld k;
    k.buy({1, 1});
    k.step(2);
    const std::size_t before = GameStateHash::Parts(k.world).size();
    k.chef(1).sceneObject().setActive(false);
    // No step follows setActive, so the part count reflects the active flag at the moment Parts is
    // called. One chef hidden means exactly one part fewer.
    EXPECT_EQ(GameStateHash::Parts(k.world).size(), before - 1);
}
