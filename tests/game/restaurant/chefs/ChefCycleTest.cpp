// One chef's work cycle in a real kitchen: walk to the stove, cook, carry the dish to the counter, set it
// down, take the next order; waiting with a dish while the counter is full; the starter-dish rule; a
// customer that stops waiting; arrival tolerance at counter spots.
#include "tests/game/restaurant/chefs/KitchenWorld.h"

#include <glm/gtx/norm.hpp>

using namespace cheftest;

namespace {

// The states a chef passes through, with repeats collapsed.
struct StateTrail {
    std::vector<State> states;
    void note(State s) {
        if (states.empty() || states.back() != s) states.push_back(s);
    }
};

}  // namespace

TEST(ChefCycle, WalksCooksDeliversAndTakesTheNextOrder) {
    KitchenWorld k;
    k.buy({1});
    k.step();
    Chef& chef = k.chef(0);
    ASSERT_EQ(chef.assignedStove.get(), k.stoves[0]);
    EXPECT_EQ(chef.currentChefState, State::Waiting);

    auto first = k.place(k.dishes[0]);
    auto second = k.place(k.dishes[0]);
    EXPECT_EQ(chef.orderToCook, first);
    ASSERT_EQ(k.orders->orderList.size(), 1u);  // the first left the queue when the chef took it
    EXPECT_EQ(chef.currentChefState, State::GoingToCook);
    EXPECT_TRUE(chef.foodImage->enabled());
    EXPECT_EQ(chef.foodImage->sprite, "dish0");
    EXPECT_TRUE(chef.canvas->sceneObject().activeSelf());

    StateTrail trail;
    bool sawCookPose = false, sawCarry = false, sawSmoke = false;
    engine::SceneObject* dish = nullptr;
    float dishScaleAtStart = -1;
    ASSERT_TRUE(k.stepUntil([&] {
        trail.note(chef.currentChefState);
        if (chef.currentChefState == State::Cooking) {
            sawCookPose = sawCookPose || k.boolParam(chef, "cook");
            sawSmoke = sawSmoke || k.stoves[0]->smokePs->isPlaying();
            if (!dish) {
                dish = first->foodInstance.get();
                dishScaleAtStart = dish ? dish->transform().localScale().x : -1;
            }
        }
        if (chef.currentChefState == State::Delivering) sawCarry = sawCarry || k.boolParam(chef, "carry");
        return k.setDown.size() == 1;
    }));
    EXPECT_EQ(trail.states,
              (std::vector<State>{State::GoingToCook, State::Cooking, State::Delivering, State::GoingToCook}));
    EXPECT_TRUE(sawCookPose);
    EXPECT_TRUE(sawCarry);
    EXPECT_TRUE(sawSmoke);
    EXPECT_FALSE(k.stoves[0]->smokePs->isPlaying());
    ASSERT_NE(dish, nullptr);
    EXPECT_LT(dishScaleAtStart, 0.1f);  // the dish grows from nothing
    EXPECT_NEAR(dish->transform().localScale().x, 1.0f, 1e-4f);
    // Set down on the first counter spot, with the order's dish.
    const auto& co = k.setDown.front();
    EXPECT_EQ(co->posAtTable.get(), k.counterSpots[0]);
    EXPECT_EQ(co->foodInstance.get(), dish);
    EXPECT_EQ(dish->transform().parent(), k.counterSpots[0]);
    // ...and at once on its way with the next order.
    EXPECT_EQ(chef.currentChefState, State::GoingToCook);
    EXPECT_EQ(chef.orderToCook, second);
    EXPECT_TRUE(k.orders->orderList.empty());
    EXPECT_FALSE(k.boolParam(chef, "carry"));

    // The second dish goes to the next spot; then the chef waits at its stove, canvas hidden.
    ASSERT_TRUE(k.stepUntil([&] { return k.setDown.size() == 2; }));
    EXPECT_EQ(k.setDown[1]->posAtTable.get(), k.counterSpots[1]);
    EXPECT_EQ(chef.currentChefState, State::Waiting);
    EXPECT_EQ(chef.orderToCook, nullptr);
    EXPECT_FALSE(chef.canvas->sceneObject().activeSelf());
    ASSERT_TRUE(k.stepUntil([&] { return k.atStove(chef); }));
}

