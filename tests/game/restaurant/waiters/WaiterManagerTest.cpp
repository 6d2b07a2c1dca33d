// The waiter manager's start-up crew from the record, the waiters' walking speed by restaurant level, and
// missing scene wiring.
#include <gtest/gtest.h>

#include "WaiterScene.h"
#include "tests/support/CaseName.h"

namespace waitertest {
namespace {

using State = Waiter::WaiterState;

// `waiters` is the crew size expected after the first frame, and `logged` says whether the log
// must mention waiterCount.
struct CountCase {
    const char* name;
    int waiterCount;
    std::size_t waiters;
    bool logged;
};
// GoogleTest finds this overload by argument-dependent lookup, so a failing case prints its name
// instead of raw bytes.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class WaiterManagerTest : public WaiterSceneTest {};

class WaiterCountTest : public WaiterSceneTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(WaiterCountTest, TheFirstFrameCreatesOneWaiterMoreThanTheRecordCounts) {
    const CountCase& c = GetParam();
    data->waiterCount = c.waiterCount;
    addManager();
    // The crew is created by the first world step, not when the manager is added.
    EXPECT_TRUE(manager->waiterList.empty());
    step();
    // Stops the test on a mismatch, because waiter(i) returns null past the end of the list and
    // the loop dereferences it.
    ASSERT_EQ(manager->waiterList.size(), c.waiters);
    for (std::size_t i = 0; i < c.waiters; ++i) {
        SCOPED_TRACE(i);
        Waiter& w = *waiter(i);
        EXPECT_NE(&w, prefab);
        EXPECT_EQ(w.currentWaiterState, State::Waiting);
        EXPECT_EQ(w.WaiterManager(), manager);
        EXPECT_EQ(w.foodTable.get(), table);
        EXPECT_LT(flatDistance(w.transform().position(), spawn->position()), 0.05f);
        // Its own parts, not the template's.
        EXPECT_EQ(&w.agent->sceneObject(), &w.sceneObject());
        EXPECT_EQ(&w.anim->sceneObject(), &w.sceneObject());
        EXPECT_EQ(w.carryPos->parent(), &w.transform());
    }
    // SetUp clears the recent log, so a match can only come from this case.
    EXPECT_EQ(engine::Log::contains("waiterCount"), c.logged);
    EXPECT_EQ(data->waiterCount, c.waiterCount);  // the record is only read
}

// The count behaves as if clamped to 0..2 before one is added: -4 gives 0 + 1 = 1 waiter and 1000
// gives 2 + 1 = 3, and both are logged.
INSTANTIATE_TEST_SUITE_P(Records, WaiterCountTest,
                         ::testing::Values(CountCase{"FreshRecord", 0, 1, false}, CountCase{"One", 1, 2, false},
                                           CountCase{"Two", 2, 3, false}, CountCase{"Negative", -4, 1, true},
                                           CountCase{"Huge", 1000, 3, true}),
                         testsupport::CaseName());

TEST_F(WaiterManagerTest, WaitersWalkFasterWithEveryRestaurantLevel) {
    data->waiterCount = 1;
    addManager();
    struct Case {
        int level;
        float speed;
        float walkSpeed;
    };
    // Expected values follow speed = 1 + 0.2 * level and walkSpeed = 1 + 0.1 * level, so level 3
    // gives 1.6 and 1.3. Going from 10 down to 1 shows that both follow the current level and do
    // not just grow.
    for (const Case& c : {Case{0, 1.0f, 1.0f}, Case{3, 1.6f, 1.3f}, Case{10, 3.0f, 2.0f}, Case{1, 1.2f, 1.1f}}) {
        SCOPED_TRACE(c.level);
        data->currResLevel = c.level;
        step();
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_FLOAT_EQ(waiter(i)->agent->speed, c.speed);
            EXPECT_FLOAT_EQ(waiter(i)->anim->getFloat("walkSpeed"), c.walkSpeed);
        }
    }
}

TEST_F(WaiterManagerTest, TheWalkFlagFollowsTheAgentsVelocity) {
    Seat seat = addSeat({5.0f, 0.5f, -4.0f});
    addManager();
    step(5);
    Waiter& w = *waiter(0);
    EXPECT_FALSE(w.anim->getBool("walk"));
    // The counter's event sends the idle waiter inside this call; the 30 frames after it are half
    // a second of walking.
    serveDish(*seat.customer);
    step(30);
    EXPECT_TRUE(w.anim->getBool("walk"));
    // Held in place: the flag drops although the waiter is still on its way.
    w.agent->stop();
    step(30);
    EXPECT_FALSE(w.anim->getBool("walk"));
    EXPECT_EQ(w.currentWaiterState, State::GettingCookedFood);
}

TEST_F(WaiterManagerTest, MissingWiringIsLoggedAndHarmless) {
    addManager();
    // Cleared before the first step, since that step is when the template is needed.
    manager->waiterPrefab = nullptr;
    step();
    EXPECT_TRUE(manager->waiterList.empty());
    EXPECT_TRUE(engine::Log::contains("no waiter template"));

    manager->waiterPrefab = prefab;
    manager->foodTable = nullptr;
    // The start-up frame has passed without creating anyone, so a waiter is asked for directly; it
    // is still created without a counter.
    Waiter* w = manager->BuyWaiter();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(engine::Log::contains("no counter"));
    manager->AssignDeliveryToWaiter(nullptr);
    EXPECT_EQ(w->currentWaiterState, State::Waiting);
    // Runs the waiter's and manager's frame updates with no counter set.
    step(10);
}

}  // namespace
}  // namespace waitertest
