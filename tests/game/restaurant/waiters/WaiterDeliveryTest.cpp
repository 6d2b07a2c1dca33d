// A dish set on the counter goes to the first idle waiter, which fetches it and serves it at the chair of
// the dish's customer; idle waiters that have served once poll the counter every 0.2 s.
#include <gtest/gtest.h>

#include "WaiterScene.h"
#include "engine/physics/Collider.h"

namespace waitertest {
namespace {

using State = Waiter::WaiterState;

class WaiterDeliveryTest : public WaiterSceneTest {
protected:
    void SetUp() override {
        WaiterSceneTest::SetUp();
        data->currResLevel = 5;  // speed 2, keeps the walks short
    }

    // Stops the counter's dispatch event from reaching the waiter manager, so only polling finds dishes.
    void muteDispatch() { FoodTable::FoodSetOnChefTableEvent.removeOwner(manager); }
};

TEST_F(WaiterDeliveryTest, FetchesTheDishAndServesItAtTheSeatedCustomersChair) {
    Seat seat = addSeat({5.0f, 0.5f, -4.0f});
    addManager();
    int lockedIn = 0;
    Customer::foodLockedinEvent.add([&](std::shared_ptr<Order> o) { lockedIn += o == seat.customer->orderPlaced; }, this);
    step();
    ASSERT_EQ(manager->waiterList.size(), 1u);
    Waiter& w = *waiter(0);
    EXPECT_EQ(w.currentWaiterState, State::Waiting);
    EXPECT_EQ(w.WaiterManager(), manager);
    EXPECT_EQ(w.foodTable.get(), table);

    engine::SceneObject* dish = serveDish(*seat.customer);
    ASSERT_NE(dish, nullptr);
    // Sent at once, inside the counter's set-down call.
    EXPECT_EQ(w.currentWaiterState, State::GettingCookedFood);
    ASSERT_TRUE(w.cookedOrder);
    EXPECT_EQ(w.cookedOrder->foodInstance.get(), dish);
    EXPECT_TRUE(table->cookedOrderList.empty());
    EXPECT_EQ(lockedIn, 1);
    EXPECT_FLOAT_EQ(w.targetPos.x, spots[0]->position().x);
    EXPECT_FLOAT_EQ(w.targetPos.z, spots[0]->position().z);
    EXPECT_FLOAT_EQ(w.targetPos.y, w.transform().position().y);

    ASSERT_TRUE(runUntil([&] { return w.currentWaiterState == State::Delivering; }));
    EXPECT_EQ(dish->transform().parent(), w.carryPos.get());
    EXPECT_LT(glm::length(dish->transform().localPosition()), 1e-5f);
    EXPECT_EQ(countInFreeList(spots[0]), 1);
    EXPECT_FLOAT_EQ(w.targetPos.x, seat.chair->sitPos->position().x);
    EXPECT_FLOAT_EQ(w.targetPos.z, seat.chair->sitPos->position().z);

    ASSERT_TRUE(runUntil([&] { return seat.customer->currentCustomerState == Customer::CustomerState::EatLeave; }));
    EXPECT_EQ(seat.customer->foodToEatInstance.get(), dish);
    EXPECT_EQ(w.currentWaiterState, State::Waiting);
    EXPECT_LT(flatDistance(w.transform().position(), seat.chair->sitPos->position()), 1.0f);
    runFor(0.2f);  // the 0.1 s shrink
    const engine::Transform& t = dish->transform();
    EXPECT_EQ(t.parent(), seat.chair->foodPos.get());
    EXPECT_LT(glm::length(t.localPosition()), 1e-5f);
    EXPECT_NEAR(t.localScale().x, 0.8f, 1e-5f);
    EXPECT_NEAR(t.localScale().y, 0.8f, 1e-5f);
    EXPECT_NEAR(t.localScale().z, 0.8f, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(t.localRotation(), engine::Quat{1, 0, 0, 0})), 1.0f, 1e-5f);
    // Strolls back to a spot within 1 of the spawn point on x and z.
    const engine::Vec3 d = w.agent->destination() - spawn->position();
    EXPECT_LE(std::abs(d.x), 1.0f + 1e-4f);
    EXPECT_LE(std::abs(d.z), 1.0f + 1e-4f);
    EXPECT_EQ(lockedIn, 1);
    // The counter was asked to pick the dish up once, though the waiter stood in the spot's trigger.
    EXPECT_FALSE(engine::Log::contains("already picked up"));
    Customer::foodLockedinEvent.removeOwner(this);
}

TEST_F(WaiterDeliveryTest, TheCounterSpotIsFreedWhenThePickUpStartsNotWhenTheWaiterLeaves) {
    Seat seat = addSeat({5.0f, 0.5f, -4.0f});
    addManager();
    step();
    Waiter& w = *waiter(0);
    serveDish(*seat.customer);
    EXPECT_EQ(countInFreeList(spots[0]), 0);
    int spaceFreed = 0;
    FoodTable::SpaceFreedOnCounter.add([&] { ++spaceFreed; }, this);
    ASSERT_TRUE(runUntil([&] { return w.pickUpStarted(); }));
    EXPECT_EQ(w.currentWaiterState, State::GettingCookedFood);
    EXPECT_EQ(countInFreeList(spots[0]), 1);
    EXPECT_EQ(spaceFreed, 1);
    // The pick clip plays before the waiter turns to the customer.
    runFor(kPickTime - 0.1f);
    EXPECT_EQ(w.currentWaiterState, State::GettingCookedFood);
    ASSERT_TRUE(runUntil([&] { return w.currentWaiterState == State::Delivering; }, 0.5f));
    EXPECT_EQ(spaceFreed, 1);
    FoodTable::SpaceFreedOnCounter.removeOwner(this);
}

TEST_F(WaiterDeliveryTest, TwoIdleWaitersAndOneDishSendTheFirstCreatedOnly) {
    data->waiterCount = 1;
    Seat seat = addSeat({5.0f, 0.5f, -4.0f});
    addManager();
    step();
    ASSERT_EQ(manager->waiterList.size(), 2u);
    Waiter& first = *waiter(0);
    Waiter& second = *waiter(1);
    serveDish(*seat.customer);
    EXPECT_EQ(first.currentWaiterState, State::GettingCookedFood);
    EXPECT_EQ(second.currentWaiterState, State::Waiting);
    EXPECT_FALSE(second.cookedOrder);

    ASSERT_TRUE(runUntil([&] { return seat.customer->currentCustomerState == Customer::CustomerState::EatLeave; }));
    EXPECT_EQ(second.currentWaiterState, State::Waiting);
    EXPECT_FALSE(second.cookedOrder);
    EXPECT_EQ(second.errand(), 0u);
    EXPECT_EQ(countInFreeList(spots[0]), 1);
    EXPECT_EQ(table->foodAvailablePosList.size(), spots.size());
}

TEST_F(WaiterDeliveryTest, TwoDishesGoToTwoWaitersAndEachSpotIsFreedOnce) {
    data->waiterCount = 1;
    Seat a = addSeat({5.0f, 0.5f, -4.0f});
    Seat b = addSeat({-5.0f, 0.5f, -4.0f});
    addManager();
    step();
    serveDish(*a.customer);
    serveDish(*b.customer);
    Waiter& first = *waiter(0);
    Waiter& second = *waiter(1);
    ASSERT_TRUE(first.cookedOrder && second.cookedOrder);
    EXPECT_NE(first.cookedOrder, second.cookedOrder);
    EXPECT_EQ(first.cookedOrder->customer.get(), a.customer);
    EXPECT_EQ(second.cookedOrder->customer.get(), b.customer);
    ASSERT_TRUE(runUntil([&] {
        return a.customer->currentCustomerState == Customer::CustomerState::EatLeave &&
               b.customer->currentCustomerState == Customer::CustomerState::EatLeave;
    }));
    EXPECT_EQ(countInFreeList(spots[0]), 1);
    EXPECT_EQ(countInFreeList(spots[1]), 1);
}

TEST_F(WaiterDeliveryTest, ANewWaiterDoesNotPollButOneThatServedPollsEveryFifthOfASecond) {
    Seat a = addSeat({5.0f, 0.5f, -4.0f});
    Seat b = addSeat({-5.0f, 0.5f, -4.0f});
    addManager();
    step();
    Waiter& w = *waiter(0);
    muteDispatch();

    // Created while the counter was empty: it only answers the counter's event, which is muted here.
    serveDish(*a.customer);
    runFor(2.0f);
    EXPECT_EQ(w.currentWaiterState, State::Waiting);
    EXPECT_EQ(table->cookedOrderList.size(), 1u);

    // The first poll finds the dish only once the waiter has served; re-enable dispatch for that one.
    manager->onEnable();
    manager->AssignDeliveryToWaiter(nullptr);
    ASSERT_EQ(w.currentWaiterState, State::GettingCookedFood);
    ASSERT_TRUE(runUntil([&] { return a.customer->currentCustomerState == Customer::CustomerState::EatLeave; }));
    muteDispatch();
    // Polling started on the frame the waiter went idle; a dish set down 0.05 s later is found by the
    // poll at 0.2 s, not before.
    runFor(0.05f);
    serveDish(*b.customer);
    runFor(0.1f);
    EXPECT_EQ(w.currentWaiterState, State::Waiting);
    EXPECT_EQ(table->cookedOrderList.size(), 1u);
    ASSERT_TRUE(runUntil([&] { return w.currentWaiterState == State::GettingCookedFood; }, 0.1f));
    EXPECT_EQ(w.cookedOrder->customer.get(), b.customer);
    EXPECT_TRUE(table->cookedOrderList.empty());
}

TEST_F(WaiterDeliveryTest, ADeliveringWaiterPassesOtherChairsAndStopsOnlyAtItsCustomers) {
    Seat far = addSeat({5.0f, 0.5f, -4.0f});
    // Right on the straight way from the counter to the far chair.
    Seat onTheWay = addSeat({2.0f, 0.5f, 0.2f});
    addManager();
    step();
    Waiter& w = *waiter(0);
    serveDish(*far.customer);
    ASSERT_TRUE(runUntil([&] { return w.currentWaiterState == State::Delivering; }));
    const engine::Collider* passed = onTheWay.chair->sceneObject().getComponent<engine::Collider>();
    bool touchedOther = false;
    ASSERT_TRUE(runUntil([&] {
        touchedOther = touchedOther || w.collided.get() == passed;
        return far.customer->currentCustomerState == Customer::CustomerState::EatLeave;
    }));
    EXPECT_TRUE(touchedOther);
    EXPECT_EQ(onTheWay.customer->currentCustomerState, Customer::CustomerState::AngryLeave);
    EXPECT_FALSE(onTheWay.customer->foodToEatInstance);
    EXPECT_LT(flatDistance(w.transform().position(), far.chair->sitPos->position()), 1.0f);
}

TEST_F(WaiterDeliveryTest, AWaiterOnAnErrandIsNeverHandedASecondDish) {
    Seat a = addSeat({5.0f, 0.5f, -4.0f});
    Seat b = addSeat({-5.0f, 0.5f, -4.0f});
    addManager();
    step();
    Waiter& w = *waiter(0);
    serveDish(*a.customer);
    const auto first = w.cookedOrder;
    muteDispatch();
    serveDish(*b.customer);
    manager->AskForNextDelivery(w, nullptr);
    EXPECT_EQ(w.cookedOrder, first);
    EXPECT_EQ(table->cookedOrderList.size(), 1u);
    // Nor is it sent idle while the counter is empty.
    table->cookedOrderList.clear();
    manager->AskForNextDelivery(w, nullptr);
    EXPECT_EQ(w.currentWaiterState, State::GettingCookedFood);
}

TEST_F(WaiterDeliveryTest, AGivenDishIsTakenOnlyWhileNoOtherWaiterHasClaimedIt) {
    data->waiterCount = 1;
    Seat a = addSeat({5.0f, 0.5f, -4.0f});
    Seat b = addSeat({-5.0f, 0.5f, -4.0f});
    addManager();
    step();
    muteDispatch();
    serveDish(*a.customer);
    serveDish(*b.customer);
    const std::shared_ptr<CookedOrder> dishA = table->cookedOrderList[0];
    const std::shared_ptr<CookedOrder> dishB = table->cookedOrderList[1];
    manager->AskForNextDelivery(*waiter(0), dishA);
    EXPECT_EQ(waiter(0)->cookedOrder, dishA);
    // The same record handed to another waiter is no longer there to claim: it gets the next dish.
    manager->AskForNextDelivery(*waiter(1), dishA);
    EXPECT_EQ(waiter(1)->cookedOrder, dishB);
    EXPECT_TRUE(table->cookedOrderList.empty());
}

}  // namespace
}  // namespace waitertest
