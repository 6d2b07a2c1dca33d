/*
 * Checks how the counter hands out its positions and its cooked dishes. A chef reserves a position
 * with GetAvailablePos and sets a dish on it with PutOnTable, which adds a record to
 * cookedOrderList and raises an event. A waiter claims a record with TakeFromTable, which takes it
 * off that list, and PickFood later returns the position to the free list and raises
 * SpaceFreedOnCounter. The tests also repeat, skip and reorder these steps, then compare the lists
 * and the event counts.
 */
#include <string>
#include <vector>

#include "tests/game/restaurant/orders/OrdersFixture.h"
#include "tests/support/CaseName.h"

namespace orders_test {
namespace {

using FoodTableTest = OrdersFixture;

// A reservation takes the head of the free list and a pick-up appends to its tail. With P1 and P2
// reserved the list is P3; picking the dish up from P1 makes it P3, P1, so the next two calls give
// P3 and then P1.
TEST_F(FoodTableTest, PositionsGoOutFromTheFrontAndComeBackAtTheBack) {
    ASSERT_EQ(freeList(), (std::vector<Transform*>{pos[0], pos[1], pos[2]}));
    auto first = table->GetAvailablePos();
    auto second = table->GetAvailablePos();
    EXPECT_EQ(first.get(), pos[0]);
    EXPECT_EQ(second.get(), pos[1]);
    ExpectConsistent();

    Customer& x = makeCustomer("X");
    table->PutOnTable(cookedOrder('S', &x), first);
    auto co = table->TakeFromTable();
    ASSERT_TRUE(co);
    table->PickFood(co);
    EXPECT_EQ(freeList(), (std::vector<Transform*>{pos[2], pos[0]}));
    EXPECT_EQ(table->GetAvailablePos().get(), pos[2]) << "the returned P1 waits behind P3";
    EXPECT_EQ(table->GetAvailablePos().get(), pos[0]);
    ExpectConsistent();
}

TEST_F(FoodTableTest, NoFreePositionGivesNoneAndChangesNothing) {
    Customer& x = makeCustomer("X");
    table->GetAvailablePos();
    table->GetAvailablePos();
    chefSetsDown('S', &x);  // takes P3
    EXPECT_FALSE(table->GetAvailablePos());
    EXPECT_TRUE(table->foodAvailablePosList.empty());
    EXPECT_FALSE(table->GetAvailablePos());
    ExpectConsistent();
}

// Setting down reparents the dish and zeroes its local offset, while its rotation and scale stay
// as they were. The unusual starting pose makes this visible: the offset of 9 must become 0, and
// the half scale must survive.
TEST_F(FoodTableTest, SettingDownAttachesTheDishToItsPositionAndAnnouncesItOnce) {
    CounterEvents events;
    Customer& x = makeCustomer("X");
    auto drop = table->GetAvailablePos();
    auto o = cookedOrder('B', &x);
    SceneObject& dish = *o->foodInstance;
    dish.transform().setPosition({9, 9, 9});
    dish.transform().setEulerAngles({0, 90, 0});
    dish.transform().setLocalScale({0.5f, 0.5f, 0.5f});
    const engine::Quat rotation = dish.transform().rotation();

    EXPECT_TRUE(table->PutOnTable(o, drop));
    EXPECT_EQ(dish.transform().parent(), drop.get());
    EXPECT_EQ(dish.transform().localPosition(), engine::Vec3(0.0f));
    EXPECT_NEAR(glm::dot(dish.transform().rotation(), rotation), 1.0f, 1e-5) << "rotation is kept";
    EXPECT_NEAR(dish.transform().lossyScale().x, 0.5f, 1e-5) << "scale is kept";

    ASSERT_EQ(events.dishSet, 1);
    // The event carries the very record that is stored in the list, so a listener that changes its
    // customer changes the counter's entry too.
    const auto& co = events.dishes.front();
    ASSERT_EQ(table->cookedOrderList.size(), 1u);
    EXPECT_EQ(table->cookedOrderList.front(), co);
    EXPECT_EQ(co->cookedFood.get(), dishes['B']);
    EXPECT_EQ(co->customer.get(), &x);
    EXPECT_EQ(co->posAtTable.get(), drop.get());
    EXPECT_EQ(co->foodInstance.get(), &dish);
    ExpectConsistent();
}

TEST_F(FoodTableTest, TheRecordCopiesTheCustomerAtSetDown) {
    Customer& x = makeCustomer("X");
    auto o = cookedOrder('S', &x);
    table->PutOnTable(o, table->GetAvailablePos());
    o->customer = nullptr;
    EXPECT_EQ(table->cookedOrderList.front()->customer.get(), &x);
}

// A dish with no customer still has to be announced, because the order queue listens to this event
// to find it a new customer.
TEST_F(FoodTableTest, ACustomerlessDishIsStillAnnounced) {
    CounterEvents events;
    chefSetsDown('S', nullptr);
    EXPECT_EQ(events.dishSet, 1);
    EXPECT_FALSE(events.dishes.front()->customer);
}

// A claim leaves the position occupied; the pick-up frees it. The listener copies the free list
// while the event runs, so it sees whether the position is back in time. Starting from P3, the
// list grows to P3, P2 and then to P3, P2, P1.
TEST_F(FoodTableTest, EachPickUpFreesItsPositionOnceThenAnnouncesIt) {
    Customer& x = makeCustomer("X");
    Customer& y = makeCustomer("Y");
    chefSetsDown('S', &x);
    chefSetsDown('B', &y);
    std::vector<std::vector<Transform*>> seen;
    FoodTable::SpaceFreedOnCounter.add([&] { seen.push_back(freeList()); }, this);

    auto first = table->TakeFromTable();
    auto second = table->TakeFromTable();
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(seen.empty()) << "a claim frees nothing yet";
    table->PickFood(second);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (std::vector<Transform*>{pos[2], pos[1]})) << "P2 was back when the event ran";
    table->PickFood(first);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], (std::vector<Transform*>{pos[2], pos[1], pos[0]}));
    FoodTable::SpaceFreedOnCounter.removeOwner(this);
    ExpectConsistent();
}