TEST(ChefCycle, WalkingSpeedAndAnimationSpeedFollowTheLevel) {
    KitchenWorld k(Options{.stoves = 0, .chefSpeeds = {1, 2, 3, 4, 5}});
    k.buy({1, 3, 5});
    k.step(2);
    const struct {
        std::size_t chef;
        float speed;
        float walkSpeed;
    } cases[] = {{0, 1, 1.0f}, {1, 3, 1.2f}, {2, 5, 1.4f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chef);
        Chef& chef = k.chef(c.chef);
        EXPECT_FLOAT_EQ(chef.agent->speed, c.speed);
        EXPECT_FLOAT_EQ(chef.anim->getFloat("walkSpeed"), c.walkSpeed);
        // The animator is the one of the model of its level, and only that model shows.
        for (std::size_t m = 0; m < chef.chefs.size(); ++m)
            EXPECT_EQ(chef.chefs[m]->activeSelf(), static_cast<int>(m) == chef.chefLevel - 1);
        EXPECT_EQ(&chef.anim->sceneObject(), chef.chefs[static_cast<std::size_t>(chef.chefLevel - 1)].get());
    }
    // A tuning change reaches walking chefs on the next frame.
    k.data->Settings.chefLvlSpeed[2] = 9;
    k.step();
    EXPECT_FLOAT_EQ(k.chef(1).agent->speed, 9);
}

TEST(ChefCycle, StatusCanvasKeepsItsTiltWhicheverWayTheChefFaces) {
    KitchenWorld k;
    k.buy({1});
    k.place(k.dishes[0]);
    Chef& chef = k.chef(0);
    for (int i = 0; i < 40; ++i) {
        k.step(3);
        const engine::Vec3 e = chef.canvas->eulerAngles();
        ASSERT_NEAR(e.x, 50.0f, 1e-2f);
    }
}

TEST(ChefCycle, FullCounterHoldsTheDishAtTheStoveUntilASpotIsFreed) {
    KitchenWorld k(Options{.stoves = 2, .counterPositions = 1});
    k.buy({1, 1});
    k.step();
    k.place(k.dishes[0]);
    k.place(k.dishes[0]);
    ASSERT_NE(k.chef(0).orderToCook, nullptr);
    ASSERT_NE(k.chef(1).orderToCook, nullptr);

    // Whichever chef finishes second finds the only spot taken.
    Chef* late = nullptr;
    ASSERT_TRUE(k.stepUntil([&] {
        for (std::size_t i = 0; i < 2; ++i)
            if (k.chef(i).currentChefState == State::CookedWaiting) late = &k.chef(i);
        return late != nullptr;
    }));
    // The spot is reserved by the first chef, which may still be carrying its dish there.
    ASSERT_TRUE(k.stepUntil([&] { return k.setDown.size() == 1; }));
    Chef& b = *late;
    const auto held = b.orderToCook;
    ASSERT_NE(held, nullptr);
    // It stands at its stove holding the dish, not cooking, not walking, no spot reserved, no smoke.
    EXPECT_EQ(b.dropPos.get(), nullptr);
    EXPECT_FALSE(k.boolParam(b, "cook"));
    EXPECT_FALSE(k.boolParam(b, "walk"));
    EXPECT_FALSE(b.assignedStove->smokePs->isPlaying());
    ASSERT_NE(held->foodInstance.get(), nullptr);
    EXPECT_EQ(held->foodInstance->transform().parent(), &b.transform());
    EXPECT_TRUE(k.atStove(b));
    k.seconds(2);
    EXPECT_EQ(b.currentChefState, State::CookedWaiting);
    EXPECT_TRUE(k.atStove(b));

    // A waiter picks up the first dish: the freed spot goes to the waiting chef, which carries its dish there.
    k.pickOldest();
    EXPECT_EQ(b.currentChefState, State::Delivering);
    EXPECT_EQ(b.dropPos.get(), k.counterSpots[0]);
    ASSERT_TRUE(k.stepUntil([&] { return k.setDown.size() == 2; }));
    EXPECT_EQ(k.setDown[1]->foodInstance.get(), held->foodInstance.get());
    EXPECT_EQ(b.currentChefState, State::Waiting);
}

TEST(ChefCycle, TheEarlierChefInTheRosterTakesTheOneFreedSpot) {
    // Stoves at x = -3, 0, 3 and chefs appearing at x = 0: the middle chef is done first, the outer two
    // together, so both outer chefs end up waiting with a dish.
    KitchenWorld k(Options{.stoves = 3, .counterPositions = 1});
    k.buy({1, 1, 1});
    k.step();
    k.place(k.dishes[0]);
    k.place(k.dishes[0]);
    k.place(k.dishes[0]);
    ASSERT_TRUE(k.stepUntil([&] {
        return k.chef(0).currentChefState == State::CookedWaiting && k.chef(2).currentChefState == State::CookedWaiting;
    }));
    ASSERT_TRUE(k.stepUntil([&] { return k.setDown.size() == 1; }));
    k.pickOldest();
    EXPECT_EQ(k.chef(0).currentChefState, State::Delivering);
    EXPECT_EQ(k.chef(2).currentChefState, State::CookedWaiting);
    // Nothing is ever lost: every dish reaches the counter once spots keep being freed.
    ASSERT_TRUE(k.stepUntil([&] {
        if (k.counter->cookedOrderList.size() == 1) k.pickOldest();
        return k.setDown.size() == 3;
    }));
    EXPECT_EQ(k.chef(2).currentChefState, State::Waiting);
}

