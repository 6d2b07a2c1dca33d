// Merging three chefs of one level into one of the next: which chefs, the roster and record afterwards,
// the stoves, the timeline, the work the pulled-in chefs hand over, and the button check.
#include "game/data/SaveLoadController.h"
#include "tests/game/restaurant/chefs/KitchenWorld.h"

using namespace cheftest;

namespace {

constexpr float kMergeDone = 1.5f;  // 0.3 + 0.3 pull-in, 0.3 delay, 0.6 walk-out

float groundDistance(const engine::Vec3& a, const engine::Vec3& b) { return glm::length(engine::Vec3{a.x - b.x, 0, a.z - b.z}); }

std::vector<Chef*> roster(const KitchenWorld& k) {
    std::vector<Chef*> out;
    for (const auto& c : k.manager->chefsList) out.push_back(c.get());
    return out;
}

}  // namespace

TEST(ChefMerge, CanMergeListFindsTheLowestLevelWithThreeChefs) {
    const struct {
        std::vector<int> levels;
        int from;
        std::vector<std::size_t> picked;  // roster positions
    } cases[] = {
        {{1, 1, 2, 2, 2, 1}, 1, {0, 1, 5}},
        {{2, 2, 2, 1, 1}, 1, {0, 1, 2}},
        {{1, 1, 1, 1}, 1, {0, 1, 2, 3}},
        {{4, 3, 4, 4}, 1, {0, 2, 3}},
        {{1, 1, 1, 2, 2, 2}, 2, {3, 4, 5}},
        {{5, 5, 5, 5, 5}, 1, {}},
        {{1, 2, 3, 4, 5}, 1, {}},
        {{}, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.levels));
        KitchenWorld k(Options{.stoves = 0});
        k.step();
        k.buy(c.levels);
        std::vector<Chef*> expected;
        for (std::size_t p : c.picked) expected.push_back(&k.chef(p));
        std::vector<Chef*> got;
        for (const auto& r : k.manager->CanMergeList(c.from)) got.push_back(r.get());
        EXPECT_EQ(got, expected);
    }
}

TEST(ChefMerge, ThreeChefsBecomeOneOfTheNextLevel) {
    KitchenWorld k(Options{.stoves = 6});
    k.step();
    k.buy({1, 1, 2, 2, 2, 1});
    k.manager->SaveChefData();
    const std::vector<Chef*> before = roster(k);
    k.seconds(0.1f);
    ASSERT_TRUE(k.mergeButton->activeSelf());

    k.manager->MergeChef2();
    EXPECT_FALSE(k.mergeButton->activeSelf());
    // The two consumed chefs left the roster at once; the first keeps its place.
    EXPECT_EQ(roster(k), (std::vector<Chef*>{before[0], before[2], before[3], before[4]}));
    for (Chef* c : {before[0], before[1], before[5]}) EXPECT_EQ(c->currentChefState, State::Merging);
    EXPECT_FALSE(before[0]->agent->enabled());

    k.seconds(0.3f);
    // Outer chefs come in from either side of the merge point.
    // The merge point: the screen's centre in whole pixels, 10 units in front of the main camera.
    const engine::Vec3 p = k.camera->getComponent<engine::Camera>()->screenToWorldPoint({540, 960, 10});
    EXPECT_NEAR(glm::length(p - (k.camera->transform().position() + k.camera->transform().forward() * 10.0f)), 0.0f, 0.02f);
    EXPECT_NEAR(glm::length(before[0]->transform().position() - p), 0.0f, 0.05f);
    EXPECT_NEAR(glm::length(before[1]->transform().position() - (p + engine::Vec3{1, 0, 0})), 0.0f, 0.05f);
    EXPECT_NEAR(glm::length(before[5]->transform().position() - (p - engine::Vec3{1, 0, 0})), 0.0f, 0.05f);
    EXPECT_TRUE(before[1]->sceneObject().activeSelf());

    k.seconds(0.35f);
    // At 0.6 s two vanish and the first gains a level.
    EXPECT_FALSE(before[1]->sceneObject().activeSelf());
    EXPECT_FALSE(before[5]->sceneObject().activeSelf());
    EXPECT_TRUE(before[0]->sceneObject().activeSelf());
    EXPECT_EQ(before[0]->chefLevel, 2);
    EXPECT_TRUE(before[0]->chefs[1]->activeSelf());
    EXPECT_FALSE(before[0]->chefs[0]->activeSelf());
    EXPECT_EQ(&before[0]->anim->sceneObject(), before[0]->chefs[1].get());
    EXPECT_EQ(k.data->chefsListGlobal, (std::vector<int32_t>{0, 4, 0, 0, 0}));
    EXPECT_EQ(k.data->maxChefLevel, 2);
    EXPECT_EQ(k.rosterLevels(), (std::vector<int>{2, 2, 2, 2}));
    EXPECT_EQ(before[0]->currentChefState, State::Merging);
    EXPECT_TRUE(k.manager->mergableChefList.empty());

    k.seconds(kMergeDone - 0.65f + 0.05f);
    // It landed near the merge end spot and went back to work; the check runs again and sees four level-2 chefs.
    EXPECT_EQ(before[0]->currentChefState, State::Waiting);
    EXPECT_TRUE(k.manager->enableMergeButton || k.mergeButton->activeSelf());
    k.seconds(0.1f);
    EXPECT_TRUE(k.mergeButton->activeSelf());
    ASSERT_TRUE(k.stepUntil([&] { return k.atStove(*before[0]); }));
    // The consumed chefs stay hidden and idle for good.
    k.seconds(3);
    EXPECT_FALSE(before[1]->sceneObject().activeSelf());
    EXPECT_EQ(before[1]->currentChefState, State::Merging);
}

