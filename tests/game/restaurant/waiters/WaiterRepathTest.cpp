// Kitchen upgrades while waiters are on their way to the counter: the delayed re-path, the counter moving
// under their feet, a pick-up that must not run twice, and the arrival tolerance.
#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

#include "WaiterScene.h"
#include "engine/tween/TweenSystem.h"
#include "game/restaurant/RestarauntManager.h"
#include "game/restaurant/Stove.h"

namespace waitertest {
namespace {

using State = Waiter::WaiterState;

class WaiterRepathTest : public WaiterSceneTest {
protected:
    RestarauntManager* expansion = nullptr;
    int spaceFreed = 0;

    void SetUp() override {
        WaiterSceneTest::SetUp();
        data->currResLevel = 5;
        FoodTable::SpaceFreedOnCounter.add([this] { ++spaceFreed; }, this);
    }
    void TearDown() override {
        FoodTable::SpaceFreedOnCounter.removeOwner(this);
        WaiterSceneTest::TearDown();
    }

    // The expansion over this room: `stoveCount` stoves far from the walks, the counter and the surface.
    void addExpansion(int stoveCount) {
        engine::World::LifecycleBatch batch(world);
        auto& e = world.createObject("RestarauntManager");
        expansion = &e.addComponent<RestarauntManager>();
        for (int i = 0; i < stoveCount; ++i) {
            auto& s = world.createObject("Stove" + std::to_string(i));
            s.transform().setPosition({-12.0f + 2.0f * i, 0.0f, 12.0f});
            expansion->stovelist.emplace_back(&s.addComponent<Stove>());
            s.setActive(false);
        }
        expansion->counter = &counter->transform();
        expansion->restSurfaceNavMesh = surface;
    }