// A repeated PickFood neither lists P1 again nor raises the event. A duplicate in the free list
// could let two chefs reserve one position.
TEST_F(FoodTableTest, ASecondPickUpOfTheSameDishFreesNothing) {
    CounterEvents events;
    Customer& x = makeCustomer("X");
    chefSetsDown('S', &x);
    auto co = table->TakeFromTable();
    table->PickFood(co);
    ASSERT_EQ(events.spaceFreed, 1);
    const auto freeAfterFirst = freeList();
    table->PickFood(co);  // a re-pathed waiter touching the position again
    EXPECT_EQ(events.spaceFreed, 1);
    EXPECT_EQ(freeList(), freeAfterFirst);

    // Meanwhile the position went to a chef and got a new dish: a late pick-up of the old one leaves it.
    Customer& y = makeCustomer("Y");
    chefSetsDown('B', &y);
    chefSetsDown('P', &y);
    // After the first pick-up the free list is P2, P3, P1, so two dishes use P2 and P3 and the
    // third lands on P1, where the old dish stood.
    auto occupant = chefSetsDown('S', &y);
    ASSERT_EQ(occupant->posAtTable.get(), pos[0]);
    table->PickFood(co);
    EXPECT_EQ(events.spaceFreed, 1);
    EXPECT_TRUE(table->IsPosOccupied(pos[0]));
    ExpectConsistent();
}

// PickFood also accepts a record that was not claimed through TakeFromTable. It must drop the
// record from the list itself, or a waiter could later be given a dish that is already gone.
TEST_F(FoodTableTest, PickingUpAnUnclaimedDishClaimsIt) {
    Customer& x = makeCustomer("X");
    auto co = chefSetsDown('S', &x);
    table->PickFood(co);
    EXPECT_TRUE(table->cookedOrderList.empty());
    EXPECT_FALSE(table->TakeFromTable()) << "the dish cannot be given out after it was picked up";
    ExpectConsistent();
}

TEST_F(FoodTableTest, OnePositionNeverHoldsTwoDishes) {
    CounterEvents events;
    Customer& x = makeCustomer("X");
    Customer& y = makeCustomer("Y");
    auto drop = table->GetAvailablePos();  // P1
    table->PutOnTable(cookedOrder('S', &x), drop);
    // A second chef arrives at the same spot (say, after a re-path): its dish goes to the next free one.
    EXPECT_TRUE(table->PutOnTable(cookedOrder('B', &y), drop));
    ASSERT_EQ(table->cookedOrderList.size(), 2u);
    EXPECT_EQ(table->cookedOrderList[0]->posAtTable.get(), pos[0]);
    EXPECT_EQ(table->cookedOrderList[1]->posAtTable.get(), pos[1]);
    EXPECT_EQ(events.dishSet, 2);
    ExpectConsistent();

    // With nothing free the dish is refused and the chef keeps it.
    chefSetsDown('P', &y);
    auto refused = cookedOrder('P', &x);
    EXPECT_FALSE(table->PutOnTable(refused, drop));
    EXPECT_EQ(table->cookedOrderList.size(), 3u);
    EXPECT_EQ(events.dishSet, 3);
    EXPECT_EQ(refused->foodInstance->transform().parent(), nullptr);
    ExpectConsistent();
}