TEST(ChefMerge, TheMergedChefLandsBesideTheMergeEndSpot) {
    KitchenWorld k(Options{.stoves = 0});
    k.step();
    k.buy({1, 1, 1});
    k.manager->MergeChef2();
    Chef& merged = k.chef(0);
    k.seconds(0.95f);
    EXPECT_EQ(merged.currentChefState, State::Merging);
    k.seconds(kMergeDone - 0.95f + 0.05f);
    const engine::Vec3 at = merged.transform().position();
    EXPECT_LE(std::abs(at.x - kMergeEnd.x), 0.1f + 1e-4f);
    EXPECT_LE(std::abs(at.z - kMergeEnd.z), 0.1f + 1e-4f);
    EXPECT_NEAR(at.y, 0.0f, 1e-4f);
    // Without a stove it waits where it landed.
    EXPECT_EQ(merged.currentChefState, State::Waiting);
    k.seconds(1);
    EXPECT_LT(glm::length(merged.transform().position() - at), 0.05f);
}

TEST(ChefMerge, TheConsumedChefsStovesGoToChefsWithoutOne) {
    KitchenWorld k(Options{.stoves = 3});
    k.step();
    k.buy({1, 1, 1, 1, 1});  // the last two have no stove
    Chef& fourth = k.chef(3);
    Chef& fifth = k.chef(4);
    Stove* s1 = k.chef(1).assignedStove.get();
    Stove* s2 = k.chef(2).assignedStove.get();
    auto first = k.place(k.dishes[0]);  // the first chef takes it; pulled in, it gives it back
    k.manager->MergeChef2();
    auto queued = k.place(k.dishes[0]);  // nobody idle with a stove now
    EXPECT_EQ(k.orders->orderList, (std::vector<std::shared_ptr<Order>>{first, queued}));
    k.seconds(0.65f);
    // Index 2's stove went first, to the earliest chef without one, which asked for an order at once.
    EXPECT_EQ(fourth.assignedStove.get(), s2);
    EXPECT_EQ(fifth.assignedStove.get(), s1);
    EXPECT_EQ(fourth.orderToCook, first);
    EXPECT_EQ(fifth.orderToCook, queued);
    EXPECT_TRUE(k.orders->orderList.empty());
    EXPECT_TRUE(k.manager->stoveList.empty());
    EXPECT_EQ(k.chef(0).assignedStove.get(), k.stoves[0]);  // the merged chef keeps its own
    EXPECT_EQ(k.data->chefsListGlobal, (std::vector<int32_t>{2, 1, 0, 0, 0}));
}

TEST(ChefMerge, FourStarterChefsMergeTheFirstThreeOnly) {
    KitchenWorld k(Options{.stoves = 0});
    k.step();
    k.buy({1, 1, 1, 1});
    Chef& fourth = k.chef(3);
    k.manager->MergeChef2();
    EXPECT_EQ(fourth.currentChefState, State::Waiting);
    k.seconds(kMergeDone + 0.1f);
    EXPECT_EQ(k.rosterLevels(), (std::vector<int>{2, 1}));
    EXPECT_EQ(&k.chef(1), &fourth);
    EXPECT_TRUE(fourth.sceneObject().activeSelf());
    // Nothing to merge any more: the button hides and a press does nothing.
    EXPECT_FALSE(k.mergeButton->activeSelf());
    k.manager->MergeChef2();
    k.seconds(0.7f);
    EXPECT_EQ(k.rosterLevels(), (std::vector<int>{2, 1}));
}

