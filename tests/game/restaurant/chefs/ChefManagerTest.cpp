// The chef manager: start-up rebuild from the record, purchases, stove and order hand-out, the add-chef
// and merge buttons, and start-up order with the restaurant expansion.
#include "tests/game/restaurant/chefs/KitchenWorld.h"

#include "game/util/ObjectPooling.h"

using namespace cheftest;

namespace {

// Counts matching lines, not occurrences, so a line that holds the fragment twice adds one.
// Returning a count lets the tests demand exactly one line and catch a warning that repeats every
// frame.
int logLinesContaining(const std::string& fragment) {
    int n = 0;
    for (const auto& line : engine::Log::recent()) n += line.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

// Keeps a null entry for a chef without a stove, so index i in the result is always roster chef i.
std::vector<Stove*> stovesOf(const KitchenWorld& k) {
    std::vector<Stove*> out;
    for (const auto& c : k.manager->chefsList) out.push_back(c->assignedStove.get());
    return out;
}

}  // namespace

// The flag reads the other way round from its name: it is false until the first step has handed
// out the free chef, and true from then on.
TEST(ChefManagerStart, AFirstStartGivesThePlayerOneLevelOneChef) {
    KitchenWorld k(Options{.stoves = 2, .firstStart = true});
    EXPECT_FALSE(k.data->isFirstStart);
    k.step();
    EXPECT_TRUE(k.data->isFirstStart);
    EXPECT_EQ(k.rosterLevels(), (std::vector<int>{1}));
    EXPECT_EQ(k.data->chefsListGlobal, (std::vector<int32_t>{1, 0, 0, 0, 0}));
    EXPECT_EQ(k.chef(0).assignedStove.get(), k.stoves[0]);
    // A later start of the same record adds no free chef.
    k.step(10);
    // Ten more frames with the flag already set must leave the roster at one chef.
    EXPECT_EQ(k.manager->chefsList.size(), 1u);
}

// Entry i of the saved list is the number of chefs of level i + 1, and the roster is rebuilt from
// the lowest level up. {2, 1, 0, 0, 0} becomes levels 1, 1, 2; with two stoves the first two chefs
// get one each and the level 2 chef gets none, written as -1. The record must come out unchanged,
// so rebuilding may not count the chefs a second time.
TEST(ChefManagerStart, RebuildsTheSavedChefsLevelByLevel) {
    const struct {
        std::vector<int32_t> saved;
        int stoves;
        std::vector<int> levels;      // roster after the rebuild
        std::vector<int> stoveIndex;  // stove of each roster chef, -1 none
        std::vector<int32_t> record;  // chefsListGlobal afterwards
    } cases[] = {
        {{2, 1, 0, 0, 0}, 2, {1, 1, 2}, {0, 1, -1}, {2, 1, 0, 0, 0}},
        {{0, 0, 1, 0, 2}, 3, {3, 5, 5}, {0, 1, 2}, {0, 0, 1, 0, 2}},
        {{1, 1, 1, 1, 1}, 1, {1, 2, 3, 4, 5}, {0, -1, -1, -1, -1}, {1, 1, 1, 1, 1}},
        {{0, 0, 0, 0, 0}, 2, {}, {}, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.saved));
        KitchenWorld k(Options{.stoves = c.stoves, .savedChefs = c.saved});
        k.step();
        EXPECT_EQ(k.rosterLevels(), c.levels);
        std::vector<int> got;
        for (Stove* s : stovesOf(k)) {
            const auto it = std::find(k.stoves.begin(), k.stoves.end(), s);
            got.push_back(s ? static_cast<int>(it - k.stoves.begin()) : -1);
        }
        EXPECT_EQ(got, c.stoveIndex);
        EXPECT_EQ(k.data->chefsListGlobal, c.record);
        // Everyone starts idle; chefs without a stove stay where they appeared.
        k.seconds(2);
        for (std::size_t i = 0; i < k.manager->chefsList.size(); ++i) {
            Chef& chef = k.chef(i);
            EXPECT_EQ(chef.currentChefState, State::Waiting);
            if (chef.assignedStove) {
                EXPECT_TRUE(k.atStove(chef));
            } else {
                // The bound leaves room for the scatter at the spawn point: up to 0.1 on both x
                // and z puts a chef at most about 0.14 away.
                EXPECT_LT(glm::length(chef.transform().position() - kSpawn), 0.2f);
            }
        }
    }
}

