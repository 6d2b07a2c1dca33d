// Re-pathing to the counter when the kitchen grows: the delayed re-path after a kitchen upgrade acts only
// on the errand that was under way, and chefs heading for the counter while it slides aim at where it
// stops.
#include "tests/game/restaurant/chefs/KitchenWorld.h"

#include "engine/tween/TweenSystem.h"

using namespace cheftest;

namespace {

float groundGap(const engine::Vec3& a, const engine::Vec3& b) { return glm::length(engine::Vec3{a.x - b.x, 0, a.z - b.z}); }

}  // namespace

TEST(ChefRepath, AKitchenUpgradeReAimsACarryingChef0_3SecondsLater) {
    KitchenWorld k(Options{.stoves = 1});
    k.step();
    k.buy({1});
    Chef& chef = k.chef(0);
    auto order = k.place(k.dishes[0]);
    ASSERT_TRUE(k.stepUntilState(chef, State::Delivering));
    engine::Transform* spot = chef.dropPos.get();
    ASSERT_EQ(spot, k.counterSpots[0]);
    const engine::Vec3 oldSpot = spot->position();

    // The spot is shifted the moment the kitchen grows (a layout change nobody announces).
    Stove& extra = k.addStove(1, true);
    RestarauntManager::onKitchenUpgraded.raise(engine::Ref<Stove>(&extra));
    spot->setPosition(oldSpot + engine::Vec3{0, 0, 1.0f});
    k.seconds(0.25f);
    EXPECT_EQ(chef.targetPos, oldSpot);  // not yet
    k.seconds(0.1f);
    EXPECT_EQ(chef.targetPos, spot->position());
    EXPECT_LT(groundGap(chef.agent->destination(), spot->position()), 0.05f);
    ASSERT_TRUE(k.stepUntil([&] { return !k.setDown.empty(); }, 10));
    EXPECT_EQ(k.setDown[0]->posAtTable.get(), spot);
    EXPECT_EQ(order->foodInstance->transform().parent(), spot);
}

TEST(ChefRepath, TheDelayedRePathLeavesANewErrandAlone) {
    struct Case {
        const char* name;
        bool mergeInstead;  // the chef is pulled into a merge within the 0.3 s
    };
    for (const Case c : {Case{"set down and took the next order", false}, Case{"pulled into a merge", true}}) {
        SCOPED_TRACE(c.name);
        KitchenWorld k(Options{.stoves = 3});
        k.step();
        k.buy({1, 1, 1});
        Chef& chef = k.chef(1);
        auto order = k.makeOrder(k.dishes[0]);
        ASSERT_TRUE(chef.GoCookFood(order));
        ASSERT_TRUE(k.stepUntilState(chef, State::Delivering));
        if (!c.mergeInstead) {
            // Close enough to the counter to set down before the delayed re-path comes (contact begins
            // about 0.7 from the spot).
            ASSERT_TRUE(k.stepUntil([&] { return groundGap(chef.transform().position(), chef.targetPos) < 0.9f; }));
            ASSERT_EQ(chef.currentChefState, State::Delivering);
            k.orders->orderList.push_back(k.makeOrder(k.dishes[0]));
        }
        Stove& extra = k.addStove(3, true);
        RestarauntManager::onKitchenUpgraded.raise(engine::Ref<Stove>(&extra));
        if (c.mergeInstead) {
            k.manager->MergeChef2();
        } else {
            ASSERT_TRUE(k.stepUntilState(chef, State::GoingToCook, 0.25f));
        }
        const engine::Vec3 aim = chef.targetPos;
        const State state = chef.currentChefState;
        k.seconds(0.4f);
        EXPECT_EQ(chef.targetPos, aim);
        if (!c.mergeInstead) {
            EXPECT_EQ(state, State::GoingToCook);
            EXPECT_EQ(aim, chef.assignedStove->cookPos->position());
            EXPECT_LT(groundGap(chef.agent->destination(), aim), 0.05f);
            ASSERT_TRUE(k.stepUntilState(chef, State::Cooking));
        } else {
            EXPECT_FALSE(chef.agent->enabled());
        }
        // Never two dishes on one spot.
        for (std::size_t i = 0; i < k.setDown.size(); ++i)
            for (std::size_t j = i + 1; j < k.setDown.size(); ++j)
                EXPECT_NE(k.setDown[i]->posAtTable.get(), k.setDown[j]->posAtTable.get());
    }
}

TEST(ChefRepath, ChefsCarryingDishesFollowTheCounterWhenTheKitchenWidens) {
    // Stoves 0 to 3 open; the upgrade opens stove 4, which slides the counter 1.4 along +z.
    KitchenWorld k(Options{.stoves = 4, .withExpansion = true, .expansionStoves = 5});
    k.step();
    k.buy({1, 1});
    k.place(k.dishes[0]);
    k.place(k.dishes[0]);
    Chef& a = k.chef(0);
    Chef& b = k.chef(1);
    ASSERT_TRUE(k.stepUntil([&] { return a.currentChefState == State::Delivering || b.currentChefState == State::Delivering; }));
    const float counterZ = k.counter->transform().position().z;
    k.expansion->UpgradeKitchen();
    EXPECT_EQ(k.chef(0).assignedStove.get(), k.stoves[0]);
    EXPECT_EQ(k.manager->stoveList.size(), 3u);  // stoves 2 and 3, and the new 4, wait for chefs
    ASSERT_TRUE(k.stepUntil([&] { return k.setDown.size() == 2; }, 15));
    EXPECT_NEAR(k.counter->transform().position().z, counterZ + 1.4f, 1e-4f);
    for (const auto& co : k.setDown) {
        EXPECT_NEAR(co->foodInstance->transform().position().z, kCounterZ + 1.4f, 1e-3f);
        EXPECT_EQ(co->foodInstance->transform().parent(), co->posAtTable.get());
    }
    EXPECT_NE(k.setDown[0]->posAtTable.get(), k.setDown[1]->posAtTable.get());
    EXPECT_EQ(a.currentChefState, State::Waiting);
    EXPECT_EQ(b.currentChefState, State::Waiting);
}

TEST(ChefRepath, AChefThatSetsOffWhileTheCounterSlidesAimsWhereItStops) {
    KitchenWorld k(Options{.stoves = 1, .cookTimes = {30, 30, 30}});
    k.step();
    k.buy({1});
    Chef& chef = k.chef(0);
    k.place(k.dishes[0]);
    ASSERT_TRUE(k.stepUntilState(chef, State::Cooking));
    engine::Transform& counter = k.counter->transform();
    const engine::Vec3 start = counter.position();
    engine::tween::move(counter, start + engine::Vec3{0, 0, 1.4f}, 0.5f);
    k.seconds(0.2f);
    chef.DeliverToCounter();
    ASSERT_EQ(chef.currentChefState, State::Delivering);
    const engine::Vec3 midway = chef.targetPos;
    EXPECT_GT(midway.z, kCounterZ + 0.05f);
    EXPECT_LT(midway.z, kCounterZ + 1.35f);
    // A second call while it carries the dish changes nothing (its spot stays reserved once).
    chef.DeliverToCounter();
    EXPECT_EQ(chef.dropPos.get(), k.counterSpots[0]);
    EXPECT_EQ(k.counter->foodAvailablePosList.size(), 2u);
    k.seconds(0.4f);
    EXPECT_NEAR(chef.targetPos.z, kCounterZ + 1.4f, 1e-4f);
    ASSERT_TRUE(k.stepUntil([&] { return !k.setDown.empty(); }, 10));
    EXPECT_EQ(k.setDown[0]->posAtTable.get(), k.counterSpots[0]);
}