TEST(ChefMerge, MaxChefLevelOnlyGrows) {
    KitchenWorld k(Options{.stoves = 0});
    k.data->maxChefLevel = 4;
    k.step();
    k.buy({2, 2, 2});
    k.manager->MergeChef2();
    k.seconds(kMergeDone + 0.1f);
    EXPECT_EQ(k.rosterLevels(), (std::vector<int>{3}));
    EXPECT_EQ(k.data->maxChefLevel, 4);
}

TEST(ChefMerge, ASecondPressWhileAMergeRunsIsIgnored) {
    KitchenWorld k(Options{.stoves = 0});
    k.step();
    k.buy({1, 1, 1, 1, 1, 1});
    k.manager->MergeChef2();
    k.seconds(0.2f);
    k.manager->MergeChef2();
    k.seconds(kMergeDone + 0.2f);
    EXPECT_EQ(k.rosterLevels(), (std::vector<int>{2, 1, 1, 1}));
    // The next merge runs normally.
    k.manager->MergeChef2();
    k.seconds(kMergeDone + 0.2f);
    EXPECT_EQ(k.rosterLevels(), (std::vector<int>{2, 2}));
    EXPECT_EQ(k.data->chefsListGlobal, (std::vector<int32_t>{0, 2, 0, 0, 0}));
}

// ---- hand-over of the work of a chef pulled into a merge ----

namespace {

enum class Setup { Idle, GoingToCook, Cooking, CookingCounterFull, Delivering, CookedWaiting };

struct HandOverCase {
    const char* name;
    Setup setup;
    bool onCounter;     // the dish ends on the counter, full size
    bool requeued;      // the order is back at the end of the queue
    bool dishHidden;
};

}  // namespace