// Whatever the damage, the list ends up with five entries. Missing levels count as zero, so {2, 1}
// still gives 1, 1, 2; a negative count yields no chef of that level while the others survive; and
// a sixth entry is dropped, so its 4 chefs never appear.
TEST(ChefManagerStart, ADamagedRecordIsRepairedWithALogLine) {
    const struct {
        std::vector<int32_t> saved;
        std::vector<int> levels;
        const char* logged;
    } cases[] = {
        {{2, 1}, {1, 1, 2}, "chefsListGlobal has 2 entries"},
        {{1, -3, 0, 0, 0}, {1}, "saved count -3 of level 2"},
        {{}, {}, "chefsListGlobal has 0 entries"},
        {{0, 0, 0, 0, 0, 4}, {}, "chefsListGlobal has 6 entries"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        KitchenWorld k(Options{.stoves = 3, .savedChefs = c.saved});
        k.step();
        EXPECT_EQ(k.rosterLevels(), c.levels);
        EXPECT_EQ(logLinesContaining(c.logged), 1);
        EXPECT_EQ(k.data->chefsListGlobal.size(), 5u);
    }
}

TEST(ChefManagerStart, WithoutARecordNothingIsBuiltAndOneLineIsLogged) {
    KitchenWorld k(Options{.recordAfterBuild = true});
    // The pointer is cleared before the first step because that is when the rebuild runs. It is
    // global rather than owned by k, so the test puts it back before the world is torn down.
    GlobalVariables::GameData = nullptr;
    k.step();
    EXPECT_TRUE(k.manager->chefsList.empty());
    EXPECT_EQ(logLinesContaining("no game record loaded"), 1);
    GlobalVariables::GameData = k.data;
}

// Two things vary independently: which object is created first, and whether the record exists
// while the objects are being built. All four combinations must end the same after one step. Three
// saved chefs share the two stoves that are unlocked, so the last has none, the manager's list of
// free stoves is used up, and the third of the expansion's four stoves stays hidden.
TEST(ChefManagerStart, TheExpansionsStovesReachTheRebuiltChefsWhateverTheCreationOrder) {
    struct Case {
        const char* name;
        bool expansionFirst;
        bool recordAfterBuild;  // the expansion's awake ran without a record
    };
    for (const Case c : {Case{"expansion first", true, false}, Case{"manager first", false, false},
                         Case{"record late, manager first", false, true},
                         Case{"record late, expansion first", true, true}}) {
        SCOPED_TRACE(c.name);
        KitchenWorld k(Options{.stoves = 2,
                               .savedChefs = {3, 0, 0, 0, 0},
                               .withExpansion = true,
                               .expansionStoves = 4,
                               .expansionBeforeManager = c.expansionFirst,
                               .recordAfterBuild = c.recordAfterBuild});
        k.step();
        ASSERT_TRUE(k.manager->chefsRebuilt());
        EXPECT_EQ(stovesOf(k), (std::vector<Stove*>{k.stoves[0], k.stoves[1], nullptr}));
        EXPECT_TRUE(k.manager->stoveList.empty());
        EXPECT_TRUE(k.stoves[1]->sceneObject().activeSelf());
        EXPECT_FALSE(k.stoves[2]->sceneObject().activeSelf());
    }
}

TEST(ChefManagerStart, StovesThatArriveAfterTheRebuildStillReachStovelessChefs) {
    KitchenWorld k(Options{.stoves = 2, .savedChefs = {2, 0, 0, 0, 0}});
    // Emptying the list before the first step makes the rebuild finish with no stove to give. The
    // stove added later goes straight into the list without an event, so the manager has to notice
    // it during a step. That same step must also pass on the order that was already queued.
    k.manager->stoveList.clear();
    k.step();
    EXPECT_EQ(stovesOf(k), (std::vector<Stove*>{nullptr, nullptr}));
    auto order = k.place(k.dishes[0]);
    EXPECT_EQ(k.orders->orderList.size(), 1u);  // nobody can cook it yet
    k.manager->stoveList.emplace_back(k.stoves[1]);
    k.step();
    EXPECT_EQ(stovesOf(k), (std::vector<Stove*>{k.stoves[1], nullptr}));
    EXPECT_EQ(k.chef(0).orderToCook, order);
    EXPECT_TRUE(k.orders->orderList.empty());
}

// Counts are stored by level, not by roster position: after a level 1 and a level 3 purchase the
// record reads {1, 0, 1, 0, 0}. The record is compared after SaveChefData, which writes the roster
// into it.
TEST(ChefManagerBuy, ACreatedChefIsWiredAndRecorded) {
    KitchenWorld k(Options{.stoves = 1});
    k.step();
    Chef* chef = k.manager->BuyChef(1);
    ASSERT_NE(chef, nullptr);
    k.manager->SaveChefData();
    EXPECT_EQ(k.data->chefsListGlobal, (std::vector<int32_t>{1, 0, 0, 0, 0}));
    EXPECT_EQ(chef->chefManager.get(), k.manager);
    EXPECT_EQ(chef->foodTable.get(), k.counter);
    EXPECT_EQ(chef->chefLevel, 1);
    EXPECT_EQ(chef->currentChefState, State::Waiting);
    EXPECT_NE(&chef->sceneObject(), k.chefTemplate);
    // Its own parts, not the template's.
    EXPECT_EQ(&chef->agent->sceneObject(), &chef->sceneObject());
    EXPECT_TRUE(chef->carryPos->isChildOf(chef->transform()));
    EXPECT_TRUE(chef->foodImage->transform().isChildOf(chef->transform()));
    const engine::Vec3 p = chef->transform().position();
    EXPECT_GE(p.x, kSpawn.x);
    // The spawn offset runs from 0 to 0.1 on x and z, never negative; the extra 1e-5 only absorbs
    // float rounding.
    EXPECT_LE(p.x, kSpawn.x + 0.1f + 1e-5f);
    EXPECT_GE(p.z, kSpawn.z);
    EXPECT_LE(p.z, kSpawn.z + 0.1f + 1e-5f);

    Chef* second = k.manager->BuyChef(3);
    k.manager->SaveChefData();
    EXPECT_EQ(k.data->chefsListGlobal, (std::vector<int32_t>{1, 0, 1, 0, 0}));
    EXPECT_EQ(second->assignedStove.get(), nullptr);  // the only stove is taken
    EXPECT_EQ(k.rosterLevels(), (std::vector<int>{1, 3}));
}

TEST(ChefManagerBuy, BadLevelsAndAMissingTemplateLogOneLine) {
    {
        KitchenWorld k(Options{.stoves = 0});
        k.step();
        // An out-of-range level is clamped to the nearest valid one, 0 to 1 and 9 to 5, and the
        // purchase still goes through. With no template, by contrast, nothing is created and the
        // roster stays empty.
        EXPECT_EQ(k.manager->BuyChef(0)->chefLevel, 1);
        EXPECT_EQ(k.manager->BuyChef(9)->chefLevel, 5);
        EXPECT_EQ(logLinesContaining("chef level 0 is outside 1..5"), 1);
        EXPECT_EQ(logLinesContaining("chef level 9 is outside 1..5"), 1);
    }
    {
        KitchenWorld k(Options{.withTemplate = false});
        k.step();
        EXPECT_EQ(k.manager->BuyChef(1), nullptr);
        EXPECT_TRUE(k.manager->chefsList.empty());
        EXPECT_EQ(logLinesContaining("no chef template"), 1);
    }
    {
        // Only three level models authored: a level-5 chef shows none, and says so once.
        KitchenWorld k(Options{.chefModels = 3});
        k.step();
        Chef* chef = k.manager->BuyChef(5);
        ASSERT_NE(chef, nullptr);
        EXPECT_EQ(logLinesContaining("no model for level 5"), 1);
        for (const auto& m : chef->chefs) EXPECT_FALSE(m->activeSelf());
        // Runs further frames to show that a chef with no visible model can still be updated.
        k.step(5);
    }
}

// Only level 1 chefs without a stove count, and the button hides at three of them. With one stove,
// {1, 1, 1} leaves two and the button stays, while {1, 1, 1, 1} leaves three and it hides. {2, 2,
// 2, 1, 1} has just two level 1 chefs, so five stoveless chefs still do not hide it.
TEST(ChefManagerButtons, TheAddChefButtonHidesFromTheThirdStovelessStarterChef) {
    const struct {
        std::vector<int> levels;
        int stoves;
        bool shown;
    } cases[] = {
        {{1}, 0, true},        {{1, 1}, 0, true},        {{1, 1, 1}, 0, false},
        {{1, 1, 1}, 1, true},  {{1, 1, 1, 1}, 1, false}, {{2, 2, 2, 1, 1}, 0, true},
        {{1, 1, 3, 1}, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.levels) + " stoves " + std::to_string(c.stoves));
        KitchenWorld k(Options{.stoves = c.stoves});
        k.step();
        k.buy(c.levels);
        EXPECT_EQ(k.addButton->activeSelf(), c.shown);
    }
}

