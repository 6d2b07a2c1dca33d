#pragma once
// Watches a running restaurant and keeps the run's counters in the world's stats (they appear in the
// headless dump): customers spawned, seated, served and angry, orders cooked, dishes delivered and money
// earned. With invariant checking on it also checks, every frame, what must always hold in a restaurant:
// no chair held twice, no counter position held twice, no order lost, no actor stuck, the queue count
// equal to the queue, no stall (customers waiting while nothing is cooked or served for a minute); every
// violation is logged once and counted in "invariantViolations". An actor is
// stuck when its walk makes no progress; a customer on its way also when it stands still away from where
// it is headed, even if its agent was never given the way there.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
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
    // Customers seated and waiting while nothing is cooked or served for this long (game seconds) is a
    // stall: the restaurant takes orders it cannot fill.
    float stallSeconds = 60;

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    // What the checks look at, gathered each frame from the world's lists of active components (never a
    // walk over the scene, which would grow with it).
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
        engine::Ref<engine::NavMeshAgent> agent;  // whose entry this is: a later agent may reuse the address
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
    // What is known of one customer. Customers that left are destroyed, and a new one may take the same
    // address, so an entry only counts as its customer's while its Ref still reaches it, and goes once the
    // customer has.
    struct Watched {
        engine::Ref<Customer> customer;
        bool seated = false;
        bool served = false;
        StandingCustomer standing;
        float orderMissingFor = 0;  // seconds a waiting customer's order was nowhere
    };
    // The entry of the snapshot's i-th customer.
    Watched& watched(std::size_t i) { return watched_[watchedAt_[i]]; }
    // Pairs this frame's customers with their entries (new ones get one) and drops the entries of
    // customers that are gone.
    void matchWatched();
    void forgetGone();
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
    void checkStall();
    void violation(const std::string& what);

    Snapshot now_;
    std::int64_t lastMoney_ = -1;
    std::int64_t lastProgress_ = -1;  // dishes cooked plus customers served, as last seen
    float stalledFor_ = 0;
    bool stallCounted_ = false;
    std::set<std::string> reported_;
    std::map<const engine::NavMeshAgent*, Walker> walkers_;
    // In the order the customers woke up, like the snapshot, so matching is a walk side by side; an entry
    // out of step (a customer back after a while inactive) is found by a search instead.
    std::vector<Watched> watched_;
    std::vector<Watched> nextWatched_;
    std::vector<std::size_t> watchedAt_;  // per snapshot customer: its entry in watched_
    std::vector<std::size_t> matched_;    // per snapshot customer: its entry in the previous list, or none
    std::vector<char> taken_;
};

}  // namespace content
