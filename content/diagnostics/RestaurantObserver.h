#pragma once
// Watches a running restaurant and keeps the run's counters in the world's stats (they appear in the
// headless dump): customers spawned, seated, served and angry, orders cooked, dishes delivered and money
// earned. With invariant checking on it also checks, every frame, what must always hold in a restaurant:
// no chair held twice, no counter position held twice, no order lost, no actor stuck, the queue count
// equal to the queue; every violation is logged once and counted in "invariantViolations". An actor is
// stuck when its walk makes no progress; a customer on its way also when it stands still away from where
// it is headed, even if its agent was never given the way there.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

class Customer;
namespace engine {
class NavMeshAgent;
}
class Order;
class CookedOrder;
class Chef;
class CustomerManager;
class FoodTable;
class OrderManager;
class Waiter;

namespace content {

class RestaurantObserver : public engine::Behaviour<RestaurantObserver> {
public:
    bool checkInvariants = false;
    // An actor walking to a destination that makes no progress for this long counts as stuck.
    float stuckSeconds = 30;

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    // What the checks look at, gathered in one walk over the scene per frame. Customers and agents are the
    // active ones only: a customer that left is deactivated for good, and there are ever more of those.
    struct Snapshot {
        std::vector<Customer*> customers;
        std::vector<engine::NavMeshAgent*> agents;
        std::vector<CustomerManager*> customerManagers;
        std::vector<OrderManager*> orderManagers;
        std::vector<FoodTable*> counters;
        std::vector<Chef*> chefs;
        std::vector<Waiter*> waiters;
    };
    struct Walker {
        engine::Vec3 destination{0};
        float bestDistance = 0;
        float sinceProgress = 0;
        bool reported = false;
    };
    struct StandingCustomer {
        engine::Vec3 spot{0};  // where it was when it last moved
        float stillFor = 0;
        bool watched = false;
        bool reported = false;
    };
    void takeSnapshot();
    void countCustomers();
    void countMoney();
    void check();
    void checkChairs();
    void checkCounter();
    void checkOrders();
    void checkQueue();
    void checkStuck();
    void checkStrandedCustomers();
    void violation(const std::string& what);

    Snapshot now_;
    std::set<const Customer*> seen_;
    std::set<const Customer*> seated_;
    std::set<const Customer*> served_;
    std::int64_t lastMoney_ = -1;
    std::set<std::string> reported_;
    std::map<const engine::NavMeshAgent*, Walker> walkers_;
    std::map<const Customer*, StandingCustomer> headingCustomers_;
    std::map<const Customer*, float> orderMissingFor_;  // seconds a waiting customer's order was nowhere
};

}  // namespace content
