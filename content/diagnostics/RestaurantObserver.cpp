#include "content/diagnostics/RestaurantObserver.h"

#include <algorithm>
#include <cstdio>

#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/economy/MoneyManager.h"
#include "game/restaurant/Chair.h"
#include "game/restaurant/Chef.h"
#include "game/restaurant/CookedOrder.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/FoodTable.h"
#include "game/restaurant/Order.h"
#include "game/restaurant/OrderManager.h"
#include "game/restaurant/Waiter.h"

namespace content {

namespace {

engine::Stats& stats() { return engine::World::current().stats(); }

// An order may be between two holders for a moment (a chef hands it to the counter within one call, a
// merge hands it over by tween); only an order missing for this long counts as lost.
constexpr float kLostGrace = 1.0f;
// Progress is getting this much closer (or, for a customer, moving this far); a customer this near its
// target is there.
constexpr float kProgress = 0.05f;
constexpr float kThere = 0.5f;

// Height is left out, so a difference in y alone is no distance: from (0, 0, 0) to (3, 2, 4) gives
// 5.
float horizontalDistance(const engine::Vec3& a, const engine::Vec3& b) {
    return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

void RestaurantObserver::onEnable() {
    // Customers lost: those who left angry and those who gave up in the line for want of a chair.
    Customer::CustomerAngryLeaveEvent.add(
        [](const std::shared_ptr<Order>&) {
            stats().add("customersAngry");
            stats().add("customersLost");
        },
        this);
    Customer::QueueLeaveEvent.add(
        [](Customer&) {
            stats().add("customersLeftQueue");
            stats().add("customersLost");
        },
        this);
    FoodTable::FoodSetOnChefTableEvent.add([](const std::shared_ptr<CookedOrder>&) { stats().add("ordersCooked"); }, this);
    for (const char* c : {"customersSpawned", "customersSeated", "customersServed", "customersAngry",
                          "customersLeftQueue", "customersLost", "ordersCooked", "dishesDelivered", "moneyEarned",
                          "invariantViolations", "liveObjectsMost"})
        stats().add(c, 0);
}

void RestaurantObserver::onDisable() {
    Customer::CustomerAngryLeaveEvent.removeOwner(this);
    Customer::QueueLeaveEvent.removeOwner(this);
    FoodTable::FoodSetOnChefTableEvent.removeOwner(this);
}

void RestaurantObserver::lateUpdate() {
    // The most scene objects alive at once: a long session must hold no more than the restaurant does.
    engine::World& world = engine::World::current();
    const auto objects = static_cast<std::int64_t>(world.liveObjectCount());
    if (objects > world.stats().get("liveObjectsMost")) world.stats().set("liveObjectsMost", objects);
    // The order matters: countCustomers and the checks reach entries through watched(i), which
    // takeSnapshot has to set up first, and checkStall reads the served count that countCustomers
    // has just raised.
    takeSnapshot();
    countCustomers();
    countMoney();
    if (checkInvariants) check();
}

void RestaurantObserver::takeSnapshot() {
    // Cleared, not rebuilt: the lists keep their room from frame to frame.
    now_.customers.clear();
    now_.agents.clear();
    now_.customerManagers.clear();
    now_.orderManagers.clear();
    now_.counters.clear();
    now_.chefs.clear();
    now_.waiters.clear();
    engine::World& world = engine::World::current();
    world.forEachActive<Customer>([this](Customer& c) { now_.customers.push_back(&c); });
    // The counters need customers alone, so a run without checks skips gathering the other lists
    // and they stay empty.
    if (checkInvariants) {
        world.forEachActive<engine::NavMeshAgent>([this](engine::NavMeshAgent& a) { now_.agents.push_back(&a); });
        world.forEachActive<CustomerManager>([this](CustomerManager& m) { now_.customerManagers.push_back(&m); });
        world.forEachActive<OrderManager>([this](OrderManager& m) { now_.orderManagers.push_back(&m); });
        world.forEachActive<FoodTable>([this](FoodTable& t) { now_.counters.push_back(&t); });
        world.forEachActive<Chef>([this](Chef& c) { now_.chefs.push_back(&c); });
        world.forEachActive<Waiter>([this](Waiter& w) { now_.waiters.push_back(&w); });
    }
    forgetGone();
}

void RestaurantObserver::forgetGone() {
    matchWatched();
    // An entry whose agent is gone must go before checkStuck runs, or a new agent at the same
    // address would inherit the old one's destination and waiting time.
    std::erase_if(walkers_, [](const auto& entry) { return !entry.second.agent; });
}

void RestaurantObserver::matchWatched() {
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    const std::size_t n = now_.customers.size();
    // Most frames: this frame's customers are last frame's, in the same order, at the front of the list.
    // The search below would pair each with the entry in its own place; only the gone ones after them go.
    bool inPlace = watched_.size() >= n;
    for (std::size_t i = 0; inPlace && i < n; ++i) {
        const Customer* c = now_.customers[i];
        inPlace = watched_[i].customer.rawUnchecked() == c && watched_[i].customer.get() == c;
    }
    if (inPlace) {
        watchedAt_.resize(n);
        for (std::size_t i = 0; i < n; ++i) watchedAt_[i] = i;
        const auto n0 = watched_.begin() + static_cast<std::ptrdiff_t>(n);
        watched_.erase(std::remove_if(n0, watched_.end(), [](const Watched& w) { return !w.customer; }), watched_.end());
        return;
    }
    matched_.assign(n, kNone);
    taken_.assign(watched_.size(), 0);
    auto find = [this](const Customer* c, std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k)
            // The address first: reaching the Ref's token is a cache miss per entry.
            if (!taken_[k] && watched_[k].customer.rawUnchecked() == c && watched_[k].customer.get() == c) return k;
        return kNone;
    };
    std::size_t cursor = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Customer* c = now_.customers[i];
        std::size_t k = find(c, cursor, watched_.size());
        if (k == kNone) k = find(c, 0, cursor);
        if (k == kNone) continue;  // new
        matched_[i] = k;
        taken_[k] = 1;
        cursor = k + 1;
    }
    // This frame's customers first, in their order, then those still there but inactive.
    nextWatched_.clear();
    watchedAt_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        watchedAt_[i] = nextWatched_.size();
        if (matched_[i] != kNone) {
            nextWatched_.push_back(std::move(watched_[matched_[i]]));
        } else {
            Watched fresh;
            fresh.customer = now_.customers[i];
            nextWatched_.push_back(std::move(fresh));
            stats().add("customersSpawned");
        }
    }
    for (std::size_t k = 0; k < watched_.size(); ++k)
        if (!taken_[k] && watched_[k].customer) nextWatched_.push_back(std::move(watched_[k]));
    watched_.swap(nextWatched_);
}