// The three chefs need not be neighbours in the roster: {2, 1, 2, 1, 2} qualifies through level 2.
// {1, 2, 3, 4, 5, 1, 2} has seven chefs but no more than two of one level, and level 5 never
// qualifies because it is the top.
TEST(ChefManagerButtons, TheMergeButtonShowsOnceThreeChefsOfALevelBelowFiveExist) {
    const struct {
        std::vector<int> levels;
        bool shown;
    } cases[] = {
        {{1, 1}, false},         {{1, 1, 1}, true},          {{2, 1, 2, 1, 2}, true},
        {{5, 5, 5, 5, 5}, false}, {{4, 4, 4}, true},          {{1, 2, 3, 4, 5, 1, 2}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.levels));
        KitchenWorld k(Options{.stoves = 0});
        k.step();
        k.buy(c.levels);
        k.seconds(0.1f);
        EXPECT_EQ(k.mergeButton->activeSelf(), c.shown);
        // The field is the inverse of what is on screen: true while the button is still waiting to
        // be shown, false once it is up.
        EXPECT_EQ(k.manager->enableMergeButton, !c.shown);
    }
    // Once shown it stays, even if a chef stops counting, until a merge completes.
    KitchenWorld k(Options{.stoves = 0});
    k.step();
    k.buy({1, 1, 1});
    k.seconds(0.1f);
    ASSERT_TRUE(k.mergeButton->activeSelf());
    // Writing the level directly leaves 1, 1, 2, so no level has three chefs any more and a fresh
    // count would not show the button.
    k.chef(2).chefLevel = 2;
    k.seconds(0.1f);
    EXPECT_TRUE(k.mergeButton->activeSelf());
}

