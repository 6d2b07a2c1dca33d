/*
 * Checks how long customers put up with the line: patience starts when a customer touches the
 * front spot while heading there, and ends with it walking out unless it has been given a chair.
 * These worlds have no navigation, so contacts are delivered by hand and time passes only through
 * explicit steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/game/restaurant/customers/CustomerWorld.h"

using custtest::CustomerWorld;
using custtest::kFrame;
using custtest::Options;

TEST(CustomerQueueTest, TheHeadGivesUpAfterFiveSecondsAtTheFrontWithoutAChair) {
    for (float scale : {1.0f, 3.0f}) {
        SCOPED_TRACE(scale);
        Options o;
        o.tables = 0;
        CustomerWorld w(o);
        w.world.time().timeScale = scale;
        Customer& head = w.spawn();
        Customer& next = w.spawn();
        w.touchFrontSpot(head);
        w.touchFrontSpot(head);  // a second contact must not make the patience run out twice as fast
        // World steps stay at 1/64 s while timeScale speeds up the countdown: 5 s take 320 frames
        // at scale 1 and 106.67, rounded up to 107, at scale 3.
        const int expected = static_cast<int>(std::ceil(5.0f / (kFrame * scale)));
        const int frames = w.stepUntil([&] { return head.currentCustomerState == Customer::CustomerState::Leaving; },
                                       expected + 10);
        EXPECT_NEAR(frames, expected, 2);
        EXPECT_EQ(w.manager->customerQueueCOunt, 1);
        EXPECT_EQ(w.manager->customerQueue.front().get(), &next);
        EXPECT_FLOAT_EQ(next.targetPos.x, custtest::kFront.x);
        EXPECT_EQ(head.targetPos, custtest::kLeave);
        EXPECT_EQ(head.transform().parent(), nullptr);
        EXPECT_EQ(std::count_if(head.angryPs.begin(), head.angryPs.end(), [](auto& p) { return p->isPlaying(); }), 1);
        // No order was placed, so no event at all.
        EXPECT_TRUE(w.placed.empty());
        EXPECT_TRUE(w.angry.empty());
        EXPECT_TRUE(w.locked.empty());
        // The new head never touched the front spot, so its own patience does not run and it must
        // still be in line.
        w.step(400);
        EXPECT_EQ(w.manager->customerQueueCOunt, 1) << "left the line once";
    }
}

TEST(CustomerQueueTest, ACustomerGivenAChairInTimeStays) {
    CustomerWorld w;
    Customer& head = w.spawn();
    w.touchFrontSpot(head);  // a chair is free: seated at once
    EXPECT_TRUE(head.assignedChair);
    EXPECT_FALSE(head.doLeaveInQ);
    // Six seconds outlast the five of line patience, so only the assigned chair keeps the customer
    // from leaving.
    w.step(64 * 6);
    EXPECT_LE(head.queWaitTimer, 0.0f) << "the line patience kept counting";
    EXPECT_EQ(head.currentCustomerState, Customer::CustomerState::AngryLeave);
    EXPECT_FALSE(head.IsLeaving());
    EXPECT_EQ(w.freeCount(head.assignedChair.get()), 0);
}

TEST(CustomerQueueTest, PassingTheFrontSpotOnTheWayToAnotherSlotStartsNoPatience) {
    Options o;
    o.tables = 0;
    CustomerWorld w(o);
    w.spawn();
    Customer& second = w.spawn();
    w.touchFrontSpot(second);  // heading for slot 1
    w.step(64 * 6);
    // The countdown runs from 1 down to 0, so a value still at 1 shows it never began.
    EXPECT_FLOAT_EQ(second.queWaitTimer, 1.0f);
    EXPECT_FALSE(second.IsLeaving());
    EXPECT_EQ(w.manager->customerQueueCOunt, 2);
}