// The states are polled and last for many frames, so the seated and served flags of each entry
// make a customer count once for each.
void RestaurantObserver::countCustomers() {
    for (std::size_t i = 0; i < now_.customers.size(); ++i) {
        Customer* c = now_.customers[i];
        Watched& w = watched(i);
        if (c->assignedChair && !w.seated) {
            w.seated = true;
            stats().add("customersSeated");
        }
        // One served customer also stands for one delivered dish, so the two counters rise
        // together here.
        if (c->currentCustomerState == Customer::CustomerState::EatLeave && !w.served) {
            w.served = true;
            stats().add("customersServed");
            stats().add("dishesDelivered");
        }
    }
}

void RestaurantObserver::countMoney() {
    MoneyManager* money = MoneyManager::instance.get();
    if (!money) return;
    const std::int64_t now = money->moneyAmount;
    // Only rises count, and the first reading, while lastMoney_ is still -1, just sets the
    // starting point. Balances of 100, 150, 120 and 130 add 50, nothing and 10, so 60 earned. What
    // is compared is the net change between two frames.
    if (lastMoney_ >= 0 && now > lastMoney_) stats().add("moneyEarned", now - lastMoney_);
    lastMoney_ = now;
}

// Each call raises the counter, but a text is logged only the first time this observer sees it. A
// fault that lasts 100 frames and is reported in each of them adds 100 to the count and one line
// to the log.
void RestaurantObserver::violation(const std::string& what) {
    stats().add("invariantViolations");
    if (reported_.insert(what).second) engine::Log::error("Invariant broken: " + what);
}

void RestaurantObserver::check() {
    checkChairs();
    checkCounter();
    checkOrders();
    checkQueue();
    checkStuck();
    checkStrandedCustomers();
    checkStall();
}

