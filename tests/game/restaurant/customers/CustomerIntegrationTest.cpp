// Customers meeting the real neighbours: the restaurant expansion opening tables and the order queue.
#include <gtest/gtest.h>

#include "game/restaurant/OrderManager.h"
#include "game/restaurant/RestarauntManager.h"
#include "tests/game/restaurant/customers/CustomerWorld.h"

using custtest::CustomerWorld;
using custtest::Options;

// Three tables of two chairs start closed. A stored value of 1 opens tables 0 and 1, which gives
// the four chairs expected below.
TEST(CustomerIntegrationTest, ExpansionOpensTablesWhoseChairsTheManagerSeats) {
    Options o;
    o.tables = 0;
    CustomerWorld w(o);
    std::vector<CustomerTable*> all;
    for (int i = 0; i < 3; ++i) {
        CustomerTable& t = w.addTable({-3.0f + 4.0f * static_cast<float>(i), 0, 2}, 2);
        t.sceneObject().setActive(false);
        all.push_back(&t);
    }
    w.data->currResTables = 1;
    auto& rest = w.world.createObject("Restaurant").addComponent<RestarauntManager>();
    for (CustomerTable* t : all) rest.tablelist.emplace_back(t);

    w.step();  // first frame: tables 0 and 1 open
    EXPECT_EQ(w.manager->tables.size(), 2u);
    EXPECT_EQ(w.manager->customerAvailableSitPosList.size(), 4u);
    for (int i = 0; i < 6; ++i) w.spawn();
    for (int i = 0; i < 4; ++i) w.manager->NextCustomerMoveToChair();
    // Each call seats the head of the line, so four of the six customers take the four chairs and
    // two keep waiting.
    EXPECT_EQ(w.manager->customerQueueCOunt, 2);
    EXPECT_TRUE(w.manager->customerAvailableSitPosList.empty());

    rest.UpgradeRestaraunt();
    // The upgrade adds the third table's two chairs but seats nobody by itself; both customers are
    // still in the line.
    EXPECT_EQ(w.manager->customerAvailableSitPosList.size(), 2u);
    w.step(14);
    for (const auto& c : w.manager->customerQueue) EXPECT_EQ(c->targetPos, custtest::kFront);
    // The second in line touches the front spot, and exactly one customer leaves the line: 2
    // becomes 1.
    w.touchFrontSpot(*w.manager->customerQueue[1]);
    EXPECT_EQ(w.manager->customerQueueCOunt, 1);
}

// Every patience entry is 1 s, about 64 frames, so the limit of 100 frames leaves room for the
// angry exit. The order must then be gone from the queue.
TEST(CustomerIntegrationTest, TheOrderQueueTakesTheOrderAndDropsItWhenTheCustomerLeavesAngry) {
    CustomerWorld w;
    w.data->Settings.customerWaitTime = {1, 1, 1, 1, 1};
    auto& orders = w.world.createObject("Orders").addComponent<OrderManager>();
    Customer& c = w.seatAndOrder();
    ASSERT_EQ(orders.orderList.size(), 1u);
    EXPECT_EQ(orders.orderList[0], c.orderPlaced);
    w.stepUntil([&] { return !w.angry.empty(); }, 100);
    EXPECT_TRUE(orders.orderList.empty());
}