TEST(ChefManagerButtons, WithoutAHudRegistryButtonsAreLeftAloneWithOneLine) {
    KitchenWorld k(Options{.stoves = 0, .withUi = false});
    k.step();
    // Four stoveless level 1 chefs meet the conditions for both buttons, hiding one and showing
    // the other. Even so, the purchases and the frames after them may log only a single line
    // between them.
    k.buy({1, 1, 1, 1});
    k.seconds(0.2f);
    EXPECT_EQ(logLinesContaining("no HUD registry"), 1);
}

TEST(ChefManagerOrders, AKitchenUpgradeGivesTheNewStoveToTheFirstStovelessChef) {
    KitchenWorld k(Options{.stoves = 1});
    k.step();
    k.buy({1, 1, 1});
    auto o1 = k.place(k.dishes[0]);
    auto o2 = k.place(k.dishes[0]);
    EXPECT_EQ(k.chef(0).orderToCook, o1);
    EXPECT_EQ(k.orders->orderList.size(), 1u);
    Stove& extra = k.addStove(1, true);
    // No frame is stepped between the raise and the checks, so the stove hand-out and the request
    // for the next order both have to happen inside the event handler. The second chef comes first
    // because the chef ahead of it already has a stove.
    RestarauntManager::onKitchenUpgraded.raise(engine::Ref<Stove>(&extra));
    EXPECT_EQ(k.chef(1).assignedStove.get(), &extra);
    EXPECT_EQ(k.chef(2).assignedStove.get(), nullptr);
    EXPECT_EQ(k.chef(1).orderToCook, o2);  // it asked at once
    EXPECT_TRUE(k.orders->orderList.empty());
    ASSERT_TRUE(k.stepUntil([&] { return k.setDown.size() == 2; }));
}

