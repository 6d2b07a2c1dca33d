/*
 * Checks how the order queue matches customers' orders with dishes on the counter and passes the
 * rest to chefs. An order arrives through PlaceOrderEvent and either gives its customer to a spare
 * dish, goes to a chef, or waits in orderList. A dish set down without a customer is matched the
 * other way, against the waiting orders. CustomerAngryLeaveEvent undoes either link, by removing
 * the queued order or by clearing the customer of the record on the counter. The tests drive these
 * events and then compare orderList with the customers of the records.
 */
#include <string>
#include <vector>

#include "tests/game/restaurant/orders/OrdersFixture.h"
#include "tests/support/CaseName.h"

namespace orders_test {
namespace {

using OrderManagerTest = OrdersFixture;

// ---- a new order meets the counter ----

struct SpareDish {
    char dish;
    bool hasCustomer;
};
struct PlaceCase {
    std::string name;
    std::vector<SpareDish> counter;
    char ordered;
    int expectDish;  // counter index that serves the order; -1: the order is queued
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

struct PlaceOrderTest : OrdersFixture, ::testing::WithParamInterface<PlaceCase> {};

// The counter is tried before the queue. A spare record of the ordered dish gets the order's
// customer and the order itself is not kept; a record that already has a customer is passed over.
TEST_P(PlaceOrderTest, ASpareCopyOnTheCounterServesTheOrderElseItIsQueued) {
    const PlaceCase& c = GetParam();
    Customer& other = makeCustomer("Other");
    std::vector<std::shared_ptr<CookedOrder>> placed;
    for (const SpareDish& d : c.counter) placed.push_back(chefSetsDown(d.dish, d.hasCustomer ? &other : nullptr));

    Customer& x = makeCustomer("X");
    auto o = order(c.ordered, &x);
    Customer::PlaceOrderEvent.raise(o);

    for (std::size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        const Customer* expected = static_cast<int>(i) == c.expectDish ? &x
                                   : c.counter[i].hasCustomer         ? &other
                                                                      : nullptr;
        EXPECT_EQ(placed[i]->customer.get(), expected);
    }
    if (c.expectDish >= 0) {
        EXPECT_TRUE(queue->orderList.empty()) << "an order served from the counter never enters the queue";
    } else {
        ASSERT_EQ(queue->orderList.size(), 1u);
        EXPECT_EQ(queue->orderList.front(), o);
    }
    EXPECT_EQ(table->cookedOrderList.size(), c.counter.size()) << "the dish stays until a waiter takes it";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceOrderTest,
    ::testing::Values(PlaceCase{"SpareCopyServes", {{'S', false}}, 'S', 0},
                      PlaceCase{"CopyForSomeoneElseDoesNot", {{'S', true}}, 'S', -1},
                      PlaceCase{"OtherDishDoesNot", {{'B', false}}, 'S', -1},
                      PlaceCase{"FirstOfTwoSpareCopies", {{'S', false}, {'S', false}}, 'S', 0},
                      PlaceCase{"TakenCopiesAreSkipped", {{'S', true}, {'B', false}, {'S', false}}, 'S', 2},
                      PlaceCase{"EmptyCounter", {}, 'S', -1}),
    testsupport::CaseName());

// ---- a new dish meets the queue ----

struct ArriveCase {
    std::string name;
    std::vector<char> queued;  // one customer per queued order, oldest first
    char arriving;
    bool arrivingHasCustomer;
    int expectTaken;  // queue index whose customer gets the dish; -1: none
};
void PrintTo(const ArriveCase& c, std::ostream* os) { *os << c.name; }

struct DishArrivesTest : OrdersFixture, ::testing::WithParamInterface<ArriveCase> {};

// A dish that arrives without a customer is matched from the oldest order on, and the first order
// for that dish leaves the queue as its customer moves to the record. With B, S, S queued and S
// arriving, index 1 is taken, and B and the second S remain in that order.
TEST_P(DishArrivesTest, ASpareDishTakesTheOldestQueuedOrderForIt) {
    const ArriveCase& c = GetParam();
    std::vector<std::shared_ptr<Order>> orders;
    for (std::size_t i = 0; i < c.queued.size(); ++i) {
        orders.push_back(order(c.queued[i], &makeCustomer("Q" + std::to_string(i))));
        Customer::PlaceOrderEvent.raise(orders.back());
    }
    ASSERT_EQ(queue->orderList, orders);

    Customer& cook = makeCustomer("CookedFor");
    auto co = chefSetsDown(c.arriving, c.arrivingHasCustomer ? &cook : nullptr);

    std::vector<std::shared_ptr<Order>> left = orders;
    if (c.expectTaken >= 0) {
        EXPECT_EQ(co->customer.get(), orders[static_cast<std::size_t>(c.expectTaken)]->customer.get());
        left.erase(left.begin() + c.expectTaken);
    } else {
        EXPECT_EQ(co->customer.get(), c.arrivingHasCustomer ? &cook : nullptr);
    }
    EXPECT_EQ(queue->orderList, left);
}

INSTANTIATE_TEST_SUITE_P(Cases, DishArrivesTest,
                         ::testing::Values(ArriveCase{"HeadIsTheSameDish", {'S', 'B'}, 'S', false, 0},
                                           ArriveCase{"OldestSameDishNotTheHead", {'B', 'S', 'S'}, 'S', false, 1},
                                           ArriveCase{"NoOrderForItStaysSpare", {'B', 'P'}, 'S', false, -1},
                                           ArriveCase{"ADishWithACustomerTakesNothing", {'S'}, 'S', true, -1},
                                           ArriveCase{"EmptyQueue", {}, 'S', false, -1}),
                         testsupport::CaseName());

TEST_F(OrderManagerTest, AnOrderGivenBackWithoutACustomerDoesNotTakeADish) {
    Customer& y = makeCustomer("Y");
    auto orphan = order('S', nullptr);  // its customer left while it cooked, then its chef was merged
    // The returned order stands ahead of the one Y places, so a match by dish alone would pick it
    // and the soup would stay spare while Y waits. The queue has to pass over an order with no
    // customer, though it keeps it.
    queue->AddReturnedOrder(orphan);
    auto waiting = order('S', &y);
    Customer::PlaceOrderEvent.raise(waiting);
    auto co = chefSetsDown('S', nullptr);
    EXPECT_EQ(co->customer.get(), &y);
    EXPECT_EQ(queue->orderList, (std::vector<std::shared_ptr<Order>>{orphan}));
}

// The road of a dish whose customer gave up while it cooked: it reaches the counter without a customer, the
// queue hands it to the next customer waiting for that dish, and the waiter listening after the queue
// carries it to that customer.
TEST_F(OrderManagerTest, ADishWhoseCustomerLeftGoesToTheNextCustomerWaitingForIt) {
    Customer& x = makeCustomer("X");
    Customer& y = makeCustomer("Y");
    auto xs = order('B', &x);
    Customer::PlaceOrderEvent.raise(xs);
    auto cooking = queue->orderList.front();
    queue->orderList.erase(queue->orderList.begin());  // a chef took it
    Customer::PlaceOrderEvent.raise(order('P', &y));
    auto ys = order('B', &y);
    Customer::PlaceOrderEvent.raise(ys);
    ASSERT_EQ(queue->orderList.size(), 2u);

    cooking->customer = nullptr;  // X left angry; the cooking chef let go of X
    // This is the same order object as the one being cooked, so the event now carries no customer.
    // It must remove nothing, least of all Y's order for the same dish.
    Customer::CustomerAngryLeaveEvent.raise(xs);
    ASSERT_EQ(queue->orderList.size(), 2u) << "X's order was no longer queued";

    std::shared_ptr<CookedOrder> delivered;
    // This listener is added after the queue's own, so the queue has set Y as the customer by the
    // time TakeFromTable runs. The other way round, the dish would still be spare and, with no
    // chef cooking, delivered would stay null.
    FoodTable::FoodSetOnChefTableEvent.add([&](std::shared_ptr<CookedOrder>) { delivered = table->TakeFromTable(); },
                                           this);
    auto drop = table->GetAvailablePos();
    auto dish = cooking;
    dish->foodInstance = &world.createObject("Burger");
    table->PutOnTable(dish, drop);
    FoodTable::FoodSetOnChefTableEvent.removeOwner(this);

    ASSERT_TRUE(delivered);
    EXPECT_EQ(delivered->customer.get(), &y);
    ASSERT_EQ(queue->orderList.size(), 1u);
    EXPECT_EQ(queue->orderList.front()->orderedFood.get(), dishes['P']);
}

// ---- customers leaving angry ----

TEST_F(OrderManagerTest, AnAngryCustomersQueuedOrderIsRemoved) {
    Customer& x = makeCustomer("X");
    Customer& y = makeCustomer("Y");
    auto xs = order('S', &x);
    auto ys = order('S', &y);
    Customer::PlaceOrderEvent.raise(xs);
    // Both orders are for the same dish and X's is the older, so it would win the later soup if it
    // stayed. Its removal shows twice: the queue holds just Y's order, and the spare soup goes to
    // Y.
    Customer::PlaceOrderEvent.raise(ys);
    auto onCounter = chefSetsDown('B', &y);  // another dish for Y, untouched by X leaving
    // The spare soup that arrives later serves Y: X's order is gone.
    Customer::CustomerAngryLeaveEvent.raise(xs);
    EXPECT_EQ(queue->orderList, (std::vector<std::shared_ptr<Order>>{ys}));
    EXPECT_EQ(onCounter->customer.get(), &y);
    auto soup = chefSetsDown('S', nullptr);
    EXPECT_EQ(soup->customer.get(), &y);
    EXPECT_TRUE(queue->orderList.empty());
}

// X's order is not in the queue, so the leave event has to find the record on the counter by its
// customer. Both records are the same dish; matching by dish alone would free Y's, which was set
// down first.
TEST_F(OrderManagerTest, AnAngryCustomersDishOnTheCounterLosesItsCustomerButStays) {
    Customer& x = makeCustomer("X");
    Customer& y = makeCustomer("Y");
    auto forY = chefSetsDown('S', &y);
    auto xs = order('S', &x);
    auto forX = chefSetsDown('S', &x);
    Customer::CustomerAngryLeaveEvent.raise(xs);
    EXPECT_FALSE(forX->customer);
    EXPECT_EQ(forY->customer.get(), &y) << "only the leaving customer's copy is freed";
    EXPECT_EQ(table->cookedOrderList.size(), 2u);
    EXPECT_TRUE(queue->orderList.empty());

    // Free for the next customer who orders it.
    Customer& z = makeCustomer("Z");
    Customer::PlaceOrderEvent.raise(order('S', &z));
    EXPECT_EQ(forX->customer.get(), &z);
    EXPECT_TRUE(queue->orderList.empty());
}

// The event names the dish that stands there for Y, but with X as its customer, so neither Y's
// record nor Y's queued order may change.
TEST_F(OrderManagerTest, AnAngryCustomerWithNothingQueuedOrOnTheCounterChangesNothing) {
    Customer& x = makeCustomer("X");
    Customer& y = makeCustomer("Y");
    auto ys = order('S', &y);
    Customer::PlaceOrderEvent.raise(ys);
    auto forY = chefSetsDown('B', &y);
    Customer::CustomerAngryLeaveEvent.raise(order('B', &x));
    EXPECT_EQ(queue->orderList, (std::vector<std::shared_ptr<Order>>{ys}));
    EXPECT_EQ(forY->customer.get(), &y);
}

// ---- queue operations ----

TEST_F(OrderManagerTest, AReturnedOrderGoesBehindOrdersPlacedAfterIt) {
    Customer& a = makeCustomer("A");
    Customer& b = makeCustomer("B");
    auto first = order('S', &a);
    Customer::PlaceOrderEvent.raise(first);
    auto taken = queue->orderList.front();
    queue->orderList.erase(queue->orderList.begin());  // a chef took it, then was pulled into a merge
    auto second = order('B', &b);
    Customer::PlaceOrderEvent.raise(second);
    // The queue has gone from first, to empty, to second, and now becomes second, first: a
    // returned order joins the tail and loses its old place. Queuing it twice could send two chefs
    // to cook the same order.
    queue->AddReturnedOrder(taken);
    EXPECT_EQ(queue->orderList, (std::vector<std::shared_ptr<Order>>{second, first}));
    queue->AddReturnedOrder(taken);  // given back twice: still queued once
    EXPECT_EQ(queue->orderList.size(), 2u);
}

// Asking does not remove the order, so repeated calls give the same one until it is erased from
// orderList; an empty queue gives null.
TEST_F(OrderManagerTest, GetNextOrderPeeksAtTheHead) {
    EXPECT_EQ(queue->GetNextOrder(), nullptr);
    Customer& a = makeCustomer("A");
    auto first = order('S', &a);
    auto second = order('B', &a);
    Customer::PlaceOrderEvent.raise(first);
    Customer::PlaceOrderEvent.raise(second);
    EXPECT_EQ(queue->GetNextOrder(), first);
    EXPECT_EQ(queue->GetNextOrder(), first);
    EXPECT_EQ(queue->orderList.size(), 2u);
}

// An order placed while the queue is inactive is not queued. The soup set down in that time is
// still found afterwards, although the queue did not hear its announcement, so the new order is
// served at once.
TEST_F(OrderManagerTest, TheQueueListensOnlyWhileEnabled) {
    Customer& a = makeCustomer("A");
    queue->sceneObject().setActive(false);
    Customer::PlaceOrderEvent.raise(order('S', &a));
    chefSetsDown('S', nullptr);
    EXPECT_TRUE(queue->orderList.empty());
    queue->sceneObject().setActive(true);
    auto o = order('S', &a);
    Customer::PlaceOrderEvent.raise(o);
    EXPECT_TRUE(queue->orderList.empty()) << "the spare soup served it";
    EXPECT_EQ(table->cookedOrderList.front()->customer.get(), &a);
}

// ---- the queue and the chefs ----

TEST_F(OrderManagerTest, AQueuedOrderGoesToAnIdleChefWithAStove) {
    // The chef without a stove is added first, so an early place in the roster is not enough to
    // get the order. The hand-over happens within the raise call, which is why the queue is
    // already empty when that call returns.
    Chef& stoveless = addChef(false);
    Chef& cook = addChef(true);
    Customer& a = makeCustomer("A");
    auto o = order('B', &a);
    Customer::PlaceOrderEvent.raise(o);
    EXPECT_TRUE(queue->orderList.empty());
    EXPECT_EQ(cook.orderToCook, o);
    EXPECT_EQ(cook.currentChefState, Chef::ChefState::GoingToCook);
    EXPECT_FALSE(stoveless.orderToCook);
}

// The chef is idle and has a stove, so it could take this order; that it stays Waiting shows that
// the counter is tried first.
TEST_F(OrderManagerTest, AnOrderServedFromTheCounterCallsNoChef) {
    Chef& cook = addChef(true);
    auto spare = chefSetsDown('S', nullptr);
    Customer& a = makeCustomer("A");
    Customer::PlaceOrderEvent.raise(order('S', &a));
    EXPECT_EQ(spare->customer.get(), &a);
    EXPECT_FALSE(cook.orderToCook);
    EXPECT_EQ(cook.currentChefState, Chef::ChefState::Waiting);
}

TEST_F(OrderManagerTest, OrdersNoChefCanTakeStayQueued) {
    struct Kitchen {
        std::string name;
        bool makeManager;
        std::vector<bool> chefStoves;
    };
    const std::vector<Kitchen> kitchens{
        {"no chef manager", false, {}}, {"empty roster", true, {}}, {"only stoveless chefs", true, {false, false}}};
    for (const Kitchen& k : kitchens) {
        SCOPED_TRACE(k.name);
        // The kitchens share one fixture, so orders left from the previous round would otherwise
        // be compared as part of this one.
        queue->orderList.clear();
        queue->chefManager = nullptr;
        if (k.makeManager) {
            makeChefManager();
            for (bool stove : k.chefStoves) addChef(stove);
        }
        Customer& a = makeCustomer("A");
        auto first = order('S', &a);
        auto second = order('B', &a);
        Customer::PlaceOrderEvent.raise(first);
        Customer::PlaceOrderEvent.raise(second);
        EXPECT_EQ(queue->orderList, (std::vector<std::shared_ptr<Order>>{first, second}));
    }
}

// With currChefAmount at 1 the burger is refused though the chef is idle and has a stove, while
// the soup placed after it is taken. The queue must look past its blocked head, or the burger
// would hold up the soup.
TEST_F(OrderManagerTest, AStarterOnlyKitchenTakesTheStarterAndKeepsTheRest) {
    GlobalVariables::GameData->currChefAmount = 1;
    Chef& cook = addChef(true);
    Customer& a = makeCustomer("A");
    auto burger = order('B', &a);
    Customer::PlaceOrderEvent.raise(burger);
    EXPECT_FALSE(cook.orderToCook);
    auto soup = order('S', &a);
    Customer::PlaceOrderEvent.raise(soup);
    EXPECT_EQ(cook.orderToCook, soup);
    EXPECT_EQ(queue->orderList, (std::vector<std::shared_ptr<Order>>{burger}));
}

}  // namespace
}  // namespace orders_test
