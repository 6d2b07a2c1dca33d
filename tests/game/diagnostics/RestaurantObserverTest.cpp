// The run observer's invariant checks in the authored restaurant: each invariant is broken on purpose and
// must be counted and named; healthy runs count none.
#include <gtest/gtest.h>

#include <unistd.h>
#include "tests/support/CaseName.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/diagnostics/RestaurantObserver.h"
#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/data/GlobalVariables.h"
#include "game/flow/GameStateManager.h"
#include "game/restaurant/Chair.h"
#include "game/restaurant/Chef.h"
#include "game/restaurant/CookedOrder.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/FoodTable.h"
#include "game/restaurant/Order.h"
#include "game/restaurant/OrderManager.h"
#include "game/restaurant/Stove.h"
#include "game/restaurant/Waiter.h"

namespace {

constexpr float kObserverFrame = 1.0f / 60.0f;

// The authored restaurant from a fresh (or fully expanded) record, playing, with a scripted owner buying
// upgrades and the invariants checked every frame.
class OpenRestaurant {
public:
    explicit OpenRestaurant(bool fullRecord = false)
        : dataDir_(std::filesystem::temp_directory_path() /
                   ("observer-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial_++))) {
        engine::Log::setEcho(false);
        engine::Log::clearRecent();
        GlobalVariables::GameData.reset();
        std::filesystem::remove_all(dataDir_);
        engine::WorldConfig config;
        config.seed = 7;
        config.dataDir = dataDir_.string();
        world_ = std::make_unique<engine::World>(config);
        content::ContentOptions options;
        options.checkInvariants = true;
        options.autoOwner = true;
        options.fullRecord = fullRecord;
        content::RegisterGameContent(*world_, options);
        world_->loadSceneNow(content::kBootScene);
        // Play starts a second in, as a player's first tap would.
        run(1);
        if (GameStateManager* states = GameStateManager::Instance.get()) states->ChangeState(GameStates::PLAYING);
        run(kObserverFrame);
    }
    ~OpenRestaurant() {
        world_.reset();
        GlobalVariables::GameData.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    OpenRestaurant(const OpenRestaurant&) = delete;
    OpenRestaurant& operator=(const OpenRestaurant&) = delete;

    void run(float seconds) {
        for (float t = 0; t < seconds; t += kObserverFrame) world_->step(kObserverFrame);
    }
    engine::World& world() { return *world_; }
    std::int64_t stat(const std::string& name) const { return world_->stats().get(name); }
    std::int64_t violations() const { return stat("invariantViolations"); }
    content::RestaurantObserver* observer() const { return world_->findObjectOfType<content::RestaurantObserver>(); }

    template <class T>
    T* one() const {
        return world_->findObjectOfType<T>();
    }
    template <class T>
    std::vector<T*> all() const {
        return world_->findObjectsOfType<T>();
    }

private:
    static inline int serial_ = 0;
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::World> world_;
};

// A customer in the room that holds a chair it has not given back.
Customer* SeatedCustomer(OpenRestaurant& r) {
    for (Customer* c : r.all<Customer>())
        if (c->assignedChair && !c->chairReleased()) return c;
    return nullptr;
}

// A customer waiting for its dish whose order no waiter is carrying yet.
Customer* CustomerWaitingForCook(OpenRestaurant& r) {
    for (Customer* c : r.all<Customer>()) {
        if (!c->orderPlaced || c->IsLeaving() || c->currentCustomerState != Customer::CustomerState::AngryLeave)
            continue;
        bool carried = false;
        for (Waiter* w : r.all<Waiter>())
            if (w->cookedOrder && w->cookedOrder->customer.get() == c) carried = true;
        if (!carried) return c;
    }
    return nullptr;
}

std::string NameOf(const engine::Component& c) { return c.sceneObject().name(); }

// One way to break the restaurant. `breakIt` returns the line the observer must log (empty when the scene
// offered nothing to break, which fails the case). With `watchSeconds` 0 the observer looks once, right
// after the break, before any game code can react; otherwise the restaurant plays on for that long, and
// must stay quiet for the first `quietSeconds`.
struct BrokenInvariant {
    std::string name;
    bool fullRecord = false;
    float playFirst = 0;  // game seconds of healthy play before the break
    std::function<std::string(OpenRestaurant&)> breakIt;
    float quietSeconds = 0;
    float watchSeconds = 0;

    friend void PrintTo(const BrokenInvariant& c, std::ostream* os) { *os << c.name; }
};

std::vector<BrokenInvariant> BrokenInvariants() {
    return {
        {"ChairHeldByTwoCustomers", false, 40,
         [](OpenRestaurant& r) -> std::string {
             Customer* seated = SeatedCustomer(r);
             CustomerManager* manager = r.one<CustomerManager>();
             if (!seated || !manager) return "";
             manager->SpawnCustomer();
             Customer* newcomer = manager->customerInstance.get();
             if (!newcomer || newcomer == seated) return "";
             newcomer->assignedChair = seated->assignedChair;
             return "chair " + NameOf(*seated->assignedChair) + " is held by 2 customers";
         }},
        {"ChairListedFreeTwice", true, 1,
         [](OpenRestaurant& r) -> std::string {
             CustomerManager* manager = r.one<CustomerManager>();
             if (!manager || manager->customerAvailableSitPosList.empty()) return "";
             engine::Ref<Chair> chair = manager->customerAvailableSitPosList.back();
             manager->customerAvailableSitPosList.push_back(chair);
             return "chair " + NameOf(*chair) + " is free twice";
         }},
        {"ChairFreeWhileHeld", false, 40,
         [](OpenRestaurant& r) -> std::string {
             Customer* seated = SeatedCustomer(r);
             CustomerManager* manager = r.one<CustomerManager>();
             if (!seated || !manager) return "";
             manager->customerAvailableSitPosList.push_back(seated->assignedChair);
             return "chair " + NameOf(*seated->assignedChair) + " is free and held";
         }},
        {"CounterPositionWithTwoDishes", false, 1,
         [](OpenRestaurant& r) -> std::string {
             FoodTable* counter = r.one<FoodTable>();
             if (!counter || counter->foodAvailablePosList.empty()) return "";
             engine::Ref<engine::Transform> pos = counter->foodAvailablePosList.front();
             counter->foodAvailablePosList.erase(counter->foodAvailablePosList.begin());
             const Order dish({}, {}, {});
             counter->cookedOrderList.push_back(std::make_shared<CookedOrder>(dish, pos));
             counter->cookedOrderList.push_back(std::make_shared<CookedOrder>(dish, pos));
             return "counter position " + pos->sceneObject().name() + " holds 2 dishes";
         }},
        {"CounterPositionFreeUnderADish", false, 1,
         [](OpenRestaurant& r) -> std::string {
             FoodTable* counter = r.one<FoodTable>();
             if (!counter || counter->foodAvailablePosList.empty()) return "";
             engine::Ref<engine::Transform> pos = counter->foodAvailablePosList.front();
             counter->cookedOrderList.push_back(std::make_shared<CookedOrder>(Order({}, {}, {}), pos));
             return "counter position " + pos->sceneObject().name() + " is free under a dish";
         }},
        {"CounterPositionListedFreeTwice", false, 1,
         [](OpenRestaurant& r) -> std::string {
             FoodTable* counter = r.one<FoodTable>();
             if (!counter || counter->foodAvailablePosList.empty()) return "";
             engine::Ref<engine::Transform> pos = counter->foodAvailablePosList.back();
             counter->foodAvailablePosList.push_back(pos);
             return "counter position " + pos->sceneObject().name() + " is free twice";
         }},
        // The full restaurant, where orders wait for a cook at every moment.
        {"OrderHeldByNobody", true, 40,
         [](OpenRestaurant& r) -> std::string {
             Customer* c = CustomerWaitingForCook(r);
             if (!c) return "";
             // Take the order away from every holder but the customer itself.
             for (OrderManager* m : r.all<OrderManager>())
                 std::erase_if(m->orderList, [c](const auto& o) { return o && o->customer.get() == c; });
             for (Chef* chef : r.all<Chef>())
                 if (chef->orderToCook && chef->orderToCook->customer.get() == c) chef->orderToCook->customer = nullptr;
             for (FoodTable* t : r.all<FoodTable>())
                 for (const auto& co : t->cookedOrderList)
                     if (co && co->customer.get() == c) co->customer = nullptr;
             return "the order of " + NameOf(*c) + " is lost";
         },
         0.5f, 1.5f},
        {"QueueCountOffByOne", false, 20,
         [](OpenRestaurant& r) -> std::string {
             CustomerManager* manager = r.one<CustomerManager>();
             if (!manager) return "";
             const int queued = static_cast<int>(manager->customerQueue.size());
             manager->customerQueueCOunt = queued + 1;
             return "queue count " + std::to_string(queued + 1) + " differs from the queue of " + std::to_string(queued);
         }},
        {"ActorWalkingWithoutProgress", false, 5,
         [](OpenRestaurant& r) -> std::string {
             CustomerManager* manager = r.one<CustomerManager>();
             if (!manager || !manager->customerSpawnPos || !manager->customerQPos) return "";
             // A courier at the door with somewhere to go and no speed to get there.
             engine::SceneObject& courier = r.world().createObject("Courier");
             courier.transform().setPosition(manager->customerSpawnPos->position());
             auto& agent = courier.addComponent<engine::NavMeshAgent>();
             agent.speed = 0;
             if (!agent.setDestination(manager->customerQPos->position())) return "";
             return "Courier is stuck at";
         },
         25, 32},
        {"CustomerWhoseAgentNeverWalks", false, 5,
         [](OpenRestaurant& r) -> std::string {
             CustomerManager* manager = r.one<CustomerManager>();
             if (!manager) return "";
             manager->SpawnCustomer();
             Customer* stranded = manager->customerInstance.get();
             if (!stranded || !stranded->agent) return "";
             // Its agent never gets a path, so only the distance to where it is headed shows it stands still.
             stranded->agent->setEnabled(false);
             return "customer " + NameOf(*stranded) + " stands still at";
         },
         25, 32},
        {"StoveMovedOffTheFloor", false, 20,
         [](OpenRestaurant& r) -> std::string {
             // Every stove far off the kitchen floor: orders are taken and never cooked.
             bool moved = false;
             for (Stove* stove : r.all<Stove>()) {
                 stove->transform().setPosition(stove->transform().position() + engine::Vec3{200, 0, 0});
                 moved = true;
             }
             if (!moved) return "";
             return "stall: customers seated and waiting, nothing cooked or served for 60 s";
         },
         0, 90},
    };
}

class RestaurantObserverBreakTest : public ::testing::TestWithParam<BrokenInvariant> {};

TEST_P(RestaurantObserverBreakTest, CountsAndNamesTheBrokenInvariant) {
    const BrokenInvariant& c = GetParam();
    OpenRestaurant restaurant(c.fullRecord);
    content::RestaurantObserver* observer = restaurant.observer();
    ASSERT_NE(observer, nullptr);
    ASSERT_TRUE(observer->checkInvariants);
    restaurant.run(c.playFirst);
    ASSERT_EQ(restaurant.violations(), 0) << "the restaurant broke an invariant by itself";

    const std::string expected = c.breakIt(restaurant);
    ASSERT_FALSE(expected.empty()) << "the restaurant offered nothing to break after " << c.playFirst << " s";
    if (c.watchSeconds == 0) {
        observer->lateUpdate();
    } else {
        restaurant.run(c.quietSeconds);
        EXPECT_EQ(restaurant.violations(), 0) << "counted before its grace time";
        restaurant.run(c.watchSeconds - c.quietSeconds);
    }
    EXPECT_GT(restaurant.violations(), 0);
    EXPECT_TRUE(engine::Log::contains("Invariant broken: " + expected)) << "expected a line with: " << expected;
}

INSTANTIATE_TEST_SUITE_P(Invariants, RestaurantObserverBreakTest, ::testing::ValuesIn(BrokenInvariants()),
                         testsupport::CaseName());

// A broken invariant is counted every frame it stays broken, but logged once.
TEST(RestaurantObserver, CountsEveryFrameButLogsOnce) {
    OpenRestaurant restaurant;
    CustomerManager* manager = restaurant.one<CustomerManager>();
    ASSERT_NE(manager, nullptr);
    manager->customerQueueCOunt = static_cast<int>(manager->customerQueue.size()) + 5;
    content::RestaurantObserver& observer = *restaurant.observer();
    for (int i = 0; i < 3; ++i) observer.lateUpdate();
    EXPECT_EQ(restaurant.violations(), 3);
    int lines = 0;
    for (const std::string& line : engine::Log::recent())
        if (line.find("Invariant broken: queue count") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

// Without invariant checking the observer only counts; a broken invariant goes unnoticed.
TEST(RestaurantObserver, ChecksNothingWhenCheckingIsOff) {
    OpenRestaurant restaurant;
    content::RestaurantObserver& observer = *restaurant.observer();
    observer.checkInvariants = false;
    restaurant.one<CustomerManager>()->customerQueueCOunt += 3;
    observer.lateUpdate();
    EXPECT_EQ(restaurant.violations(), 0);
}

// Each customer counts once as spawned and once as seated, also when it drops out of the active ones for a
// while and comes back (its entry then stands out of step with the others).
TEST(RestaurantObserver, CountsACustomerOnceWhenItComesBack) {
    OpenRestaurant restaurant(true);
    restaurant.run(40);
    Customer* seated = SeatedCustomer(restaurant);
    ASSERT_NE(seated, nullptr);
    ASSERT_GE(restaurant.all<Customer>().size(), 3u);
    content::RestaurantObserver& observer = *restaurant.observer();
    observer.lateUpdate();
    const std::int64_t spawned = restaurant.stat("customersSpawned");
    const std::int64_t seatedCount = restaurant.stat("customersSeated");

    seated->sceneObject().setActive(false);
    observer.lateUpdate();
    observer.lateUpdate();
    seated->sceneObject().setActive(true);
    observer.lateUpdate();
    observer.lateUpdate();
    EXPECT_EQ(restaurant.stat("customersSpawned"), spawned);
    EXPECT_EQ(restaurant.stat("customersSeated"), seatedCount);

    // A customer the observer has not seen yet counts at once.
    CustomerManager* manager = restaurant.one<CustomerManager>();
    ASSERT_NE(manager, nullptr);
    manager->SpawnCustomer();
    observer.lateUpdate();
    EXPECT_EQ(restaurant.stat("customersSpawned"), spawned + 1);
}

// Healthy play, shorter than the headless end-to-end runs so it also runs under the sanitizers: the
// restaurant serves and earns, and no check fires.
struct HealthyRun {
    std::string name;
    bool fullRecord;
    float seconds;

    friend void PrintTo(const HealthyRun& c, std::ostream* os) { *os << c.name; }
};

class RestaurantObserverHealthyTest : public ::testing::TestWithParam<HealthyRun> {};

TEST_P(RestaurantObserverHealthyTest, CountsNoViolationWhileServing) {
    const HealthyRun& c = GetParam();
    OpenRestaurant restaurant(c.fullRecord);
    restaurant.run(c.seconds);
    EXPECT_EQ(restaurant.violations(), 0);
    EXPECT_GT(restaurant.stat("customersSpawned"), 5);
    EXPECT_GT(restaurant.stat("customersServed"), 0);
    EXPECT_GT(restaurant.stat("moneyEarned"), 0);
    EXPECT_LE(restaurant.stat("customersServed"), restaurant.stat("customersSeated"));
    EXPECT_LE(restaurant.stat("dishesDelivered"), restaurant.stat("ordersCooked"));
}

INSTANTIATE_TEST_SUITE_P(Runs, RestaurantObserverHealthyTest,
                         ::testing::Values(HealthyRun{"TwoMinutesFromAFreshRecord", false, 120},
                                           HealthyRun{"OneMinuteFullyExpanded", true, 60}),
                         testsupport::CaseName());

}  // namespace