// The repeat returns true because the dish does stand on the counter, yet it adds no second record
// and raises no second event. Returning false would tell the chef that it still holds the dish.
TEST_F(FoodTableTest, TheSameDishSetDownTwiceIsRecordedOnce) {
    CounterEvents events;
    Customer& x = makeCustomer("X");
    auto o = cookedOrder('S', &x);
    auto drop = table->GetAvailablePos();
    EXPECT_TRUE(table->PutOnTable(o, drop));
    EXPECT_TRUE(table->PutOnTable(o, drop));
    EXPECT_EQ(table->cookedOrderList.size(), 1u);
    EXPECT_EQ(events.dishSet, 1);
    ExpectConsistent();
}

TEST_F(FoodTableTest, SettingDownOnAPositionStillListedFreeTakesItOffTheList) {
    Customer& x = makeCustomer("X");
    // A hand-over that skipped the reservation.
    table->PutOnTable(cookedOrder('S', &x), table->foodPosList[1]);
    EXPECT_EQ(freeList(), (std::vector<Transform*>{pos[0], pos[2]}));
    EXPECT_EQ(table->GetAvailablePos().get(), pos[0]);
    EXPECT_EQ(table->GetAvailablePos().get(), pos[2]);
    EXPECT_FALSE(table->GetAvailablePos());
    ExpectConsistent();
}

// A null order is refused with a log entry, and a null record passed to PickFood changes nothing.
// A null position is different: the dish exists, so PutOnTable finds a free position for it and
// returns true.
TEST_F(FoodTableTest, MissingPositionOrOrderIsHandledWithoutLosingTheDish) {
    Customer& x = makeCustomer("X");
    engine::Log::clearRecent();
    EXPECT_FALSE(table->PutOnTable(nullptr, table->foodPosList[0]));
    EXPECT_TRUE(engine::Log::contains("asked to set down no order"));
    table->PickFood(nullptr);
    EXPECT_EQ(freeList(), (std::vector<Transform*>{pos[0], pos[1], pos[2]}));
    EXPECT_TRUE(table->PutOnTable(cookedOrder('S', &x), nullptr));
    EXPECT_EQ(table->cookedOrderList.size(), 1u);
    EXPECT_TRUE(table->cookedOrderList.front()->posAtTable);
    ExpectConsistent();
}

TEST_F(FoodTableTest, AbandonedDishRecordsGiveTheirPositionBack) {
    Customer& x = makeCustomer("X");
    for (int i = 0; i < 3; ++i) chefSetsDown('S', &x);
    {
        // The claim has already taken the record off the list, so this pointer keeps it alive
        // until the block closes. The block is needed: while the claimed record lives, its
        // position counts as in use.
        auto taken = table->TakeFromTable();  // claimed, then let go without a pick-up
        ASSERT_TRUE(taken);
    }
    engine::Log::clearRecent();
    auto drop = table->GetAvailablePos();
    EXPECT_EQ(drop.get(), pos[0]);
    EXPECT_TRUE(engine::Log::contains("let go without being picked up"));
    ExpectConsistent();
}

TEST_F(FoodTableTest, AuthoredListProblemsAreLoggedAndWorkedAround) {
    // Duplicate and missing entries, positions authored after the counter was made.
    SceneObject& o = world.createObject("Counter2");
    // This counter starts with no positions at all. The first request fails and logs that, yet it
    // must not fix the free list as empty for good, since the positions assigned below have to be
    // found by the next request.
    FoodTable& t = o.addComponent<FoodTable>();
    engine::Log::clearRecent();
    EXPECT_FALSE(t.GetAvailablePos());
    EXPECT_TRUE(engine::Log::contains("no counter positions are authored"));

    SceneObject& a = world.createObject("A");
    SceneObject& b = world.createObject("B");
    t.foodPosList = {&a.transform(), nullptr, &a.transform(), &b.transform()};
    EXPECT_EQ(t.GetAvailablePos().get(), &a.transform());
    EXPECT_EQ(t.GetAvailablePos().get(), &b.transform());
    EXPECT_FALSE(t.GetAvailablePos());
    EXPECT_TRUE(engine::Log::contains("is listed twice"));
    EXPECT_TRUE(engine::Log::contains("a counter position is missing"));
}

