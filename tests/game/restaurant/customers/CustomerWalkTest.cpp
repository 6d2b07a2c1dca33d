// Customers walking over a real surface: contacts come from the physics step, paths from the agents.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/util/Utility.h"
#include "tests/game/restaurant/customers/CustomerWorld.h"

using custtest::CustomerWorld;
using custtest::Options;

namespace {

Options walking() {
    Options o;
    o.navigation = true;
    return o;
}

float groundDistance(const engine::Vec3& a, const engine::Vec3& b) {
    return glm::length(engine::Vec2{a.x - b.x, a.z - b.z});
}

}  // namespace

TEST(CustomerWalkTest, AVisitFromTheDoorToTheChairAndOut) {
    CustomerWorld w(walking());
    w.data->Settings.sellPrice = {12, 12, 12, 12, 12};
    w.manager->OnStart();
    w.step();
    ASSERT_EQ(w.manager->customerQueueCOunt, 1);
    Customer& c = *w.manager->customerInstance;

    // It walks to the front spot, finds a chair free and heads there.
    ASSERT_GT(w.stepUntil([&] { return bool(c.assignedChair); }, 64 * 10), 0);
    EXPECT_LT(groundDistance(c.transform().position(), custtest::kFront), 0.6f);
    EXPECT_EQ(w.manager->customerQueueCOunt, 0);
    EXPECT_EQ(c.transform().parent(), nullptr);
    Chair* chair = c.assignedChair.get();

    // Touching its chair it sits and orders.
    ASSERT_GT(w.stepUntil([&] { return !w.placed.empty(); }, 64 * 15), 0);
    EXPECT_FALSE(c.sceneObject().getComponent<engine::CapsuleCollider>()->enabled());
    EXPECT_LT(groundDistance(c.transform().position(), chair->sitPos->position()), 1.0f);

    c.PauseWait();
    engine::SceneObject& dish = w.makeDish();
    c.EatFood(&dish);
    EXPECT_EQ(w.money->moneyAmount, 12);

    // Out at the leave spot it is destroyed (within squared distance 3 of the spot, so its last position
    // seen a frame before lies at most one step farther).
    const engine::Ref<Customer> leaving(&c);
    engine::Vec3 last = c.transform().position();
    ASSERT_GT(w.stepUntil([&] { return !leaving || (last = leaving->transform().position(), false); }, 64 * 30), 0);
    EXPECT_LT(groundDistance(last, custtest::kLeave), 1.9f);
    EXPECT_EQ(w.freeCount(chair), 1);
    EXPECT_TRUE(w.angry.empty());
    EXPECT_EQ(w.manager->customerQueueCOunt, 0) << "the rate is slow: no second customer";
}

TEST(CustomerWalkTest, SentTwiceToItsSpotBeforeThePathRefreshItStillWalksThere) {
    CustomerWorld w(walking());
    w.manager->OnStart();
    w.step();
    ASSERT_EQ(w.manager->customerQueueCOunt, 1);
    Customer& c = *w.manager->customerInstance;
    // The line is laid out again before the first path refresh, with the same spot for the head.
    c.MoveToQuePos(w.manager->QueueSlotPosition(0));
    EXPECT_GT(w.stepUntil([&] { return groundDistance(c.transform().position(), custtest::kFront) < 0.6f; }, 64 * 10), 0);
}

TEST(CustomerWalkTest, WithoutAChairTheHeadWaitsFiveSecondsAtTheFrontAndWalksOut) {
    Options o = walking();
    o.tables = 0;
    CustomerWorld w(o);
    w.manager->OnStart();
    w.step();
    Customer& c = *w.manager->customerInstance;
    const int arrive = w.stepUntil([&] { return c.IsOnFrontSpot(); }, 64 * 10);
    ASSERT_GT(arrive, 0);
    const int wait = w.stepUntil([&] { return c.IsLeaving(); }, 64 * 10);
    EXPECT_NEAR(wait, 5 * 64, 3);
    const engine::Ref<Customer> leaving(&c);
    ASSERT_GT(w.stepUntil([&] { return !leaving; }, 64 * 30), 0);
    EXPECT_EQ(w.manager->customerQueueCOunt, 0);
    EXPECT_TRUE(w.placed.empty());
    EXPECT_TRUE(w.angry.empty());
}

TEST(CustomerWalkTest, ArrivalByPositionToleratesRoundingButNotAnotherSpot) {
    struct Case {
        engine::Vec3 offset;
        bool seated;
    };
    const std::vector<Case> cases{
        {{0, 0, 0}, true},
        {{5e-4f, 0, -5e-4f}, true},   // authored or tweened positions a hair apart
        {{0.05f, 0, 0}, false},       // a trigger that is not the front spot's
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.offset.x << "," << k.offset.z);
        Options o = walking();
        o.frontSpotOffset = k.offset;
        CustomerWorld w(o);
        w.manager->OnStart();
        w.step();
        Customer& c = *w.manager->customerInstance;
        const int frames = w.stepUntil([&] { return bool(c.assignedChair); }, 64 * 10);
        EXPECT_EQ(frames > 0, k.seated);
        if (!k.seated) {
            EXPECT_FLOAT_EQ(c.queWaitTimer, 1.0f);
        }
    }
}

TEST(CustomerWalkTest, BusyEveningNeverSeatsTwoCustomersOnOneChairNorLosesOne) {
    for (std::uint64_t seed : {3u, 11u}) {
        SCOPED_TRACE(seed);
        Options o = walking();
        o.seed = seed;
        o.tables = 2;
        CustomerWorld w(o);
        w.data->Settings.secIntervalBetweenSpawns = 0.75f;
        w.data->Settings.customerWaitTime = {3, 3, 3, 3, 3};
        w.world.time().timeScale = 2;
        // Every third order is served, the others run out of patience.
        int orders = 0;
        std::vector<Customer*> toServe;
        Customer::PlaceOrderEvent.add(
            [&](std::shared_ptr<Order> order) {
                if (++orders % 3 == 0) toServe.push_back(order->customer.get());
            },
            &orders);
        w.manager->OnStart();
        int servedCount = 0;
        for (int f = 0; f < 64 * 40; ++f) {
            w.step();
            for (Customer* c : toServe) {
                c->PauseWait();
                c->EatFood(&w.makeDish());
                ++servedCount;
            }
            toServe.clear();
            // Each chair is either free (once) or held by exactly one customer that has not let it go.
            std::map<const Chair*, int> held;
            for (Customer* c : w.world.findObjectsOfType<Customer>(true))
                if (c->assignedChair && !c->chairReleased()) ++held[c->assignedChair.get()];
            for (Chair* chair : w.chairs) {
                ASSERT_EQ(held[chair] + w.freeCount(chair), 1) << chair->name() << " at frame " << f;
            }
            ASSERT_EQ(w.manager->customerQueueCOunt, static_cast<int>(w.manager->customerQueue.size()));
            ASSERT_LE(w.manager->customerQueueCOunt, 10);
        }
        Customer::PlaceOrderEvent.removeOwner(&orders);
        EXPECT_GT(orders, 8) << "the tables kept turning over";
        EXPECT_GT(servedCount, 2);
        EXPECT_GT(w.angry.size(), 4u);
        EXPECT_EQ(w.money->moneyAmount, servedCount * 10);
    }
}
