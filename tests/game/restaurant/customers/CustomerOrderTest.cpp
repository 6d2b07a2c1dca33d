/*
 * Follows one customer from sitting down to leaving, through the two ways an order can end. Each
 * test or case builds its own CustomerWorld, which records the orders placed, locked in and given
 * up, along with the money. Once seated, a customer orders after its sit animation and its
 * patience starts to run. If the patience runs out, it leaves angry; if PauseWait stops it first,
 * EatFood takes the payment and the customer leaves after eating. Both ways must free the chair
 * exactly once, so many tests keep stepping after the end to catch a second release, event or
 * payment.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <limits>
#include <vector>

#include "tests/game/restaurant/customers/CustomerWorld.h"

using custtest::CustomerWorld;
using custtest::kFrame;
using custtest::Options;

namespace {

// Counts the angry effects now playing and skips empty slots, so a test can demand exactly one.
int playingEffects(const Customer& c) {
    int n = 0;
    for (const auto& ps : c.angryPs) n += (ps && ps->isPlaying()) ? 1 : 0;
    return n;
}

// The holder is the parent of the timer image and is switched separately from the canvas. The
// customer must have its timer image set, because nothing here checks for null.
bool holderActive(const Customer& c) { return c.foodTimerImage->transform().parent()->sceneObject().activeSelf(); }

}  // namespace

// The set of dishes seen over 24 seeds must equal the expected set, so the test fails both when a
// forbidden dish is ordered and when an allowed one never comes up. For levels {1, 1, 3} at level
// 2, the first two dishes qualify: positions 0 and 1.
TEST(CustomerOrderTest, DishChoiceFollowsChefsBoughtAndTheHighestMergedLevel) {
    struct Case {
        int chefs;
        int maxChefLevel;
        std::vector<int> levels;
        std::set<int> expected;  // menu positions that get ordered over the seeds
    };
    const std::vector<Case> cases{
        {0, 5, {1, 2, 3}, {0}},        // one chef purchase or none: the starter dish, always
        {1, 5, {1, 2, 3}, {0}},
        {3, 0, {1, 2, 3}, {0}},        // nothing allowed at level 0: the first dish
        {3, 1, {1, 2, 3}, {0}},
        {3, 2, {1, 2, 3}, {0, 1}},     // the draw stays below the number of dishes allowed
        {4, 3, {1, 2, 3}, {0, 1, 2}},
        {4, 2, {1, 1, 3}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chefs " << c.chefs << " level " << c.maxChefLevel);
        std::set<int> got;
        for (std::uint64_t seed = 1; seed <= 24; ++seed) {
            Options o;
            o.seed = seed;
            o.dishLevels = c.levels;
            CustomerWorld w(o);
            // Both values have to be in the record before seatAndOrder, because the dish is picked
            // when the order is made.
            w.data->currChefAmount = c.chefs;
            w.data->maxChefLevel = c.maxChefLevel;
            w.seatAndOrder();
            ASSERT_EQ(w.placed.size(), 1u);
            // Dishes are compared by pointer and turned into menu positions, since two dishes can
            // share the same level.
            for (std::size_t i = 0; i < w.dishes.size(); ++i)
                if (w.placed[0]->orderedFood.get() == w.dishes[i]) got.insert(static_cast<int>(i));
        }
        EXPECT_EQ(got, c.expected);
    }
}

TEST(CustomerOrderTest, SittingPlacesOneOrderAndShowsTheBubble) {
    CustomerWorld w;
    Customer& c = w.spawn();
    w.manager->NextCustomerMoveToChair();
    Chair* chair = c.assignedChair.get();
    ASSERT_NE(chair, nullptr);
    w.touchChair(c, *chair);
    EXPECT_FALSE(c.sceneObject().getComponent<engine::CapsuleCollider>()->enabled()) << "no more contacts";
    w.touchChair(c, *chair);  // a repeated contact starts no second order routine
    EXPECT_TRUE(w.placed.empty()) << "the order waits for the sit animation";
    // stepUntil returns the number of frames it took. More than 20 shows that the order waited for
    // the sit animation instead of coming with the contact.
    EXPECT_GT(w.stepUntil([&] { return !w.placed.empty(); }, 100), 20);
    ASSERT_EQ(w.placed.size(), 1u);
    const std::shared_ptr<Order> order = w.placed[0];
    EXPECT_EQ(c.orderPlaced, order);
    EXPECT_EQ(order->customer.get(), &c);
    EXPECT_EQ(order->orderedFood.get(), w.dishes[0]);
    EXPECT_FALSE(order->foodInstance);
    EXPECT_TRUE(c.canvas->sceneObject().activeSelf());
    EXPECT_TRUE(c.foodImage->sceneObject().activeSelf());
    EXPECT_EQ(c.foodImage->sprite, "dish1");
    EXPECT_TRUE(holderActive(c));

    // Resetting the patience timer stopped the order routine from inside: it never runs again, and only the
    // patience timer is left running.
    w.step(200);
    EXPECT_EQ(w.placed.size(), 1u);
    EXPECT_EQ(w.world.routines().count(), 1u);
    // waitTimer starts at 1 and falls, so a value below 1 shows that the one routine still running
    // is the patience timer.
    EXPECT_LT(c.waitTimer, 1.0f);
}

TEST(CustomerOrderTest, PatienceCountsDownOnScaledTimeThenTheCustomerLeavesAngryOnce) {
    struct Case {
        float timeScale;
        int dishIndex;
        std::vector<float> waitTimes;
        float seconds;  // patience the dish should get
        bool logs;
    };
    const std::vector<Case> cases{
        {1, 1, {2, 2, 2, 2, 4}, 2, false},
        {3, 1, {2, 2, 2, 2, 4}, 2, false},
        {1, 7, {2, 2, 2, 2, 4}, 4, true},   // an index past the list takes its last entry
        {3, 0, {1, 2, 2, 2, 4}, 1, true},   // below the list: its first entry
        {1, 1, {}, 50, true},               // no list at all: a fresh record's 50 s
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << k.timeScale << " index " << k.dishIndex);
        CustomerWorld w;
        // The default world orders dishes[0], so changing its index steers which patience entry is
        // looked up.
        w.dishes[0]->index = k.dishIndex;
        w.data->Settings.customerWaitTime = k.waitTimes;
        w.world.time().timeScale = k.timeScale;
        Customer& c = w.seatAndOrder();
        // The log must mention the setting exactly when a fallback was used: an index outside the
        // list or an empty list.
        EXPECT_EQ(engine::Log::contains("customerWaitTime"), k.logs);
        Chair* chair = c.assignedChair.get();
        // Share of the patience used up per frame. At scale 3 with 2 s it is 3 / 64 / 2, about
        // 0.0234.
        const float d = kFrame * k.timeScale / k.seconds;
        // The timer ran once on the order's frame.
        EXPECT_NEAR(c.foodTimerImage->fillAmount(), 1 - d, 1e-5f);
        w.step(10);
        // Eleven steps, not ten: one on the order's own frame and ten from the call above.
        EXPECT_NEAR(c.foodTimerImage->fillAmount(), 1 - 11 * d, 1e-4f);
        EXPECT_NEAR(c.waitTimer, 1 - 11 * d, 1e-4f);
        EXPECT_EQ(w.freeCount(chair), 0);

        // Frames until the fill reaches zero. For scale 3 and 2 s, 1 / d is 42.67, so it takes 43
        // frames. Ten have already been stepped, hence the sum in the check below.
        const int expected = static_cast<int>(std::ceil(1.0f / d));
        const int frames = w.stepUntil([&] { return !w.angry.empty(); }, expected + 5);
        EXPECT_NEAR(frames + 10, expected, 1);
        ASSERT_EQ(w.angry.size(), 1u);
        EXPECT_EQ(w.angry[0], c.orderPlaced);
        // The fill is back at full after the timeout, so an empty timer is not the sign of an
        // angry customer.
        EXPECT_FLOAT_EQ(c.foodTimerImage->fillAmount(), 1.0f);
        EXPECT_EQ(w.freeCount(chair), 1) << "the chair is free at once";
        EXPECT_EQ(playingEffects(c), 1);
        EXPECT_FALSE(c.canvas->sceneObject().activeSelf());

        w.step(600);
        EXPECT_EQ(w.angry.size(), 1u) << "raised once";
        EXPECT_EQ(w.freeCount(chair), 1) << "freed once";
        EXPECT_EQ(c.currentCustomerState, Customer::CustomerState::Leaving);
        EXPECT_EQ(w.money->moneyAmount, 0) << "an angry customer never pays";
        EXPECT_TRUE(w.locked.empty());
    }
}

// There is a single chair, so the second customer can sit only when the first one's chair is
// handed on. That must happen when the angry event is raised, while the first is still getting up.
TEST(CustomerOrderTest, AFreedChairReachesTheHeadBeforeTheStandAnimationEnds) {
    Options o;
    o.chairsPerTable = 1;
    CustomerWorld w(o);
    w.data->Settings.customerWaitTime = {1, 1, 1, 1, 1};
    Customer& first = w.seatAndOrder();
    Customer& second = w.spawn();
    w.manager->NextCustomerMoveToChair();
    EXPECT_FALSE(second.assignedChair);
    w.stepUntil([&] { return !w.angry.empty(); }, 100);
    EXPECT_EQ(second.assignedChair.get(), w.chairs[0]);
    EXPECT_NE(first.currentCustomerState, Customer::CustomerState::Leaving) << "still standing up";
    EXPECT_GT(w.stepUntil([&] { return first.currentCustomerState == Customer::CustomerState::Leaving; }, 100), 20);
    // If the first customer gave the chair back again on reaching Leaving, it would be listed as
    // free here although the second one holds it.
    EXPECT_EQ(w.freeCount(w.chairs[0]), 0) << "held by the second customer only";
}

TEST(CustomerOrderTest, LockedInDishFreezesPatienceForGood) {
    CustomerWorld w;
    w.data->Settings.customerWaitTime = {1, 1, 1, 1, 1};
    Customer& c = w.seatAndOrder();
    w.step(20);
    const float frozen = c.foodTimerImage->fillAmount();
    c.PauseWait();
    ASSERT_EQ(w.locked.size(), 1u);
    EXPECT_EQ(w.locked[0], c.orderPlaced);
    EXPECT_FALSE(holderActive(c));
    // Twenty seconds is twenty times the patience, so a timer that still ran would have fired long
    // before.
    w.step(64 * 20);
    EXPECT_TRUE(w.angry.empty());
    // The state reads AngryLeave although no angry event was raised. The state alone therefore
    // does not tell that a customer gave up.
    EXPECT_EQ(c.currentCustomerState, Customer::CustomerState::AngryLeave);
    EXPECT_FLOAT_EQ(c.foodTimerImage->fillAmount(), frozen);
    EXPECT_EQ(w.freeCount(c.assignedChair.get()), 0) << "still seated";
}

// The payment is sellPrice x incomeAdjust x income with the fraction dropped and the result held
// within the int32 range. It must arrive once, when the dish is handed over and not when it is
// eaten.
TEST(CustomerOrderTest, ServedCustomerPaysPriceTimesIncomeFactorsEatsAndLeaves) {
    struct Case {
        float sellPrice;
        float incomeAdjust;
        float income;
        int dishIndex;
        int32_t paid;
    };
    const std::vector<Case> cases{
        {10, 1.5f, 1.1f, 1, 16},  // 16.5, the fraction dropped
        {10, 1, 1, 1, 10},
        {7, 1.3f, 1, 1, 9},       // 9.1
        {10, 0.99f, 1, 1, 9},     // 9.9
        {3, 1, 0.3f, 1, 0},       // 0.9
        {10, 2, 1, 9, 40},        // an index past the list: its last entry (20)
        // Past the balance's range the payment stops at its end instead of wrapping or overflowing.
        {3.0e9f, 1, 1, 1, std::numeric_limits<int32_t>::max()},
        {3.0e38f, 5, 1, 1, std::numeric_limits<int32_t>::max()},  // the float product would be infinite
        {-3.0e9f, 1, 1, 1, std::numeric_limits<int32_t>::min()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.sellPrice << " x " << k.incomeAdjust << " x " << k.income);
        CustomerWorld w;
        // Only the last entry differs, so the case with index 9 shows the fallback: 20 x 2 = 40.
        w.data->Settings.sellPrice = {k.sellPrice, k.sellPrice, k.sellPrice, k.sellPrice, 20};
        w.data->Settings.incomeAdjust = k.incomeAdjust;
        w.data->income = k.income;
        w.dishes[0]->index = k.dishIndex;
        Customer& c = w.seatAndOrder();
        Chair* chair = c.assignedChair.get();
        c.PauseWait();
        w.step(30);
        engine::SceneObject& dish = w.makeDish();
        c.EatFood(&dish);
        EXPECT_EQ(w.money->moneyAmount, k.paid);
        // The payment has to reach both the money manager and the stored player record.
        EXPECT_EQ(w.data->Player.Money, k.paid);
        // The money burst shows the same whole number two units above the customer.
        engine::SceneObject* burst = nullptr;
        for (const auto& pooled : w.pooling->Pools[0].pooledObjects)
            if (pooled && pooled->activeSelf()) burst = pooled.get();
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(burst->getComponentInChildren<engine::Text>()->text(), std::to_string(k.paid));
        EXPECT_NEAR(burst->transform().position().y, c.transform().position().y + 2, 1e-5f);
        EXPECT_EQ(c.currentCustomerState, Customer::CustomerState::EatLeave);
        EXPECT_TRUE(c.anim->getBool("eat"));
        EXPECT_FALSE(c.canvas->sceneObject().activeSelf());
        EXPECT_EQ(c.foodToEatInstance.get(), &dish);

        // Eating takes eatTime (5 s) of scaled time; then the dish is destroyed and the chair is free, once.
        const engine::Ref<engine::SceneObject> eaten(&dish);
        const int frames = w.stepUntil([&] { return !eaten; }, 400);
        // Five seconds are 320 frames; the tolerance of 2 covers the frames on which eating starts
        // and the dish goes.
        EXPECT_NEAR(frames, 5 * 64, 2);
        EXPECT_FALSE(c.anim->getBool("eat"));
        EXPECT_EQ(w.freeCount(chair), 1);
        // Enough frames to stand up and start leaving, so that a late second release or payment
        // would show in the checks below.
        w.step(300);
        EXPECT_EQ(c.currentCustomerState, Customer::CustomerState::Leaving);
        EXPECT_EQ(w.freeCount(chair), 1);
        EXPECT_TRUE(w.angry.empty());
        EXPECT_EQ(w.money->moneyAmount, k.paid) << "paid once";
    }
}

TEST(CustomerOrderTest, EatTimeFollowsTheTemplateAndTheSpeedUp) {
    CustomerWorld w;
    w.world.time().timeScale = 2;
    Customer& c = w.seatAndOrder();
    // Set on the customer before EatFood, so the eating time started there uses 2 s and not the
    // usual 5 s.
    c.eatTime = 2;
    c.PauseWait();
    engine::SceneObject& dish = w.makeDish();
    c.EatFood(&dish);
    const engine::Ref<engine::SceneObject> eaten(&dish);
    EXPECT_EQ(w.stepUntil([&] { return !eaten; }, 200), 64);  // 2 s at 2x: 64 frames
}

// After the angry event each late call must do nothing: no lock-in, no payment and no second angry
// event, even while the customer is still standing up.
TEST(CustomerOrderTest, LateCallsOnALeavingCustomerChangeNothing) {
    CustomerWorld w;
    w.data->Settings.customerWaitTime = {1, 1, 1, 1, 1};
    Customer& c = w.seatAndOrder();
    w.stepUntil([&] { return !w.angry.empty(); }, 100);
    c.PauseWait();
    EXPECT_TRUE(w.locked.empty());
    engine::SceneObject& dish = w.makeDish();
    c.EatFood(&dish);
    EXPECT_EQ(w.money->moneyAmount, 0);
    c.AngryLeave();
    c.EatLeave();
    EXPECT_EQ(w.angry.size(), 1u);
    EXPECT_GT(w.stepUntil([&] { return c.currentCustomerState == Customer::CustomerState::Leaving; }, 100), 0);
    // A release repeated by one of the late calls would list the chair twice and give 2.
    EXPECT_EQ(w.freeCount(c.assignedChair.get()), 1);
}

// Without a dish there is no order, so the customer has to get up by itself. It returns the chair
// and leaves without an angry event, which would have no order to report.
TEST(CustomerOrderTest, EmptyMenuLogsAndTheCustomerGivesTheChairBack) {
    Options o;
    o.dishLevels = {};
    CustomerWorld w(o);
    Customer& c = w.spawn();
    w.manager->NextCustomerMoveToChair();
    Chair* chair = c.assignedChair.get();
    ASSERT_NE(chair, nullptr);
    w.touchChair(c, *chair);
    // Covers both the sit and the stand animation, so the customer has reached Leaving when the
    // checks run.
    w.step(120);
    EXPECT_TRUE(w.placed.empty());
    EXPECT_TRUE(engine::Log::contains("menu"));
    EXPECT_EQ(w.freeCount(chair), 1);
    EXPECT_EQ(c.currentCustomerState, Customer::CustomerState::Leaving);
    EXPECT_TRUE(w.angry.empty());
}

TEST(CustomerOrderTest, UpdateOrderAndActivateAgent) {
    Options o;
    o.dishLevels = {1, 1};
    CustomerWorld w(o);
    Customer& c = w.seatAndOrder();
    c.UpdateOrder(w.dishes[1]);
    // The order is changed in place: the object recorded when it was placed shows the new dish, so
    // other holders of it see the change too.
    EXPECT_EQ(w.placed[0]->orderedFood.get(), w.dishes[1]);
    // The first argument sets whether the agent is enabled, the second whether it is stopped. The
    // two calls use opposite values to show that the arguments are not mixed up.
    c.ActivateAgent(false, true);
    EXPECT_FALSE(c.agent->enabled());
    EXPECT_TRUE(c.agent->isStopped);
    c.ActivateAgent(true, false);
    EXPECT_TRUE(c.agent->enabled());
    EXPECT_FALSE(c.agent->isStopped);
}
