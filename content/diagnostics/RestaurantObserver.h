#pragma once
// Watches a running restaurant and keeps the run's counters in the world's stats (they appear in the
// headless dump): customers spawned, seated, served and angry, orders cooked, dishes delivered and money
// earned. With invariant checking on it also checks, every frame, what must always hold in a restaurant:
// no chair held twice, no counter position held twice, no order lost, no actor stuck, the queue count
// equal to the queue; every violation is logged once and counted in "invariantViolations".
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

class Customer;
namespace engine {
class NavMeshAgent;
}
class Order;
class CookedOrder;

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
    struct Walker {
        engine::Vec3 destination{0};
        float bestDistance = 0;
        float sinceProgress = 0;
        bool reported = false;
    };
    void countCustomers();
    void countMoney();
    void check();
    void checkChairs();
    void checkCounter();
    void checkOrders();
    void checkQueue();
    void checkStuck();
    void violation(const std::string& what);

    std::set<const Customer*> seen_;
    std::set<const Customer*> seated_;
    std::set<const Customer*> served_;
    std::int64_t lastMoney_ = -1;
    std::set<std::string> reported_;
    std::map<const engine::NavMeshAgent*, Walker> walkers_;
    std::map<const Customer*, float> orderMissingFor_;  // seconds a waiting customer's order was nowhere
};

}  // namespace content