void RestaurantObserver::checkStall() {
    // Both numbers only grow through the counting above, so any change in the sum means a dish was
    // cooked or a customer served. lastProgress_ starts at -1, which the sum does not equal at
    // first, so the first call starts the clock cleanly.
    const std::int64_t progress = stats().get("ordersCooked") + stats().get("customersServed");
    const bool waiting = std::any_of(now_.customers.begin(), now_.customers.end(), [](const Customer* c) {
        return c->assignedChair && c->orderPlaced && !c->IsLeaving() &&
               c->currentCustomerState != Customer::CustomerState::EatLeave;
    });
    // Having nobody waiting also restarts the clock, so quiet spells do not add up to a stall.
    if (progress != lastProgress_ || !waiting) {
        lastProgress_ = progress;
        stalledFor_ = 0;
        stallCounted_ = false;
        return;
    }
    stalledFor_ += engine::Time::deltaTime();
    // Counted once per stall: it lasts until something is cooked or served again.
    if (stalledFor_ >= stallSeconds && !stallCounted_) {
        stallCounted_ = true;
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.0f", static_cast<double>(stallSeconds));
        violation(std::string("stall: customers seated and waiting, nothing cooked or served for ") + seconds + " s");
    }
}

void RestaurantObserver::checkChairs() {
    std::map<const Chair*, int> held;
    // A customer that has released its chair may still point to it; counting it would make the
    // chair look held after it became free for the next one.
    for (Customer* c : now_.customers)
        if (Chair* chair = c->assignedChair.get(); chair && !c->chairReleased()) ++held[chair];
    for (CustomerManager* m : now_.customerManagers) {
        std::map<const Chair*, int> free;
        for (const auto& ch : m->customerAvailableSitPosList)
            if (ch) ++free[ch.get()];
        for (const auto& [chair, n] : free) {
            if (n > 1) violation("chair " + chair->sceneObject().name() + " is free twice");
            // A chair belongs either to the free list or to a customer. One in both could be given
            // away while somebody still has it.
            if (held.count(chair)) violation("chair " + chair->sceneObject().name() + " is free and held");
        }
    }
    for (const auto& [chair, n] : held)
        if (n > 1) violation("chair " + chair->sceneObject().name() + " is held by " + std::to_string(n) + " customers");
}

void RestaurantObserver::checkCounter() {
    for (FoodTable* table : now_.counters) {
        std::map<const engine::Transform*, int> dishes;
        for (const auto& co : table->cookedOrderList)
            if (co && co->posAtTable) ++dishes[co->posAtTable.get()];
        // A dish assigned to a waiter keeps its counter position until the pick-up starts, so it
        // is counted here as well. A dish both in the table's list and with such a waiter would
        // count as two on one position.
        for (Waiter* w : now_.waiters)
            if (w->cookedOrder && w->cookedOrder->posAtTable && !w->pickUpStarted()) ++dishes[w->cookedOrder->posAtTable.get()];
        for (const auto& [pos, n] : dishes) {
            if (n > 1) violation("counter position " + pos->sceneObject().name() + " holds " + std::to_string(n) + " dishes");
            if (table->IsPosAvailable(pos)) violation("counter position " + pos->sceneObject().name() + " is free under a dish");
        }
        std::map<const engine::Transform*, int> free;
        // Each extra copy is reported: a position listed three times adds two violations, with one
        // log line between them.
        for (const auto& p : table->foodAvailablePosList)
            if (p && ++free[p.get()] > 1) violation("counter position " + p->sceneObject().name() + " is free twice");
    }
}

void RestaurantObserver::checkOrders() {
    // Every customer waiting for a dish must find its order somewhere: queued, cooking or carried by a
    // chef, on the counter, or carried by a waiter.
    std::set<const Customer*> covered;
    for (OrderManager* m : now_.orderManagers)
        for (const auto& o : m->orderList)
            if (o && o->customer) covered.insert(o->customer.get());
    for (Chef* chef : now_.chefs)
        if (chef->orderToCook && chef->orderToCook->customer) covered.insert(chef->orderToCook->customer.get());
    for (FoodTable* t : now_.counters)
        for (const auto& co : t->cookedOrderList)
            if (co && co->customer) covered.insert(co->customer.get());
    for (Waiter* w : now_.waiters)
        if (w->cookedOrder && w->cookedOrder->customer) covered.insert(w->cookedOrder->customer.get());

    const float dt = engine::Time::deltaTime();
    for (std::size_t i = 0; i < now_.customers.size(); ++i) {
        Customer* c = now_.customers[i];
        const bool waiting = c->sceneObject().activeInHierarchy() && c->orderPlaced && !c->IsLeaving() &&
                             c->currentCustomerState == Customer::CustomerState::AngryLeave;
        // A reference, so the time carries over to the next frame in the customer's entry. It
        // returns to 0 as soon as the order is found, so separate short gaps are not summed.
        float& missing = watched(i).orderMissingFor;
        if (!waiting || covered.count(c)) {
            missing = 0;
            continue;
        }
        missing += dt;
        // The limit must be passed, not just reached: at 0.25 s a frame, four frames give 1.0 and
        // are tolerated, the fifth gives 1.25 and is reported. From then on it is counted each
        // frame while the order stays missing.
        if (missing > kLostGrace) violation("the order of " + c->sceneObject().name() + " is lost");
    }
}