TEST(ChefCycle, WithOnePurchaseMadeOnlyTheStarterDishIsCooked) {
    struct Case {
        int32_t currChefAmount;
        bool starterFirst;  // which order the chef takes from [burger, soup]
    };
    for (const Case c : {Case{1, true}, Case{0, true}, Case{2, false}}) {
        SCOPED_TRACE(c.currChefAmount);
        KitchenWorld k(Options{.currChefAmount = c.currChefAmount});
        k.buy({1});
        k.step();
        // Queued while the chef has no stove yet, so both wait in the queue.
        Chef& chef = k.chef(0);
        k.orders->orderList.push_back(k.makeOrder(k.dishes[1]));
        k.orders->orderList.push_back(k.makeOrder(k.dishes[0]));
        k.manager->AssignOrderToChef();
        ASSERT_NE(chef.orderToCook, nullptr);
        EXPECT_EQ(chef.orderToCook->orderedFood.get(), c.starterFirst ? k.dishes[0] : k.dishes[1]);
        ASSERT_EQ(k.orders->orderList.size(), 1u);
        EXPECT_EQ(k.orders->orderList[0]->orderedFood.get(), c.starterFirst ? k.dishes[1] : k.dishes[0]);
    }
}

TEST(ChefCycle, ACustomerWhoStopsWaitingDoesNotStopTheChef) {
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which == 0 ? "angry leave" : "food locked in");
        KitchenWorld k;
        k.buy({1});
        k.step();
        Customer& guest = k.customer("Guest");
        auto order = k.place(k.dishes[0], &guest);
        Chef& chef = k.chef(0);
        ASSERT_TRUE(k.stepUntilState(chef, State::Cooking));
        // Another order's event changes nothing.
        auto other = k.makeOrder(k.dishes[0], &guest);
        Customer::CustomerAngryLeaveEvent.raise(other);
        EXPECT_EQ(order->customer.get(), &guest);
        if (which == 0)
            Customer::CustomerAngryLeaveEvent.raise(order);
        else
            Customer::foodLockedinEvent.raise(order);
        EXPECT_EQ(order->customer.get(), nullptr);
        EXPECT_EQ(chef.currentChefState, State::Cooking);
        ASSERT_TRUE(k.stepUntil([&] { return k.setDown.size() == 1; }));
        EXPECT_EQ(k.setDown[0]->customer.get(), nullptr);
        EXPECT_EQ(k.setDown[0]->foodInstance.get(), order->foodInstance.get());
    }
}

TEST(ChefCycle, CounterSpotArrivalToleratesRoundingOnly) {
    const struct {
        engine::Vec3 offset;
        bool setsDown;
    } cases[] = {
        {{0, 0, 0}, true},
        {{4e-4f, 0, 0}, true},
        {{0, 0, -5e-4f}, true},
        {{0, 0.3f, 0}, true},  // height never matters
        {{0.01f, 0, 0}, false},
        {{0, 0, 0.05f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.offset.x << "," << c.offset.y << "," << c.offset.z);
        KitchenWorld k(Options{.foodTriggerOffset = c.offset});
        k.buy({1});
        k.step();
        Chef& chef = k.chef(0);
        k.place(k.dishes[0]);
        ASSERT_TRUE(k.stepUntilState(chef, State::Delivering));
        const bool delivered = k.stepUntil([&] { return !k.setDown.empty(); }, 8);
        EXPECT_EQ(delivered, c.setsDown);
        if (!c.setsDown) {
            EXPECT_EQ(chef.currentChefState, State::Delivering);
            // It did reach the spot: it simply does not count the trigger as its target.
            const engine::Vec3 d = chef.transform().position() - k.counterSpots[0]->position();
            EXPECT_LT(d.x * d.x + d.z * d.z, 0.05f);
        }
    }
}

// Whoever hears that a dish was set down (a waiter taking it at once) must find the chef already done
// with that order, so the customer cannot be moved onto a second dish from this chef.
TEST(ChefCycle, TheChefLetsGoOfTheOrderBeforeTheDishIsAnnounced) {
    KitchenWorld k;
    k.buy({1});
    k.step();
    Chef& chef = k.chef(0);
    auto order = k.place(k.dishes[0]);
    ASSERT_EQ(chef.orderToCook, order);
    int announced = 0;
    bool chefStillHeldIt = false;
    FoodTable::FoodSetOnChefTableEvent.add(
        [&](const std::shared_ptr<CookedOrder>&) {
            ++announced;
            chefStillHeldIt = chefStillHeldIt || chef.orderToCook == order;
        },
        &announced);
    const bool set = k.stepUntil([&] { return announced > 0; }, 60);
    FoodTable::FoodSetOnChefTableEvent.removeOwner(&announced);
    ASSERT_TRUE(set);
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(chefStillHeldIt);
}