    // Runs until the waiter starts its pick-up and returns how far (x, z) its target then was from the
    // spot it stands at; negative when it never started.
    float pickUpOffset(Waiter& w, std::size_t spot, float maxSeconds = 15.0f) {
        if (!runUntil([&] { return w.pickUpStarted(); }, maxSeconds)) return -1.0f;
        return flatDistance(w.targetPos, spots[spot]->position());
    }
};

TEST_F(WaiterRepathTest, WaitersHeadingToTheMovingCounterReachTheirDishesWhereTheCounterStops) {
    data->waiterCount = 1;
    data->currKitchenStoves = 3;
    Seat a = addSeat({5.0f, 0.5f, -4.0f});
    Seat b = addSeat({-5.0f, 0.5f, -4.0f});
    addManager();
    addExpansion(6);
    step();
    runFor(0.3f);
    serveDish(*a.customer);
    serveDish(*b.customer);
    Waiter& first = *waiter(0);
    Waiter& second = *waiter(1);
    runFor(1.0f);
    const float counterZ = counter->transform().position().z;
    expansion->UpgradeKitchen();  // stove 4: the counter moves 1.4 along +z
    ASSERT_EQ(data->currKitchenStoves, 4);

    const float firstOffset = pickUpOffset(first, 0);
    EXPECT_GE(firstOffset, 0.0f) << "the first waiter never reached its dish";
    EXPECT_LE(firstOffset, 1e-3f);
    EXPECT_NEAR(counter->transform().position().z, counterZ + 1.4f, 1e-5f);
    const float secondOffset = pickUpOffset(second, 1);
    EXPECT_GE(secondOffset, 0.0f) << "the second waiter never reached its dish";
    EXPECT_LE(secondOffset, 1e-3f);

    ASSERT_TRUE(runUntil([&] {
        return a.customer->currentCustomerState == Customer::CustomerState::EatLeave &&
               b.customer->currentCustomerState == Customer::CustomerState::EatLeave;
    }));
    EXPECT_EQ(spaceFreed, 2);
    EXPECT_EQ(countInFreeList(spots[0]), 1);
    EXPECT_EQ(countInFreeList(spots[1]), 1);
    EXPECT_FALSE(engine::Log::contains("already picked up"));
}

TEST_F(WaiterRepathTest, AKitchenUpgradeThatOpensNoStoveLeavesTheCounterAndTheWaitersAlone) {
    // Stove 4 is open and the last one: the upgrade opens nothing, raises no event and, the kitchen being
    // wide already, moves nothing; the waiter on its way picks its dish up where it stands.
    data->currKitchenStoves = 4;
    Seat a = addSeat({5.0f, 0.5f, -4.0f});
    addManager();
    addExpansion(5);
    step();
    runFor(0.5f);
    serveDish(*a.customer);
    Waiter& w = *waiter(0);
    runFor(1.0f);
    expansion->UpgradeKitchen();
    EXPECT_EQ(data->currKitchenStoves, 4);
    const float offset = pickUpOffset(w, 0);
    EXPECT_GE(offset, 0.0f) << "the waiter never reached its dish";
    EXPECT_LE(offset, 1e-3f);
    EXPECT_NEAR(counter->transform().position().z, 5.0f + 1.4f, 1e-5f);
}

TEST_F(WaiterRepathTest, AnUpgradeDuringThePickUpDoesNotPickTheDishUpAgain) {
    data->waiterCount = 1;
    data->currKitchenStoves = 1;
    Seat a = addSeat({5.0f, 0.5f, -4.0f});
    Seat b = addSeat({-5.0f, 0.5f, -4.0f});
    addManager();
    addExpansion(6);
    step();
    serveDish(*a.customer);
    // A chef holds the other spot, so the next dish can only go where the first one stood.
    ASSERT_TRUE(table->GetAvailablePos());
    Waiter& first = *waiter(0);
    Waiter& second = *waiter(1);
    ASSERT_TRUE(runUntil([&] { return first.pickUpStarted(); }));
    EXPECT_EQ(spaceFreed, 1);
    // A chef sets the next dish on the freed spot at once; the second waiter is sent to the same spot.
    serveDish(*b.customer);
    ASSERT_EQ(second.cookedOrder->posAtTable.get(), spots[0]);
    expansion->UpgradeKitchen();  // a stove that moves nothing
    ASSERT_EQ(first.currentWaiterState, State::GettingCookedFood);
    runFor(0.4f);  // past the re-path, still within the pick clip
    EXPECT_EQ(spaceFreed, 1);
    EXPECT_EQ(countInFreeList(spots[0]), 0);
    EXPECT_TRUE(table->IsPosOccupied(spots[0]));

    ASSERT_TRUE(runUntil([&] {
        return a.customer->currentCustomerState == Customer::CustomerState::EatLeave &&
               b.customer->currentCustomerState == Customer::CustomerState::EatLeave;
    }));
    EXPECT_EQ(spaceFreed, 2);
    EXPECT_EQ(countInFreeList(spots[0]), 1);
    // Each waiter asked the counter to pick its dish up once.
    EXPECT_FALSE(engine::Log::contains("already picked up"));
    EXPECT_FALSE(engine::Log::contains("holds another dish"));
    EXPECT_EQ(first.errand(), 1u);
    EXPECT_EQ(second.errand(), 1u);
}

TEST_F(WaiterRepathTest, AnUpgradeSetsAHeldWaiterWalkingAgain) {
    data->currKitchenStoves = 1;
    Seat a = addSeat({5.0f, 0.5f, -4.0f});
    addManager();
    addExpansion(6);
    step();
    serveDish(*a.customer);
    Waiter& w = *waiter(0);
    runFor(0.5f);
    w.agent->stop();
    runFor(0.3f);
    const engine::Vec3 held = w.transform().position();
    runFor(0.5f);
    EXPECT_LT(flatDistance(w.transform().position(), held), 1e-4f);
    expansion->UpgradeKitchen();
    const float offset = pickUpOffset(w, 0);
    EXPECT_GE(offset, 0.0f) << "the held waiter never walked on";
    EXPECT_LE(offset, 1e-3f);
}

TEST_F(WaiterRepathTest, TheDelayedRepathLeavesAWaiterAloneThatIsNoLongerFetching) {
    data->currKitchenStoves = 1;
    Seat a = addSeat({5.0f, 0.5f, -4.0f});
    addManager();
    addExpansion(6);
    step();
    serveDish(*a.customer);
    Waiter& w = *waiter(0);
    ASSERT_TRUE(runUntil([&] { return w.currentWaiterState == State::Delivering; }));
    const engine::Vec3 target = w.targetPos;
    // The upgrade comes while the waiter carries the dish: no re-path at all.
    expansion->UpgradeKitchen();
    runFor(0.3f);
    EXPECT_EQ(w.currentWaiterState, State::Delivering);
    EXPECT_EQ(w.targetPos, target);
    // And a late call for an errand that has moved on does nothing either.
    w.DelayGet();
    EXPECT_EQ(w.targetPos, target);
    ASSERT_TRUE(runUntil([&] { return a.customer->currentCustomerState == Customer::CustomerState::EatLeave; }));
}

struct ToleranceCase {
    const char* name;
    float offset;  // how far the spot sits from where the waiter was sent, along x
    bool picksUp;
};
void PrintTo(const ToleranceCase& c, std::ostream* os) { *os << c.name; }

class ArrivalToleranceTest : public WaiterSceneTest, public ::testing::WithParamInterface<ToleranceCase> {};

TEST_P(ArrivalToleranceTest, ASpotWithinAMillimetreOfTheTargetCounts) {
    const ToleranceCase& c = GetParam();
    data->currResLevel = 5;
    Seat a = addSeat({5.0f, 0.5f, -4.0f});
    addManager();
    step();
    serveDish(*a.customer);
    Waiter& w = *waiter(0);
    spots[0]->setPosition(spots[0]->position() + engine::Vec3{c.offset, 0.0f, 0.0f});
    const bool picked = runUntil([&] { return w.pickUpStarted(); }, 8.0f);
    EXPECT_EQ(picked, c.picksUp);
    if (!c.picksUp) {
        // It stands by the spot, touching it, and keeps the dish claimed.
        EXPECT_EQ(w.currentWaiterState, State::GettingCookedFood);
        EXPECT_LT(flatDistance(w.transform().position(), spots[0]->position()), 1.1f);
    }
}

INSTANTIATE_TEST_SUITE_P(Offsets, ArrivalToleranceTest,
                         ::testing::Values(ToleranceCase{"Exact", 0.0f, true}, ToleranceCase{"Rounding", 5e-4f, true},
                                           ToleranceCase{"JustWithin", 9e-4f, true},
                                           ToleranceCase{"OtherSpot", 2e-3f, false},
                                           ToleranceCase{"FarOff", 0.05f, false}),
                         testsupport::CaseName());

}  // namespace
}  // namespace waitertest
