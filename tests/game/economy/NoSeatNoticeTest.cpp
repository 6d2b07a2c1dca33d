// The HUD's notice when customers give up in the line for want of a chair: shown in the real restaurant
// scene as the first one leaves, counting those who leave while it shows, and gone a few seconds after the
// last of them.
#include <gtest/gtest.h>

#include <string>

#include "game/restaurant/Customer.h"
#include "game/restaurant/CustomerManager.h"
#include "tests/game/economy/RestaurantHudWorld.h"

namespace {

using hudtest::kFrame;
using hudtest::RestaurantHudTest;

class NoSeatNoticeTest : public RestaurantHudTest {
protected:
    void SetUp() override {
        RestaurantHudTest::SetUp();
        Customer::QueueLeaveEvent.add([this](Customer&) { ++left; sinceLastLeft = 0; }, this);
    }
    void TearDown() override {
        Customer::QueueLeaveEvent.removeOwner(this);
        RestaurantHudTest::TearDown();
    }
    void Frame() {
        Step();
        sinceLastLeft += kFrame;
    }
    bool Shown() { return world->find("NoSeatNoticePlate") != nullptr; }  // finds shown objects only

    int left = 0;
    float sinceLastLeft = 0;
};

TEST_F(NoSeatNoticeTest, CustomersWhoGiveUpInTheLineAreToldOnTheHudForAFewSeconds) {
    // Customers come far faster than the starting tables and kitchen can take them: the line fills and its
    // head gives up.
    record().Settings.secIntervalBetweenSpawns = 0.3f;
    record().Settings.delayPerServed = 0;
    record().Settings.delayPerTable = 0;
    EXPECT_FALSE(Shown());
    for (int i = 0; i < 64 * 120 && left == 0; ++i) {
        Frame();
        if (left == 0) {
            ASSERT_FALSE(Shown()) << "no one has left yet";
        }
    }
    ASSERT_EQ(left, 1) << "within two minutes the line's head gave up";
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Label("NoSeatNoticeText"), "A customer left: no free table");

    // Two more give up at once while it shows: it counts them all and shows for a while longer.
    CustomerManager& manager = *world->findObjectOfType<CustomerManager>();
    int more = 0;
    for (auto it = manager.customerQueue.rbegin(); it != manager.customerQueue.rend() && more < 2; ++it)
        if (Customer* c = it->get()) {
            c->QueLeave();
            ++more;
        }
    ASSERT_EQ(more, 2) << "the line holds customers";
    ASSERT_EQ(left, 3);
    Frame();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Label("NoSeatNoticeText"), "3 customers left: no free table");

    // Nobody else gives up: shown until about four seconds after the last, then gone.
    record().Settings.secIntervalBetweenSpawns = 1000;
    for (int i = 0; i < 64 * 120 && sinceLastLeft < 6; ++i) {
        Frame();
        if (sinceLastLeft < 3.9f) {
            EXPECT_TRUE(Shown()) << sinceLastLeft << " s after the last left";
        } else if (sinceLastLeft > 4.1f) {
            EXPECT_FALSE(Shown()) << sinceLastLeft << " s after the last left";
        }
    }
    EXPECT_GE(sinceLastLeft, 6) << "the line emptied";
    EXPECT_FALSE(Shown());
}

}  // namespace