TEST(ChefManagerOrders, EveryIdleChefWithAStoveAsksAndStovelessChefsAreSkipped) {
    KitchenWorld k(Options{.stoves = 2});
    k.step();
    k.buy({1, 1, 1});
    std::vector<std::shared_ptr<Order>> placed;
    for (int i = 0; i < 4; ++i) placed.push_back(k.place(k.dishes[0]));
    EXPECT_EQ(k.chef(0).orderToCook, placed[0]);
    EXPECT_EQ(k.chef(1).orderToCook, placed[1]);
    EXPECT_EQ(k.chef(2).orderToCook, nullptr);  // no stove: offered nothing
    EXPECT_EQ(k.chef(2).currentChefState, State::Waiting);
    EXPECT_EQ(k.orders->orderList, (std::vector<std::shared_ptr<Order>>{placed[2], placed[3]}));
    // Both queued orders are cooked by the two chefs with stoves in the end; none is lost.
    ASSERT_TRUE(k.stepUntil([&] {
        while (!k.counter->cookedOrderList.empty()) k.pickOldest();
        return k.setDown.size() == 4;
    }));
    EXPECT_EQ(k.chef(2).orderToCook, nullptr);
    EXPECT_LT(glm::length(k.chef(2).transform().position() - kSpawn), 0.2f);
}

TEST(ChefManagerOrders, ABusyChefIsNeverGivenASecondOrder) {
    KitchenWorld k(Options{.stoves = 1});
    k.step();
    k.buy({1});
    auto first = k.place(k.dishes[0]);
    Chef& chef = k.chef(0);
    ASSERT_TRUE(k.stepUntilState(chef, State::Cooking));
    auto second = k.makeOrder(k.dishes[0]);
    // The order is pushed straight into the queue, so the two calls below are the attempts under
    // test. Asking on behalf of a busy chef must leave the queue alone, and offering the order
    // directly must return false without replacing the one in hand.
    k.orders->orderList.push_back(second);
    k.manager->AskForNextOrder(chef);
    EXPECT_FALSE(chef.GoCookFood(second));
    EXPECT_EQ(chef.orderToCook, first);
    EXPECT_EQ(chef.currentChefState, State::Cooking);
    EXPECT_EQ(k.orders->orderList.size(), 1u);
}

TEST(ChefManagerOrders, ReturnOrderPutsTheOrderAtTheBackOfTheQueue) {
    // With no chefs and no stoves nothing can take an order, so the queue shows exactly what
    // ReturnOrder did: b, which was never queued, lands behind a.
    KitchenWorld k(Options{.stoves = 0});
    k.step();
    auto a = k.place(k.dishes[0]);
    auto b = k.makeOrder(k.dishes[1]);
    k.manager->ReturnOrder(b);
    EXPECT_EQ(k.orders->orderList, (std::vector<std::shared_ptr<Order>>{a, b}));
}