TEST(ChefMerge, PulledInChefsHandOverTheirWork) {
    const HandOverCase cases[] = {
        {"idle", Setup::Idle, false, false, false},
        {"walking to its stove", Setup::GoingToCook, false, true, false},
        {"cooking", Setup::Cooking, true, false, false},
        {"cooking, counter full", Setup::CookingCounterFull, false, true, true},
        {"carrying its dish", Setup::Delivering, true, false, false},
        {"holding its dish, counter full", Setup::CookedWaiting, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool full = c.setup == Setup::CookingCounterFull || c.setup == Setup::CookedWaiting;
        KitchenWorld k(Options{.stoves = 3, .counterPositions = full ? 1 : 3, .cookTimes = {3, 3, 3}});
        k.step();
        k.buy({1, 1, 1});
        // The work is given to the chef at merge index 1 (consumed); a queued order stands behind it.
        Chef& worker = k.chef(1);
        auto work = k.makeOrder(k.dishes[0]);
        if (full) {
            // The only counter spot is already taken by a dish nobody picks up.
            ASSERT_TRUE(k.chef(0).GoCookFood(k.makeOrder(k.dishes[0])));
            ASSERT_TRUE(k.stepUntil([&] { return k.setDown.size() == 1; }));
        }
        if (c.setup != Setup::Idle) {
            ASSERT_TRUE(worker.GoCookFood(work));
        }
        switch (c.setup) {
            case Setup::Idle:
            case Setup::GoingToCook:
                break;
            case Setup::Cooking:
            case Setup::CookingCounterFull:
                ASSERT_TRUE(k.stepUntilState(worker, State::Cooking));
                k.seconds(0.5f);
                break;
            case Setup::Delivering:
                ASSERT_TRUE(k.stepUntilState(worker, State::Delivering));
                break;
            case Setup::CookedWaiting:
                ASSERT_TRUE(k.stepUntilState(worker, State::CookedWaiting));
                break;
        }
        auto later = k.makeOrder(k.dishes[1]);
        k.orders->orderList.push_back(later);
        const std::size_t onCounterBefore = k.setDown.size();
        Stove* stove = worker.assignedStove.get();

        k.manager->MergeChef2();
        EXPECT_EQ(worker.orderToCook, nullptr);
        EXPECT_FALSE(worker.startCookTimer);
        EXPECT_FLOAT_EQ(worker.foodTimerImage->fillAmount(), 0.0f);
        EXPECT_FALSE(worker.foodImage->enabled());
        EXPECT_TRUE(worker.foodImage->sprite.empty());
        EXPECT_FALSE(stove->smokePs->isPlaying());

        const bool landed = k.setDown.size() == onCounterBefore + 1;
        EXPECT_EQ(landed, c.onCounter);
        if (c.onCounter) {
            EXPECT_EQ(k.setDown.back()->foodInstance.get(), work->foodInstance.get());
            k.step(2);
            EXPECT_NEAR(work->foodInstance->transform().localScale().x, 1.0f, 1e-5f);
            EXPECT_EQ(work->foodInstance->transform().parent(), k.setDown.back()->posAtTable.get());
        }
        const std::vector<std::shared_ptr<Order>> queueAfter =
            c.requeued ? std::vector<std::shared_ptr<Order>>{later, work} : std::vector<std::shared_ptr<Order>>{later};
        EXPECT_EQ(k.orders->orderList, queueAfter);
        if (c.dishHidden) {
            // A dish that will not be served goes; its order is cooked again with a dish of its own.
            EXPECT_TRUE(!work->foodInstance || work->foodInstance->markedForDestroy());
        } else if (work->foodInstance) {
            EXPECT_TRUE(work->foodInstance->activeSelf());
        }
        // A walking chef's stove collider is left off, as an idle stove's is.
        if (c.setup == Setup::GoingToCook) {
            EXPECT_FALSE(stove->sceneObject().getComponent<engine::Collider>()->enabled());
        }

        // The merge completes normally, and the handed-over order gets cooked again later.
        k.seconds(kMergeDone + 0.1f);
        EXPECT_EQ(k.rosterLevels(), (std::vector<int>{2}));
        if (c.requeued && !full) {
            ASSERT_TRUE(k.stepUntil([&] {
                return std::any_of(k.setDown.begin(), k.setDown.end(), [&](const auto& co) {
                    return co->foodInstance.get() == work->foodInstance.get() && work->foodInstance->activeSelf();
                });
            }));
        }
    }
}

TEST(ChefMerge, AMergedChefWithoutAStoveTakesNoOrderAndTheOrderStaysQueued) {
    // One stove, held by a level-2 chef; three stoveless level-1 chefs merge.
    KitchenWorld k(Options{.stoves = 1});
    k.step();
    k.buy({2, 1, 1, 1});
    Chef& busy = k.chef(0);
    ASSERT_EQ(busy.assignedStove.get(), k.stoves[0]);
    auto first = k.place(k.dishes[0]);
    ASSERT_EQ(busy.orderToCook, first);
    k.manager->MergeChef2();
    auto waiting = k.place(k.dishes[0]);
    k.seconds(kMergeDone + 0.1f);
    Chef& merged = k.chef(1);
    EXPECT_EQ(merged.chefLevel, 2);
    EXPECT_EQ(merged.currentChefState, State::Waiting);
    EXPECT_EQ(merged.orderToCook, nullptr);
    EXPECT_EQ(merged.assignedStove.get(), nullptr);
    // The order was not handed to the stoveless chef: the busy chef takes it once done.
    ASSERT_TRUE(busy.orderToCook == first || busy.orderToCook == waiting);
    if (busy.orderToCook == first) {
        EXPECT_EQ(k.orders->orderList, (std::vector<std::shared_ptr<Order>>{waiting}));
    }
    ASSERT_TRUE(k.stepUntil([&] { return k.setDown.size() == 2; }));
    EXPECT_EQ(k.setDown[1]->foodInstance.get(), waiting->foodInstance.get());
    EXPECT_EQ(merged.orderToCook, nullptr);
}

TEST(ChefMerge, AChefThatIsMergingIsSkippedUntilTheMergeEnds) {
    // The merged chef has no stove when it is pulled in and gets one from a consumed chef at 0.6 s; the
    // queued order must wait for it to finish merging instead of vanishing.
    KitchenWorld k(Options{.stoves = 1});
    k.step();
    k.buy({1, 1, 1});
    Chef& merged = k.chef(0);
    Chef& donor = k.chef(1);
    donor.assignedStove = merged.assignedStove;
    merged.assignedStove = nullptr;
    k.manager->MergeChef2();
    auto order = k.place(k.dishes[0]);
    EXPECT_EQ(k.orders->orderList.size(), 1u);
    k.seconds(0.7f);
    EXPECT_EQ(merged.assignedStove.get(), k.stoves[0]);
    EXPECT_EQ(merged.currentChefState, State::Merging);
    EXPECT_EQ(merged.orderToCook, nullptr);
    EXPECT_EQ(k.orders->orderList, (std::vector<std::shared_ptr<Order>>{order}));
    k.seconds(kMergeDone - 0.7f + 0.1f);
    EXPECT_EQ(merged.orderToCook, order);
    EXPECT_TRUE(k.orders->orderList.empty());
    ASSERT_TRUE(k.stepUntil([&] { return k.setDown.size() == 1; }));
}

TEST(ChefMerge, AMergingChefIgnoresWorkRequests) {
    KitchenWorld k(Options{.stoves = 3});
    k.step();
    k.buy({1, 1, 1});
    Chef& chef = k.chef(0);
    k.manager->MergeChef2();
    EXPECT_FALSE(chef.GoCookFood(k.makeOrder(k.dishes[0])));
    chef.DeliverToCounter();
    EXPECT_EQ(chef.currentChefState, State::Merging);
    EXPECT_EQ(chef.orderToCook, nullptr);
    k.manager->AssignOrderToChef();
    EXPECT_EQ(chef.currentChefState, State::Merging);
}

TEST(ChefMerge, WithoutAMainCameraChefsMergeAtTheMergeEndSpot) {
    KitchenWorld k(Options{.stoves = 0});
    k.camera->setActive(false);
    k.step();
    k.buy({1, 1, 1});
    Chef& first = k.chef(0);
    k.manager->MergeChef2();
    k.seconds(0.62f);
    EXPECT_LT(groundDistance(first.transform().position(), kMergeEnd), 0.05f);
    EXPECT_TRUE(engine::Log::contains("no main camera"));
    k.seconds(1);
    EXPECT_EQ(k.rosterLevels(), (std::vector<int>{2}));
}

// The merge is paid when it starts, the roster recounted 0.6 s later: a save in between writes the
// roster (and the highest merged level) as they will be once it lands, and leaves the live record alone.
TEST(ChefMerge, ASaveDuringTheMergeStoresTheRosterAsItWillBe) {
    KitchenWorld k(Options{.stoves = 0});
    k.step();
    k.buy({1, 1, 1, 1, 2});
    k.manager->SaveChefData();
    GameData idle = *k.data;
    SaveLoadController::RecordAboutToBeSaved.raise(idle);
    EXPECT_EQ(idle.chefsListGlobal, (std::vector<int32_t>{4, 1, 0, 0, 0})) << "no merge: nothing changes";

    k.manager->MergeChef2();
    k.seconds(0.3f);
    GameData written = *k.data;
    SaveLoadController::RecordAboutToBeSaved.raise(written);
    EXPECT_EQ(written.chefsListGlobal, (std::vector<int32_t>{1, 2, 0, 0, 0}));
    EXPECT_EQ(written.maxChefLevel, 2);
    EXPECT_EQ(k.data->chefsListGlobal, (std::vector<int32_t>{4, 1, 0, 0, 0})) << "the live record waits";

    k.seconds(kMergeDone);
    EXPECT_EQ(k.data->chefsListGlobal, written.chefsListGlobal);
    EXPECT_EQ(k.data->maxChefLevel, written.maxChefLevel);
    GameData after = *k.data;
    SaveLoadController::RecordAboutToBeSaved.raise(after);
    EXPECT_EQ(after.chefsListGlobal, k.data->chefsListGlobal);
}

TEST(ChefMerge, AChefPulledInWhileCookingHidesItsEmptiedStatusBubble) {
    KitchenWorld k(Options{.stoves = 3, .cookTimes = {3, 3, 3}});
    k.step();
    k.buy({1, 1, 1});
    Chef& cook = k.chef(0);
    ASSERT_TRUE(cook.GoCookFood(k.makeOrder(k.dishes[0])));
    ASSERT_TRUE(k.stepUntilState(cook, State::Cooking));
    ASSERT_TRUE(cook.canvas->sceneObject().activeSelf());
    k.manager->MergeChef2();
    k.step();
    EXPECT_EQ(cook.currentChefState, State::Merging);
    EXPECT_FALSE(cook.canvas->sceneObject().activeSelf());
}
