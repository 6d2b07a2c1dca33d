/*
 * Exercises the manager's two chair lists, one of all registered chairs and one of the free ones,
 * against the line of customers. Tables feed both lists, seating the head takes a chair off the
 * free list, and a chair handed back goes to the next head or returns to that list. Each test
 * builds its own world without navigation, so nobody walks: targets, list sizes and freeCount show
 * the outcome, not positions.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/restaurant/RestarauntManager.h"
#include "tests/game/restaurant/customers/CustomerWorld.h"

using custtest::CustomerWorld;
using custtest::Options;

TEST(CustomerSeatingTest, AuthoredTablesRegisterEachChairOnce) {
    Options o;
    o.tables = 2;
    o.chairsPerTable = 2;
    CustomerWorld w(o);
    ASSERT_EQ(w.chairs.size(), 4u);
    EXPECT_EQ(w.manager->customerSitPosList.size(), 4u);
    EXPECT_EQ(w.manager->customerAvailableSitPosList.size(), 4u);

    // The same table again, and a new table sharing a chair already known: nothing is added twice.
    w.manager->AddTablesAndChairs(w.tables[0]);
    // addTable only builds the table in the scene; AddTablesAndChairs is what registers it. Four
    // known chairs plus one new chair make five, since the shared one is already listed.
    CustomerTable& extra = w.addTable({8, 0, 2}, 1);
    extra.chairs.emplace_back(w.chairs[0]);
    w.manager->AddTablesAndChairs(&extra);
    EXPECT_EQ(w.manager->tables.size(), 3u);
    EXPECT_EQ(w.manager->customerSitPosList.size(), 5u);
    ASSERT_EQ(w.manager->customerAvailableSitPosList.size(), 5u);
    for (Chair* c : w.chairs) EXPECT_EQ(w.freeCount(c), 1) << c->name();
}

TEST(CustomerSeatingTest, ChairsInUseAreNotFreedAgainByANewTable) {
    CustomerWorld w;
    Customer& c = w.spawn();
    w.manager->NextCustomerMoveToChair();
    Chair* taken = c.assignedChair.get();
    ASSERT_NE(taken, nullptr);
    CustomerTable& extra = w.addTable({8, 0, 2}, 1);
    extra.chairs.emplace_back(taken);
    w.manager->AddTablesAndChairs(&extra);
    EXPECT_EQ(w.freeCount(taken), 0);
    // Two chairs minus the taken one, plus the new table's own chair, give two; freeing the taken
    // chair again would make three.
    EXPECT_EQ(w.manager->customerAvailableSitPosList.size(), 2u);
}

TEST(CustomerSeatingTest, BrokenTableDataLogsAndIsSkipped) {
    CustomerWorld w;
    CustomerTable& empty = w.addTable({8, 0, 2}, 0);
    w.manager->AddTablesAndChairs(&empty);
    EXPECT_TRUE(engine::Log::contains("has no chairs"));
    CustomerTable& holes = w.addTable({8, 0, 6}, 1);
    // The hole goes before the good chair, so a loop that stopped at it would lose that chair. Two
    // chairs from the start plus this one make the three expected below.
    holes.chairs.insert(holes.chairs.begin(), engine::Ref<Chair>());
    w.manager->AddTablesAndChairs(&holes);
    EXPECT_TRUE(engine::Log::contains("missing chair"));
    w.manager->AddTablesAndChairs(nullptr);
    EXPECT_EQ(w.manager->customerAvailableSitPosList.size(), 3u);
    EXPECT_EQ(w.manager->customerSitPosList.size(), 3u);
}

TEST(CustomerSeatingTest, TheHeadGetsARandomFreeChairAndLeavesTheLine) {
    // Over a range of seeds every free chair is chosen for the first customer, not only the first one.
    std::set<int> chosen;
    // The seed goes into the world's configuration, so each pass can draw a different chair; the
    // set collects the indexes drawn.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Options o;
        o.seed = seed;
        o.tables = 2;
        CustomerWorld w(o);
        Customer& first = w.spawn();
        Customer& second = w.spawn();
        w.manager->NextCustomerMoveToChair();
        Chair* chair = first.assignedChair.get();
        ASSERT_NE(chair, nullptr);
        for (int i = 0; i < 4; ++i)
            if (w.chairs[static_cast<std::size_t>(i)] == chair) chosen.insert(i);
        EXPECT_FALSE(first.doLeaveInQ);
        EXPECT_EQ(w.freeCount(chair), 0);
        EXPECT_EQ(w.manager->customerAvailableSitPosList.size(), 3u);
        EXPECT_FLOAT_EQ(first.targetPos.x, chair->sitPos->position().x);
        EXPECT_FLOAT_EQ(first.targetPos.z, chair->sitPos->position().z);
        // The next line needs a non-empty queue, so this check has to end the test on failure.
        ASSERT_EQ(w.manager->customerQueue.size(), 1u);
        EXPECT_EQ(w.manager->customerQueue.front().get(), &second);
        EXPECT_FLOAT_EQ(second.targetPos.x, custtest::kFront.x) << "the next customer moves up to the front";
        EXPECT_TRUE(second.doLeaveInQ);
    }
    EXPECT_EQ(chosen.size(), 4u);
}

TEST(CustomerSeatingTest, SameSeedSameChair) {
    auto pick = [](std::uint64_t seed) {
        Options o;
        o.seed = seed;
        o.tables = 3;
        CustomerWorld w(o);
        std::vector<int> order;
        for (int i = 0; i < 6; ++i) {
            // Each call takes its chair off the free list, so six calls exhaust three tables of
            // two and a seventh returns an empty reference.
            engine::Ref<Chair> c = w.manager->GetAvailableChair();
            for (std::size_t k = 0; k < w.chairs.size(); ++k)
                if (w.chairs[k] == c.get()) order.push_back(static_cast<int>(k));
        }
        EXPECT_FALSE(w.manager->GetAvailableChair()) << "six chairs, six taken";
        return order;
    };
    const std::vector<int> a = pick(7);
    EXPECT_EQ(a, pick(7));
    EXPECT_EQ(std::set<int>(a.begin(), a.end()).size(), 6u) << "no chair handed out twice";
}

TEST(CustomerSeatingTest, NoFreeChairLeavesTheHeadWaitingAndTheListsAlone) {
    Options o;
    o.tables = 0;
    CustomerWorld w(o);
    Customer& c = w.spawn();
    const engine::Vec3 target = c.targetPos;
    // A failed attempt must have no side effects: taking the head out of the line before a chair
    // is found would leave it with nowhere to go.
    w.manager->NextCustomerMoveToChair();
    EXPECT_EQ(w.manager->customerQueueCOunt, 1);
    EXPECT_FALSE(c.assignedChair);
    EXPECT_TRUE(c.doLeaveInQ);
    EXPECT_EQ(c.targetPos, target);
    EXPECT_TRUE(w.manager->customerAvailableSitPosList.empty());
}

TEST(CustomerSeatingTest, AFreedChairGoesToTheHeadAtOnceAndOnlyOnce) {
    Options o;
    o.chairsPerTable = 1;
    CustomerWorld w(o);
    Chair* chair = w.chairs[0];
    Customer& seated = w.spawn();
    w.manager->NextCustomerMoveToChair();
    ASSERT_EQ(seated.assignedChair.get(), chair);
    Customer& waiting = w.spawn();
    w.manager->NextCustomerMoveToChair();
    EXPECT_FALSE(waiting.assignedChair);

    // The seated customer never walks out here; the test hands back its chair directly. With
    // someone waiting, the chair is reassigned within the same call and so ends up off the free
    // list.
    w.manager->OnLeaveCustomer(chair);
    EXPECT_EQ(waiting.assignedChair.get(), chair);
    EXPECT_EQ(w.manager->customerQueueCOunt, 0);
    EXPECT_EQ(w.freeCount(chair), 0);

    // Handed back twice (a stray second call): it is free once, never twice.
    w.manager->OnLeaveCustomer(chair);
    w.manager->OnLeaveCustomer(chair);
    EXPECT_EQ(w.freeCount(chair), 1);
    w.manager->OnLeaveCustomer(nullptr);  // a customer that never had a chair
    EXPECT_EQ(w.freeCount(chair), 1);
}

TEST(CustomerSeatingTest, NewTableRegistersAtOnceAndTheLineWalksToTheFrontSpotLater) {
    Options o;
    o.tables = 0;
    CustomerWorld w(o);
    for (int i = 0; i < 3; ++i) w.spawn();
    CustomerTable& table = w.addTable({0, 0, 2}, 2);
    // The event registers the chairs immediately, but moving the line is a delayed call, so the
    // targets checked next are still the slots at x = 0, -1 and -2.
    RestarauntManager::onRestUpgraded.raise(&table);
    EXPECT_EQ(w.manager->customerAvailableSitPosList.size(), 2u) << "chairs are registered at once";
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(w.manager->customerQueue[i]->targetPos.x, custtest::kFront.x - static_cast<float>(i));

    w.step(12);  // 0.1875 s
    EXPECT_FLOAT_EQ(w.manager->customerQueue[2]->targetPos.x, custtest::kFront.x - 2.0f);
    w.step(1);  // 0.203 s: the delayed call ran
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w.manager->customerQueue[i]->targetPos, custtest::kFront);
    }
    // A customer reaching the front spot seats the head and sends the others back to their slots.
    Customer* head = w.manager->customerQueue[0].get();
    Customer* next = w.manager->customerQueue[1].get();
    // The second customer makes the contact, yet the head gets the chair: seating follows the
    // order of the line, not of arrival. The third customer then moves to slot 1.
    w.touchFrontSpot(*next);
    EXPECT_TRUE(head->assignedChair);
    ASSERT_EQ(w.manager->customerQueueCOunt, 2);
    EXPECT_EQ(w.manager->customerQueue[0].get(), next);
    EXPECT_FLOAT_EQ(w.manager->customerQueue[1]->targetPos.x, custtest::kFront.x - 1.0f);
}

TEST(CustomerSeatingTest, AHeadAlreadyOnTheFrontSpotIsSeatedWhenATableOpens) {
    Options o;
    o.tables = 0;
    CustomerWorld w(o);
    Customer& head = w.spawn();
    w.touchFrontSpot(head);  // arrived with no chair free: it waits there
    EXPECT_FALSE(head.assignedChair);
    CustomerTable& table = w.addTable({0, 0, 2}, 1);
    RestarauntManager::onRestUpgraded.raise(&table);
    // A customer already standing in the trigger makes no new enter contact, so the delayed call
    // itself has to seat it. Fourteen frames are about 0.219 s, enough for that call to have run.
    w.step(14);
    EXPECT_EQ(head.assignedChair.get(), w.chairs[0]);
    EXPECT_EQ(w.manager->customerQueueCOunt, 0);
}

TEST(CustomerSeatingTest, DisabledManagerStopsListeningForTables) {
    Options o;
    o.tables = 0;
    CustomerWorld w(o);
    w.manager->sceneObject().setActive(false);
    CustomerTable& table = w.addTable({0, 0, 2}, 2);
    // The event is static and exists apart from the manager, so raising it still works while the
    // manager is inactive; the table must simply not reach it.
    RestarauntManager::onRestUpgraded.raise(&table);
    EXPECT_TRUE(w.manager->customerAvailableSitPosList.empty());
    w.manager->sceneObject().setActive(true);
    RestarauntManager::onRestUpgraded.raise(&table);
    EXPECT_EQ(w.manager->customerAvailableSitPosList.size(), 2u);
}

TEST(CustomerSeatingTest, TablesWiredAfterTheManagerWasAddedAreRegisteredOnItsFirstFrame) {
    Options o;
    o.tables = 0;
    CustomerWorld w(o);
    CustomerTable& table = w.addTable({0, 0, 2}, 2);
    // Adding the component to an active object runs its awake at once, before the tables can be
    // filled in, so registration at that point finds nothing. The first frame has to pick up
    // tables assigned in between.
    auto& late = w.world.createObject("LateManager").addComponent<CustomerManager>();
    late.tables.emplace_back(&table);
    EXPECT_TRUE(late.customerAvailableSitPosList.empty());
    w.step();
    EXPECT_EQ(late.customerAvailableSitPosList.size(), 2u);
    EXPECT_EQ(late.customerSitPosList.size(), 2u);
}