// The free list can hold stale entries, so a request has to check its candidates. The list here
// becomes P3, P1, P2: the first call gives P3, and the second passes over the occupied P1 and the
// reserved P2 and returns nothing.
TEST_F(FoodTableTest, APositionListedFreeWhileInUseIsNeverHandedOut) {
    Customer& x = makeCustomer("X");
    chefSetsDown('S', &x);                                   // P1 occupied
    auto reserved = table->GetAvailablePos();                // P2 reserved
    table->foodAvailablePosList.push_back(pos[0]);           // stray copies of both
    table->foodAvailablePosList.push_back(reserved);
    EXPECT_EQ(table->GetAvailablePos().get(), pos[2]);
    EXPECT_FALSE(table->GetAvailablePos());
    ExpectConsistent();
}

// ---- giving dishes out ----

struct CounterDish {
    char dish;
    int customer;  // index into the test's customers, -1 for none
};
struct ChefWork {
    char dish;     // '-' for a chef with no order
    int customer;  // -1 for an order nobody waits for
};
struct TakeCase {
    std::string name;
    std::vector<CounterDish> counter;
    std::vector<ChefWork> chefs;
    int expectDish;                    // counter index given out, -1 for none
    int expectCustomer;                // its customer afterwards
    std::vector<int> chefCustomers;    // the chefs' order customers afterwards
};
void PrintTo(const TakeCase& c, std::ostream* os) { *os << c.name; }

struct TakeFromTableTest : OrdersFixture, ::testing::WithParamInterface<TakeCase> {};

// The earliest record that can be served wins. One with a customer is given out as it is; a spare
// one takes the customer of a chef cooking the same dish, and that chef's order is left without
// one. If neither applies, the next record is tried.
TEST_P(TakeFromTableTest, GivesTheEarliestDishThatHasOrCanGetACustomer) {
    const TakeCase& c = GetParam();
    std::vector<Customer*> customers;
    for (int i = 0; i < 3; ++i) customers.push_back(&makeCustomer("C" + std::to_string(i)));
    auto who = [&](int i) { return i < 0 ? nullptr : customers[static_cast<std::size_t>(i)]; };
    makeChefManager();
    std::vector<Chef*> chefs;
    for (const ChefWork& w : c.chefs) {
        Chef& chef = addChef(true);
        // Chefs get their orders directly, without the queue, so no order is waiting that could
        // claim a spare dish when it is set down.
        if (w.dish != '-') chef.orderToCook = order(w.dish, who(w.customer));
        chefs.push_back(&chef);
    }
    std::vector<std::shared_ptr<CookedOrder>> placed;
    for (const CounterDish& d : c.counter) placed.push_back(chefSetsDown(d.dish, who(d.customer)));

    auto given = table->TakeFromTable();
    if (c.expectDish < 0) {
        EXPECT_FALSE(given);
        EXPECT_EQ(table->cookedOrderList.size(), c.counter.size());
    } else {
        ASSERT_TRUE(given);
        EXPECT_EQ(given, placed[static_cast<std::size_t>(c.expectDish)]);
        EXPECT_EQ(given->customer.get(), who(c.expectCustomer));
        EXPECT_EQ(table->cookedOrderList.size(), c.counter.size() - 1);
        for (const auto& co : table->cookedOrderList) EXPECT_NE(co, given) << "a claimed dish is off the list";
        EXPECT_TRUE(table->IsPosOccupied(given->posAtTable.get())) << "it still stands there until picked up";
    }
    for (std::size_t i = 0; i < chefs.size(); ++i) {
        if (!chefs[i]->orderToCook) continue;
        EXPECT_EQ(chefs[i]->orderToCook->customer.get(), who(c.chefCustomers[i])) << "chef " << i;
    }
    ExpectConsistent();
}

// In the first case the soup at index 0 is spare and a chef cooks soup for customer 1: the soup
// goes out for customer 1 and the chef's order ends with -1. Between two chefs cooking the same
// dish, the one added first loses its customer.
INSTANTIATE_TEST_SUITE_P(
    Cases, TakeFromTableTest,
    ::testing::Values(
        TakeCase{"SpareSoupMovesToTheSoupChefsCustomer", {{'S', -1}, {'B', 0}}, {{'S', 1}}, 0, 1, {-1}},
        TakeCase{"OnlySpareDishesAndNobodyCookingThem", {{'S', -1}, {'B', -1}}, {{'P', 0}, {'-', -1}}, -1, -1, {0, -1}},
        TakeCase{"TheDishSetDownFirstGoesFirst", {{'B', 0}, {'S', 1}}, {}, 0, 0, {}},
        TakeCase{"ASpareDishIsPassedOverForALaterOneWithACustomer", {{'S', -1}, {'B', 2}}, {}, 1, 2, {}},
        TakeCase{"AChefWhoseOrderHasNoCustomerIsSkipped", {{'S', -1}}, {{'S', -1}, {'S', 2}}, 0, 2, {-1, -1}},
        TakeCase{"RosterOrderDecidesBetweenTwoChefs", {{'P', -1}}, {{'P', 0}, {'P', 1}}, 0, 0, {-1, 1}},
        TakeCase{"EmptyCounter", {}, {{'S', 0}}, -1, -1, {0}}),
    testsupport::CaseName());