void RestaurantObserver::checkQueue() {
    // The count is kept apart from the queue it describes, so a change to one without the other
    // shows up here.
    for (CustomerManager* m : now_.customerManagers)
        if (m->customerQueueCOunt != static_cast<int>(m->customerQueue.size()))
            violation("queue count " + std::to_string(m->customerQueueCOunt) + " differs from the queue of " +
                      std::to_string(m->customerQueue.size()));
}

void RestaurantObserver::checkStuck() {
    const float dt = engine::Time::deltaTime();
    for (engine::NavMeshAgent* a : now_.agents) {
        Walker& w = walkers_[a];
        w.agent = a;
        const bool walking = a->isActiveAndEnabled() && !a->isStopped && a->hasPath() && !a->hasArrived();
        // An agent that is stopped, has arrived or has no path is not expected to move. Its entry
        // is wiped, which also lets a later walk be reported anew.
        if (!walking) {
            w = Walker{};
            w.agent = a;
            continue;
        }
        const float remaining = a->remainingDistance();
        // The best distance moves only on real progress, so small gains add up: from a best of
        // 4.00, 3.97 is not enough but 3.94 is. A new destination restarts the measurement, since
        // its distance cannot be compared with the old one.
        if (a->destination() != w.destination || remaining < w.bestDistance - kProgress) {
            w.destination = a->destination();
            w.bestDistance = remaining;
            w.sinceProgress = 0;
            continue;
        }
        w.sinceProgress += dt;
        // The reported flag outlives progress and a change of destination; it is cleared only when
        // the agent is seen not walking, so one unbroken walk counts at most once.
        if (w.sinceProgress > stuckSeconds && !w.reported) {
            w.reported = true;
            const engine::Vec3 p = a->transform().position();
            const engine::Vec3 d = a->destination();
            char where[160];
            std::snprintf(where, sizeof where, " is stuck at (%.2f, %.2f) on its way to (%.2f, %.2f), %.2f left",
                          p.x, p.z, d.x, d.z, remaining);
            violation(a->sceneObject().name() + where);
        }
    }
}

// A customer on its way (to the line, to its chair or out) that stands still away from where it is headed.
// An agent that walks without progress shows in checkStuck; one that never got a path (or was switched off)
// would go unseen there. Standing still counts even while the target changes (the line moving up).
void RestaurantObserver::checkStrandedCustomers() {
    const float dt = engine::Time::deltaTime();
    for (std::size_t i = 0; i < now_.customers.size(); ++i) {
        Customer* c = now_.customers[i];
        StandingCustomer& s = watched(i).standing;
        // A customer that has ordered and is not leaving is meant to stay where it is, so it is
        // exempt.
        const bool onItsWay = c->sceneObject().activeInHierarchy() &&
                              (!c->orderPlaced || c->currentCustomerState == Customer::CustomerState::Leaving);
        const engine::Vec3 p = c->transform().position();
        const float away = horizontalDistance(p, c->targetPos);
        if (!onItsWay || away <= kThere) {
            s = StandingCustomer{};
            continue;
        }
        // The spot stays fixed until the customer is more than 0.05 away from it, so slow movement
        // still counts: at 0.03 a frame in a straight line, the second frame is 0.06 away and
        // restarts the time. Moving also clears the reported flag, so standing still again later
        // is a new violation.
        if (!s.watched || horizontalDistance(p, s.spot) > kProgress) {
            s = StandingCustomer{p, 0, true, false};
            continue;
        }
        s.stillFor += dt;
        if (s.stillFor > stuckSeconds && !s.reported) {
            s.reported = true;
            char where[160];
            std::snprintf(where, sizeof where,
                          " stands still at (%.2f, %.2f), %.2f from where it is headed (%.2f, %.2f)", p.x, p.z, away,
                          c->targetPos.x, c->targetPos.z);
            violation("customer " + c->sceneObject().name() + where);
        }
    }
}

}  // namespace content
