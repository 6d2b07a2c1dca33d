// A customer that has left is destroyed: every holder of it (its order, its chair, the line) reads none
// from then on and never points at a customer that comes later, even one at the same address.
#include <gtest/gtest.h>

#include "CustomerWorld.h"

namespace custtest {
namespace {

// Puts a leaving customer on the leave spot and lets the frame destroy it; true once it is gone.
bool walkOut(CustomerWorld& w, Customer& c) {
    const engine::Ref<Customer> ref(&c);
    c.transform().setPosition(kLeave);
    return w.stepUntil([&] { return !ref; }, 64 * 10) > 0;
}

TEST(CustomerGoneTest, TheOrderOfAGoneCustomerNamesNobodyNotTheNextCustomer) {
    CustomerWorld w;
    w.data->Settings.customerWaitTime = {1, 1, 1, 1, 1};
    Customer& first = w.seatAndOrder();
    const std::shared_ptr<Order> order = first.orderPlaced;
    ASSERT_TRUE(order);
    ASSERT_EQ(order->customer.get(), &first);
    ASSERT_GT(w.stepUntil([&] { return first.currentCustomerState == Customer::CustomerState::Leaving; }, 64 * 10), 0);
    ASSERT_TRUE(walkOut(w, first));
    EXPECT_FALSE(order->customer);
    // Customers made after it (one may well reuse its memory) are never its order's customer.
    for (int i = 0; i < 5; ++i) {
        Customer& next = w.spawn();
        EXPECT_NE(order->customer.get(), &next);
    }
    EXPECT_FALSE(order->customer);
}

TEST(CustomerGoneTest, AGoneCustomersChairIsFreeOnceAndGoesToTheNextHead) {
    Options o;
    o.chairsPerTable = 1;
    CustomerWorld w(o);
    w.data->Settings.customerWaitTime = {1, 1, 1, 1, 1};
    Customer& first = w.seatAndOrder();
    Chair* chair = first.assignedChair.get();
    ASSERT_NE(chair, nullptr);
    ASSERT_GT(w.stepUntil([&] { return first.currentCustomerState == Customer::CustomerState::Leaving; }, 64 * 10), 0);
    ASSERT_TRUE(walkOut(w, first));
    EXPECT_EQ(w.freeCount(chair), 1);
    Customer& next = w.seatAndOrder();
    EXPECT_EQ(next.assignedChair.get(), chair);
    EXPECT_EQ(w.freeCount(chair), 0);
}

TEST(CustomerGoneTest, ACustomerDestroyedStillHoldingItsChairGivesItBack) {
    // Leaving is the only way out, but a customer must never take a chair with it: one sent out while its
    // chair was not yet handed back returns it before it goes.
    CustomerWorld w;
    Customer& c = w.seatAndOrder();
    Chair* chair = c.assignedChair.get();
    ASSERT_FALSE(c.chairReleased());
    EXPECT_EQ(w.freeCount(chair), 0);
    c.currentCustomerState = Customer::CustomerState::Leaving;
    ASSERT_TRUE(walkOut(w, c));
    EXPECT_EQ(w.freeCount(chair), 1);
}

TEST(CustomerGoneTest, TheLineDropsAGoneCustomerAndKeepsItsCount) {
    CustomerWorld w;
    Customer& a = w.spawn();
    Customer& b = w.spawn();
    Customer& c = w.spawn();
    ASSERT_EQ(w.manager->customerQueueCOunt, 3);
    // b gives up in the line and walks out.
    b.QueLeave();
    EXPECT_EQ(w.manager->customerQueueCOunt, 2);
    ASSERT_TRUE(walkOut(w, b));
    // One taken out of the line by its destruction alone (nothing else removed it) goes as well.
    const engine::Ref<Customer> cRef(&c);
    w.world.destroy(c.sceneObject());
    w.step();
    ASSERT_FALSE(cRef);
    w.manager->NextCustomerMoveToChair();  // prunes what is gone, seats the head
    EXPECT_EQ(w.manager->customerQueueCOunt, static_cast<int>(w.manager->customerQueue.size()));
    EXPECT_TRUE(a.assignedChair);
    Customer& d = w.spawn();
    ASSERT_EQ(w.manager->customerQueue.size(), 1u);
    EXPECT_EQ(w.manager->customerQueue.front().get(), &d);
    EXPECT_EQ(w.manager->customerQueueCOunt, 1);
}

TEST(CustomerGoneTest, AnEatenDishIsDestroyedAndItsOrderReadsNone) {
    CustomerWorld w;
    Customer& c = w.seatAndOrder();
    const std::shared_ptr<Order> order = c.orderPlaced;
    c.PauseWait();
    engine::SceneObject& dish = w.makeDish();
    order->foodInstance = &dish;
    c.EatFood(&dish);
    const engine::Ref<engine::SceneObject> eaten(&dish);
    ASSERT_GT(w.stepUntil([&] { return !eaten; }, 64 * 10), 0);
    EXPECT_FALSE(order->foodInstance);
    EXPECT_FALSE(c.foodToEatInstance);
}

}  // namespace
}  // namespace custtest
