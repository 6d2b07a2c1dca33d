// The restaurant expansion: what the first frame opens from the record, kitchen and restaurant upgrades,
// the layout moves at their thresholds, extra waiters, the surface rebuilds, and bad authored data.
#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

#include "ExpansionScene.h"
#include "engine/nav/NavSystem.h"
#include "game/restaurant/Chair.h"
#include "game/restaurant/Chef.h"
#include "game/restaurant/CustomerManager.h"

namespace expansiontest {
namespace {

constexpr float kSettle = 0.3f;  // past the 0.2 s layout tweens and the 0.25 s rebuild

// The tolerance absorbs float error from the tweens; the trace names the object, since a failure
// would otherwise show only a coordinate.
void ExpectNear(const engine::Vec3& actual, const engine::Vec3& expected, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class RestarauntManagerTest : public ExpansionSceneTest {
protected:
    // Compares with the absolute baseline from build(), so a shift applied twice fails: the right
    // wall must stand at z 8.4, not 9.8. Let the tweens finish before calling it.
    void ExpectKitchenWidened(bool widened) {
        const float c = widened ? RestarauntManager::kCounterShift : 0.0f;
        ExpectNear(counter->position(), counterStart + engine::Vec3{0, 0, c}, "counter");
        ExpectNear(rightWall->position(), rightWallStart + engine::Vec3{0, 0, widened ? 1.4f : 0.0f}, "right wall");
        ExpectNear(leftWall->position(), leftWallStart + engine::Vec3{0, 0, widened ? 1.0f : 0.0f}, "left wall");
        ExpectNear(cabinet->localScale(), engine::Vec3{widened ? 1.0f : 0.5f}, "cabinet");
    }
};

// kitchenStoves and resTables hold the highest open index, not a count, so 1 stands for {0, 1}.
// doorEnd is an index into doorEnds.
struct StartCase {
    const char* name;
    int kitchenStoves;
    int resTables;
    std::vector<int> stovesOpen;
    std::vector<int> tablesOpen;
    bool kitchenWidened;
    int doorEnd;  // -1: the door stays
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class FirstFrameTest : public RestarauntManagerTest, public ::testing::WithParamInterface<StartCase> {};

// The record is written before build(), and the layout is compared only after the settle time
// because it is tweened.
TEST_P(FirstFrameTest, OpensExactlyWhatTheRecordUnlocks) {
    const StartCase& c = GetParam();
    data->currKitchenStoves = c.kitchenStoves;
    data->currResTables = c.resTables;
    build();
    // Nothing is opened before the first frame: the record may still be the previous scene's.
    EXPECT_TRUE(activeStoves().empty());
    EXPECT_TRUE(activeTables().empty());

    step();
    // The open stoves went to the chef manager (no chef template here, so no chef took one).
    EXPECT_EQ(activeStoves(), c.stovesOpen);
    ASSERT_EQ(chefs->stoveList.size(), c.stovesOpen.size());
    for (std::size_t i = 0; i < c.stovesOpen.size(); ++i)
        EXPECT_EQ(chefs->stoveList[i].get(), stoves[static_cast<std::size_t>(c.stovesOpen[i])]);
    EXPECT_EQ(activeTables(), c.tablesOpen);
    // Tables opened from the record raise the event too, once each and in index order; stoves
    // raise none here.
    EXPECT_EQ(indexes(tablesOpened), c.tablesOpen);
    EXPECT_TRUE(stovesUnlocked.empty());
    runFor(kSettle);
    ExpectKitchenWidened(c.kitchenWidened);
    ExpectNear(door->position(), c.doorEnd < 0 ? doorStart : doorEnds[static_cast<std::size_t>(c.doorEnd)]->position(),
               "door");
    // The first frame asks for one rebuild however many stoves and tables it opens.
    EXPECT_EQ(expansion->navRebuilds(), 1);
    EXPECT_TRUE(kitchen->isBuilt());
    EXPECT_TRUE(dining->isBuilt());
    // The record is only read.
    EXPECT_EQ(data->currKitchenStoves, c.kitchenStoves);
    EXPECT_EQ(data->currResTables, c.resTables);
}

// Kitchen and door thresholds are independent: Table7 moves the door while stove index 3 leaves
// the kitchen narrow. The door ends at the furthest position its table index reaches: 4 gives end
// 0, 7 end 1 and 9 end 2.
INSTANTIATE_TEST_SUITE_P(Records, FirstFrameTest,
                         ::testing::Values(StartCase{"FreshRecord", 1, 1, {0, 1}, {0, 1}, false, -1},
                                           StartCase{"ThreeStovesFourTables", 2, 3, {0, 1, 2}, {0, 1, 2, 3}, false, -1},
                                           StartCase{"Stove4Table4", 4, 4, range(0, 4), range(0, 4), true, 0},
                                           StartCase{"Table7", 3, 7, range(0, 3), range(0, 7), false, 1},
                                           StartCase{"LoadedLateGameTable9", 5, 9, range(0, 5), range(0, 9), true, 2},
                                           StartCase{"EveryTable", 5, 11, range(0, 5), range(0, 11), true, 2}),
                         testsupport::CaseName());

class StartOrderTest : public RestarauntManagerTest, public ::testing::WithParamInterface<bool> {};

// The chef counts add up to three chefs, and stove index 2 opens three stoves, so each chef gets
// one. Roster position i must pair with stove i whichever creation order the parameter selects.
TEST_P(StartOrderTest, RebuiltChefsFindTheOpenStoves) {
    data->isFirstStart = true;
    data->chefsListGlobal = {2, 1, 0, 0, 0};
    data->currKitchenStoves = 2;
    chefManagerFirst = GetParam();
    // Runs inside build(), because `chefs` is null until then and the template has to be in place
    // before the roster is rebuilt.
    beforeBatchCloses = [this] {
        auto& t = world.createTemplate("Chef");
        Chef& chef = t.addComponent<Chef>();
        chef.agent = &t.addComponent<engine::NavMeshAgent>();
        chefs->chefPrefab = &chef;
    };
    build();
    step();
    ASSERT_EQ(chefs->chefsList.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(chefs->chefsList[i]->assignedStove.get(), stoves[i]);
    }
    EXPECT_TRUE(chefs->stoveList.empty());
}

INSTANTIATE_TEST_SUITE_P(CreationOrder, StartOrderTest, ::testing::Bool(), [](const auto& tp) {
    return std::string(tp.param ? "ChefManagerFirst" : "ExpansionFirst");
});

// A fresh record has stove index 1 and level 0, so presses 1 to 3 open stoves 2, 3 and 4. The
// record, the active flag and the event change within the call; the walls and the rebuild follow
// after a delay.
TEST_F(RestarauntManagerTest, KitchenUpgradesOpenTheNextStoveAndTheFifthWidensTheKitchen) {
    build();
    step();
    runFor(kSettle);
    const int rebuiltAtStart = expansion->navRebuilds();
    for (int upgrade = 1; upgrade <= 3; ++upgrade) {
        SCOPED_TRACE(upgrade);
        expansion->UpgradeKitchen();
        const int stove = 1 + upgrade;
        EXPECT_EQ(data->currKitchenLevel, upgrade);
        EXPECT_EQ(data->currKitchenStoves, stove);
        EXPECT_EQ(activeStoves(), range(0, stove));
        ASSERT_EQ(stovesUnlocked.size(), static_cast<std::size_t>(upgrade));
        EXPECT_EQ(stovesUnlocked.back(), stoves[static_cast<std::size_t>(stove)]);
        // The chef manager keeps the new stove (no chef is without one here, none exists).
        EXPECT_EQ(chefs->stoveList.back().get(), stoves[static_cast<std::size_t>(stove)]);
        runFor(kSettle);
        ExpectKitchenWidened(stove >= 4);
        EXPECT_EQ(expansion->navRebuilds(), rebuiltAtStart + upgrade);
    }
}

// Starts one stove short of the widening, so a single upgrade moves the walls. Surface versions
// show when the rebuild happens, and probed points show what it contains.
TEST_F(RestarauntManagerTest, SurfacesAreRebuiltAQuarterSecondLaterAroundTheMovedWallsAndAgentsStayOnThem) {
    data->currKitchenStoves = 3;
    build();
    auto& cookObj = world.createObject("CookWalker");
    cookObj.transform().setPosition({-3.0f, 0.0f, 7.0f});
    auto& cook = cookObj.addComponent<engine::NavMeshAgent>();
    auto& guestObj = world.createObject("GuestWalker");
    guestObj.transform().setPosition({-6.0f, 0.0f, -1.0f});
    auto& guest = guestObj.addComponent<engine::NavMeshAgent>();
    step();
    runFor(kSettle);
    ASSERT_TRUE(cook.isOnNavMesh());
    ASSERT_TRUE(guest.isOnNavMesh());
    const auto kitchenVersion = kitchen->surface().version();
    const auto diningVersion = dining->surface().version();

    // The right wall's old footprint (z 5..9 at x 5) is blocked now; 9.2 on its line is free until it moves.
    const engine::Vec3 oldWallSpot{5.0f, 0.0f, 5.3f};
    // Shifted by 1.4 the wall covers z 6.4 to 10.4, so this point turns from free to blocked while
    // z 5.3 turns from blocked to free.
    const engine::Vec3 newWallSpot{5.0f, 0.0f, 10.2f};
    EXPECT_FALSE(kitchen->surface().isOnSurface(oldWallSpot));
    EXPECT_TRUE(kitchen->surface().isOnSurface(newWallSpot));

    expansion->UpgradeKitchen();  // stove 4
    // The goal lies behind the right wall, and both walks begin on the old surfaces, so the
    // rebuild happens under moving agents.
    cook.setDestination({7.0f, 0.0f, 7.0f});
    guest.setDestination({6.0f, 0.0f, -1.0f});
    // Twelve frames, short of the 0.25 s delay; the six frames after the version checks go past
    // it.
    runFor(0.2f);
    EXPECT_EQ(kitchen->surface().version(), kitchenVersion);
    EXPECT_EQ(dining->surface().version(), diningVersion);
    runFor(0.1f);
    EXPECT_NE(kitchen->surface().version(), kitchenVersion);
    EXPECT_NE(dining->surface().version(), diningVersion);
    EXPECT_TRUE(kitchen->surface().isOnSurface(oldWallSpot));
    EXPECT_FALSE(kitchen->surface().isOnSurface(newWallSpot));
    // The counter's obstacle moved with it.
    bool counterBoxMoved = false;
    // No other box on the dining side is centred at z 2.4, so a match can only be the moved
    // counter.
    for (const engine::NavBox& b : dining->surface().geometry())
        counterBoxMoved = counterBoxMoved || std::abs(b.center.z - (counterStart.z + 1.4f)) < 1e-4f;
    EXPECT_TRUE(counterBoxMoved);

    runFor(10.0f);
    EXPECT_TRUE(cook.isOnNavMesh());
    EXPECT_TRUE(guest.isOnNavMesh());
    EXPECT_LT(std::hypot(cookObj.transform().position().x - 7.0f, cookObj.transform().position().z - 7.0f), 0.1f);
    EXPECT_LT(std::hypot(guestObj.transform().position().x - 6.0f, guestObj.transform().position().z + 1.0f), 0.1f);
}

// Index 5 is the last of six stoves, so index 6 does not exist. The counter is compared with its
// place after the first frame, not with the baseline, because a record of 5 has already widened
// the kitchen.
TEST_F(RestarauntManagerTest, AKitchenUpgradeWithoutANextStoveChangesNoRecordButStillRebuilds) {
    data->currKitchenStoves = 5;
    data->currKitchenLevel = 4;
    build();
    step();
    runFor(kSettle);
    const engine::Vec3 counterNow = counter->position();
    const int rebuilt = expansion->navRebuilds();
    expansion->UpgradeKitchen();
    EXPECT_EQ(data->currKitchenStoves, 5);
    EXPECT_EQ(data->currKitchenLevel, 4);
    EXPECT_TRUE(stovesUnlocked.empty());
    runFor(kSettle);
    EXPECT_EQ(expansion->navRebuilds(), rebuilt + 1);
    ExpectNear(counter->position(), counterNow, "counter");
}

// A kitchen whose last stove is the one that widens it, so every further upgrade opens nothing: the layout
// is widened by one step, however many presses.
struct PressCase {
    int startStoves;
    int upgrades;
};
void PrintTo(const PressCase& c, std::ostream* os) {
    *os << c.startStoves << " stoves then " << c.upgrades << " upgrades";
}

class KitchenLayoutTest : public RestarauntManagerTest, public ::testing::WithParamInterface<PressCase> {};

// With {3, 3} the first press reaches index 4 and widens the kitchen, and two more find no stove;
// with {4, 1} the first frame has widened it already. Both must end at the same single shift.
TEST_P(KitchenLayoutTest, TheKitchenLayoutFollowsTheRecordNotTheNumberOfUpgrades) {
    const auto [startStoves, upgrades] = GetParam();
    data->currKitchenStoves = startStoves;
    build(Layout{.stoves = 5});
    step();
    runFor(kSettle);
    for (int i = 0; i < upgrades; ++i) {
        expansion->UpgradeKitchen();
        runFor(kSettle);
    }
    EXPECT_EQ(data->currKitchenStoves, 4);
    ExpectKitchenWidened(true);
}

// (stove index open at the start, kitchen upgrades pressed)
INSTANTIATE_TEST_SUITE_P(Presses, KitchenLayoutTest,
                         ::testing::Values(PressCase{3, 1}, PressCase{3, 3}, PressCase{4, 1}, PressCase{4, 2}),
                         testsupport::CaseName());

// Takes the table index from 1 to 11, one upgrade at a time. Waiters are added at tables 4 and 8,
// and the door moves at 4, 6 and 8; waiterList holds one waiter more than waiterCount, the one
// present from the start.
TEST_F(RestarauntManagerTest, RestaurantUpgradesOpenTablesMoveTheDoorAndBuyWaitersAtTheThresholds) {
    build();
    step();
    runFor(kSettle);
    ASSERT_EQ(waiters->waiterList.size(), 1u);
    // Drops the tables of the first frame, so the final size of 10 counts upgrades alone: tables 2
    // to 11.
    tablesOpened.clear();
    struct Expect {
        int waiters;
        int waiterCount;
        int doorEnd;
    };
    // After the upgrade opening table 2, 3, ..., 11.
    const std::vector<Expect> expected{{1, 0, -1}, {1, 0, -1}, {2, 1, 0}, {2, 1, 0}, {2, 1, 1},
                                       {2, 1, 1},  {3, 2, 2},  {3, 2, 2}, {3, 2, 2}, {3, 2, 2}};
    for (int table = 2; table <= 11; ++table) {
        SCOPED_TRACE(table);
        // The first row belongs to table 2: table 4 reads row 2, which is {2, 1, 0}.
        const Expect& e = expected[static_cast<std::size_t>(table - 2)];
        const int rebuilt = expansion->navRebuilds();
        expansion->UpgradeRestaraunt();
        EXPECT_EQ(data->currResTables, table);
        EXPECT_EQ(data->currResLevel, table - 1);
        EXPECT_EQ(activeTables(), range(0, table));
        ASSERT_FALSE(tablesOpened.empty());
        EXPECT_EQ(tablesOpened.back(), tables[static_cast<std::size_t>(table)]);
        EXPECT_EQ(static_cast<int>(waiters->waiterList.size()), e.waiters);
        EXPECT_EQ(data->waiterCount, e.waiterCount);
        runFor(kSettle);
        EXPECT_EQ(expansion->navRebuilds(), rebuilt + 1);
        ExpectNear(door->position(), e.doorEnd < 0 ? doorStart : doorEnds[static_cast<std::size_t>(e.doorEnd)]->position(),
                   "door");
    }
    EXPECT_EQ(tablesOpened.size(), 10u);

    // No next table: nothing at all.
    const int rebuilt = expansion->navRebuilds();
    // Unlike a kitchen upgrade with no next stove, this one does not even schedule a rebuild.
    expansion->UpgradeRestaraunt();
    runFor(kSettle);
    EXPECT_EQ(data->currResTables, 11);
    EXPECT_EQ(data->currResLevel, 10);
    EXPECT_EQ(tablesOpened.size(), 10u);
    EXPECT_EQ(expansion->navRebuilds(), rebuilt);
    EXPECT_EQ(waiters->waiterList.size(), 3u);
}

// Two chairs per table: tables 0 and 1 give four entries after the first frame, and the upgrade
// appends the two chairs of table 2 at the end, without a further frame.
TEST_F(RestarauntManagerTest, TheCustomerManagerLearnsTheChairsOfEveryOpenedTable) {
    CustomerManager* customers = nullptr;
    std::vector<std::vector<Chair*>> chairsOf;
    // Capturing locals by reference works because build() calls the hook while they are in scope.
    // The chairs join each table's list before any table is opened.
    beforeBatchCloses = [&] {
        for (CustomerTable* t : tables) {
            chairsOf.emplace_back();
            for (int i = 0; i < 2; ++i) {
                auto& c = world.createObject("Chair", &t->transform());
                Chair& chair = c.addComponent<Chair>();
                t->chairs.emplace_back(&chair);
                chairsOf.back().push_back(&chair);
            }
        }
        customers = &world.createObject("CustomerManager").addComponent<CustomerManager>();
    };
    build();
    step();
    auto registered = [&] {
        std::vector<Chair*> out;
        for (const auto& c : customers->customerAvailableSitPosList) out.push_back(c.get());
        return out;
    };
    EXPECT_EQ(registered(), (std::vector<Chair*>{chairsOf[0][0], chairsOf[0][1], chairsOf[1][0], chairsOf[1][1]}));
    expansion->UpgradeRestaraunt();
    EXPECT_EQ(registered().size(), 6u);
    EXPECT_EQ(registered()[4], chairsOf[2][0]);
    EXPECT_EQ(registered()[5], chairsOf[2][1]);
}

// Requests at 0 and 0.1 s fall due at 0.25 and 0.35 s, so the count is one after 0.3 s and two
// after 0.4 s. A request that restarted a shared timer would leave the first count at zero.
TEST_F(RestarauntManagerTest, EachRebuildRequestSchedulesItsOwnRebuild) {
    build();
    step();
    runFor(kSettle);
    const int rebuilt = expansion->navRebuilds();
    expansion->UPdateNavMeshes();
    runFor(0.1f);
    expansion->UPdateNavMeshes();
    runFor(0.2f);
    EXPECT_EQ(expansion->navRebuilds(), rebuilt + 1);
    runFor(0.1f);
    EXPECT_EQ(expansion->navRebuilds(), rebuilt + 2);
}

struct BadCase {
    const char* name;
    Layout layout;
    int kitchenStoves;
    int resTables;
    std::vector<int> stovesOpen;
    std::vector<int> tablesOpen;
    const char* logged;  // a fragment of the line the case must log
    int doorEnd;         // where the door ends; -1: it stays
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadDataTest : public RestarauntManagerTest, public ::testing::WithParamInterface<BadCase> {};

// Indexes outside the lists open what exists and no more, and the problem must show in the log.
// SetUp() emptied the log, so the fragment comes from this case.
TEST_P(BadDataTest, IsClampedAndLogged) {
    const BadCase& c = GetParam();
    data->currKitchenStoves = c.kitchenStoves;
    data->currResTables = c.resTables;
    build(c.layout);
    step();
    runFor(kSettle);
    EXPECT_EQ(activeStoves(), c.stovesOpen);
    EXPECT_EQ(activeTables(), c.tablesOpen);
    EXPECT_EQ(indexes(tablesOpened), c.tablesOpen);
    EXPECT_EQ(chefs->stoveList.size(), c.stovesOpen.size());
    EXPECT_TRUE(engine::Log::contains(c.logged)) << c.logged;
    ExpectNear(door->position(), c.doorEnd < 0 ? doorStart : doorEnds[static_cast<std::size_t>(c.doorEnd)]->position(),
               "door");
    // Upgrades on such a layout do no harm either.
    expansion->UpgradeKitchen();
    expansion->UpgradeRestaraunt();
    runFor(kSettle);
}

// Index 9 with six stoves clamps to 5 and 40 with twelve tables to 11, while negative values open
// nothing. With one door end, table 9 asks for end 2, logs it, and the door rests at end 0; with
// none, it stays put.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadDataTest,
    ::testing::Values(
        BadCase{"StoveIndexPastTheList", {}, 9, 1, range(0, 5), {0, 1}, "currKitchenStoves 9", -1},
        BadCase{"TableIndexPastTheList", {}, 1, 40, {0, 1}, range(0, 11), "currResTables 40", 2},
        BadCase{"NegativeIndexes", {}, -3, -2, {}, {}, "currKitchenStoves -3", -1},
        BadCase{"NoStovesAuthored", {0, 12, 3}, 1, 1, {}, {0, 1}, "list is empty", -1},
        BadCase{"NoTablesAuthored", {6, 0, 3}, 1, 1, {0, 1}, {}, "currResTables 1 but the list is empty", -1},
        BadCase{"TooFewStovesForTheWideKitchen", {3, 12, 3}, 4, 1, {0, 1, 2}, {0, 1}, "currKitchenStoves 4", -1},
        BadCase{"OneDoorEndPositionOnly", {6, 12, 1}, 1, 9, {0, 1}, range(0, 9), "doorEndPos[2] is missing", 0},
        BadCase{"NoDoorEndPosition", {6, 12, 0}, 1, 5, {0, 1}, range(0, 5), "doorEndPos[0] is missing", -1}),
    testsupport::CaseName());

TEST_F(RestarauntManagerTest, ARestaurantUpgradeFromANegativeTableIndexIsIgnored) {
    data->currResTables = -4;
    build();
    step();
    // Removes the first frame's lines, so the match below must come from the upgrade.
    engine::Log::clearRecent();
    expansion->UpgradeRestaraunt();
    EXPECT_EQ(data->currResTables, -4);
    EXPECT_EQ(data->currResLevel, 0);
    EXPECT_TRUE(activeTables().empty());
    EXPECT_TRUE(engine::Log::contains("currResTables -4 is negative"));
}

}  // namespace
}  // namespace expansiontest
