// A customer destroyed while its dish is on the counter or on its way: the counter's record and the
// waiter's errand read none for it, the dish is never carried to whoever comes to that chair next, and a
// dish nobody will eat goes.
#include <gtest/gtest.h>

#include "WaiterScene.h"

namespace waitertest {
namespace {

using State = Waiter::WaiterState;

class WaiterGoneCustomerTest : public WaiterSceneTest {
protected:
    void SetUp() override {
        WaiterSceneTest::SetUp();
        data->currResLevel = 5;
    }
    void destroyNow(Customer& c) {
        world.destroy(c.sceneObject());
        step();
    }
};

TEST_F(WaiterGoneCustomerTest, TheCounterRecordOfAGoneCustomerNamesNobodyAndTheDishStaysSpare) {
    Seat seat = addSeat({5.0f, 0.5f, -4.0f});
    engine::SceneObject* dish = serveDish(*seat.customer);  // no waiters yet: it waits on the counter
    ASSERT_NE(dish, nullptr);
    ASSERT_EQ(table->cookedOrderList.size(), 1u);
    const std::shared_ptr<CookedOrder> record = table->cookedOrderList.front();
    const engine::Transform* spot = record->posAtTable.get();
    destroyNow(*seat.customer);
    EXPECT_FALSE(record->customer);
    // A new customer at the same chair did not order this dish: nobody is sent with it.
    Seat again = addSeat({5.0f, 0.5f, -4.0f});
    EXPECT_NE(record->customer.get(), again.customer);
    EXPECT_EQ(table->TakeFromTable(), nullptr);
    EXPECT_TRUE(table->IsPosOccupied(spot));
    EXPECT_EQ(countInFreeList(spot), 0);
}

TEST_F(WaiterGoneCustomerTest, AWaiterWhoseCustomerIsGoneNeverServesTheNextOneAndPutsTheDishAway) {
    Seat seat = addSeat({5.0f, 0.5f, -4.0f});
    addManager();
    step();
    Waiter& w = *waiter(0);
    engine::SceneObject* dish = serveDish(*seat.customer);
    ASSERT_NE(dish, nullptr);
    ASSERT_EQ(w.currentWaiterState, State::GettingCookedFood);
    const engine::Ref<engine::SceneObject> dishRef(dish);
    destroyNow(*seat.customer);
    EXPECT_FALSE(w.cookedOrder->customer);
    // Someone else sits down at that chair while the waiter walks to the counter.
    Seat next = addSeat({5.0f, 0.5f, -4.0f});
    ASSERT_TRUE(runUntil([&] { return w.pickUpStarted() && w.currentWaiterState == State::Waiting; }));
    EXPECT_FALSE(dishRef) << "a dish nobody will eat is destroyed";
    runFor(2.0f);
    EXPECT_EQ(next.customer->currentCustomerState, Customer::CustomerState::AngryLeave) << "never served";
    EXPECT_FALSE(next.customer->foodToEatInstance);
}

TEST_F(WaiterGoneCustomerTest, ADeliveredAndEatenDishLeavesNoHolderPointingAtIt) {
    Seat seat = addSeat({5.0f, 0.5f, -4.0f});
    addManager();
    step();
    Waiter& w = *waiter(0);
    engine::SceneObject* dish = serveDish(*seat.customer);
    ASSERT_NE(dish, nullptr);
    const engine::Ref<engine::SceneObject> dishRef(dish);
    ASSERT_TRUE(runUntil([&] { return seat.customer->currentCustomerState == Customer::CustomerState::EatLeave; }));
    ASSERT_TRUE(runUntil([&] { return !dishRef; }, 10.0f));
    ASSERT_TRUE(w.cookedOrder);  // kept after the delivery until the next one
    EXPECT_FALSE(w.cookedOrder->foodInstance);
    EXPECT_FALSE(seat.customer->orderPlaced->foodInstance);
}

}  // namespace
}  // namespace waitertest