TEST_F(FoodTableTest, ADishIsGivenOutOnceEvenWhenListenersAskInsideTheAnnouncement) {
    Customer& x = makeCustomer("X");
    std::vector<std::shared_ptr<CookedOrder>> claims;
    // Two waiters answering the same announcement; only one can get the dish.
    for (int w = 0; w < 2; ++w)
        FoodTable::FoodSetOnChefTableEvent.add(
            [&](std::shared_ptr<CookedOrder>) {
                // This runs inside PutOnTable, so the record must already be listed when the event
                // is raised, or neither listener could claim it. The first listener takes it off
                // the list and the second gets nothing.
                if (auto co = table->TakeFromTable()) claims.push_back(co);
            },
            &claims);
    EXPECT_TRUE(table->PutOnTable(cookedOrder('S', &x), table->GetAvailablePos()));
    FoodTable::FoodSetOnChefTableEvent.removeOwner(&claims);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_TRUE(table->cookedOrderList.empty());
    EXPECT_FALSE(table->TakeFromTable());
}

TEST_F(FoodTableTest, ADishWhoseCustomerHasGoneIsTreatedAsSpare) {
    Customer& x = makeCustomer("X");
    auto co = chefSetsDown('S', &x);
    x.sceneObject().setActive(false);  // the customer left
    EXPECT_FALSE(table->TakeFromTable());
    EXPECT_FALSE(co->customer);
    EXPECT_EQ(table->cookedOrderList.size(), 1u);
}

// A random run of chef and waiter steps, including repeats and late arrivals: the counter's conditions
// stay consistent and every dish set down is handed out at most once.
TEST_F(FoodTableTest, RandomWorkKeepsEveryPositionInOneCondition) {
    Customer& x = makeCustomer("X");
    std::vector<engine::Ref<Transform>> reservations;
    std::vector<std::shared_ptr<CookedOrder>> claimed;
    std::vector<std::shared_ptr<CookedOrder>> picked;
    // Raw addresses identify records here. They stay unique because claimed and picked keep a
    // shared pointer to each given record until the test ends, so a newer record cannot reuse an
    // address.
    std::vector<const CookedOrder*> everGiven;
    engine::Random& rng = world.random();
    for (int step = 0; step < 2000; ++step) {
        switch (rng.range(0, 6)) {
            case 0:
                if (auto p = table->GetAvailablePos()) reservations.push_back(p);
                break;
            case 1:
                if (!reservations.empty()) {
                    table->PutOnTable(cookedOrder('S', rng.range(0, 2) ? &x : nullptr), reservations.back());
                    reservations.pop_back();
                }
                break;
            case 2:
                if (auto co = table->TakeFromTable()) {
                    for (const CookedOrder* g : everGiven) ASSERT_NE(g, co.get()) << "given out twice";
                    everGiven.push_back(co.get());
                    claimed.push_back(co);
                }
                break;
            case 3:
                if (!claimed.empty()) {
                    table->PickFood(claimed.front());
                    picked.push_back(claimed.front());
                    claimed.erase(claimed.begin());
                }
                break;
            case 4:  // a repeated pick-up of an earlier dish
                if (!picked.empty()) table->PickFood(picked[static_cast<std::size_t>(rng.range(0, static_cast<int>(picked.size())))]);
                break;
            case 5:  // a chef arriving on a position it does not hold
                table->PutOnTable(cookedOrder('B', &x), table->foodPosList[static_cast<std::size_t>(rng.range(0, 3))]);
                break;
        }
        ExpectConsistent();
        if (HasFailure()) break;
    }
    // Guards against an empty success: with no chef in this test a spare dish cannot be claimed,
    // so three of them would block the counter and the loop would check little.
    EXPECT_GT(everGiven.size(), 10u);
}

}  // namespace
}  // namespace orders_test