TEST(ChefManagerEffects, APurchasePuffsAboveTheNewChefAndAMergeStarPuffsAboveTheMergedChef) {
    KitchenWorld k(Options{.stoves = 0});
    std::vector<Pool> pools(2);
    // Pool order matters: index 0 serves purchases and index 1 serves merges. One object each with
    // no expansion means the first purchase uses up the puff, which sets up the exhausted case
    // further down.
    for (std::size_t i = 0; i < 2; ++i) {
        pools[i].objectsToPool.emplace_back(&k.world.createTemplate(i == 0 ? "Poof" : "StarPoof"));
        pools[i].amountToPool = 1;
        pools[i].shouldExpand = false;
    }
    ObjectPooling& pooling = k.world.createObject("Pools").addComponent<ObjectPooling>(pools);
    k.step();
    engine::SceneObject& poof = *pooling.Pools[0].pooledObjects.at(0);
    engine::SceneObject& star = *pooling.Pools[1].pooledObjects.at(0);
    ASSERT_FALSE(poof.activeSelf());

    Chef* chef = k.manager->BuyChef(1);
    EXPECT_TRUE(poof.activeSelf());
    EXPECT_NEAR(glm::length(poof.transform().position() - (chef->transform().position() + engine::Vec3{0, 1, 0})), 0.0f,
                1e-5f);
    // With the pool used up, purchases go on without the effect.
    poof.transform().setPosition({9, 9, 9});
    k.buy({1, 1});
    EXPECT_EQ(poof.transform().position(), (engine::Vec3{9, 9, 9}));
    EXPECT_EQ(k.manager->chefsList.size(), 3u);

    k.manager->MergeChef2();
    // The star does not appear within the merge call itself but some frames later. Its position is
    // therefore checked more loosely than the purchase puff, which is compared before another
    // frame runs.
    EXPECT_FALSE(star.activeSelf());
    ASSERT_TRUE(k.stepUntil([&] { return star.activeSelf(); }, 1));
    EXPECT_NEAR(glm::length(star.transform().position() - (chef->transform().position() + engine::Vec3{0, 1, 0})), 0.0f,
                0.05f);
    // The first of the three level 1 chefs is the one that survives the merge and gains the level,
    // so the pointer from the first purchase is still valid here.
    EXPECT_EQ(chef->chefLevel, 2);
}

// Agent, collider and animator are switched together with stove ownership. They have to come back
// on inside the upgrade event, since the checks after it run before the next step; without the
// collider the chef could not register its arrival at the stove.
TEST(ChefManagerStandBy, AChefWithoutAStoveStandsByUntilOneFreesAndThenCooks) {
    KitchenWorld k(Options{.stoves = 1});
    k.step();
    k.buy({1, 1});
    Chef& idle = k.chef(1);
    ASSERT_EQ(idle.assignedStove.get(), nullptr);
    auto collider = [](Chef& c) { return c.sceneObject().getComponent<engine::SphereCollider>(); };
    // Nothing to walk to: no agent, no contacts, no animation while it waits.
    EXPECT_FALSE(idle.agent->enabled());
    EXPECT_FALSE(collider(idle)->enabled());
    EXPECT_FALSE(idle.anim->enabled());
    EXPECT_TRUE(k.chef(0).agent->enabled());
    EXPECT_TRUE(collider(k.chef(0))->enabled());

    Stove& extra = k.addStove(1, true);
    RestarauntManager::onKitchenUpgraded.raise(engine::Ref<Stove>(&extra));
    ASSERT_EQ(idle.assignedStove.get(), &extra);
    EXPECT_TRUE(idle.agent->enabled());
    EXPECT_TRUE(collider(idle)->enabled());
    EXPECT_TRUE(idle.anim->enabled());
    // It walks, arrives by its contact with the stove and cooks.
    k.place(k.dishes[0]);
    k.place(k.dishes[0]);
    ASSERT_TRUE(k.stepUntil([&] { return k.setDown.size() == 2; }));
}
