/*
 * Spawns customers on a countdown, keeps them in an ordered line and pairs the head of the line
 * with a random free chair. Each frame after OnStart runs the countdown; a new customer goes to
 * the back slot, and seating takes one chair out of the free list, removes the head and moves the
 * others up. A chair handed back through OnLeaveCustomer returns to the free list and triggers the
 * next seating. Table upgrades arrive as an event that registers chairs at once and moves the line
 * a little later. The line and its count change together, because the count picks the slot for the
 * next arrival.
 */
#include "game/restaurant/CustomerManager.h"
#include "game/services/SoundController.h"

#include <algorithm>
#include <string>

#include "engine/io/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/data/GlobalVariables.h"
#include "game/restaurant/Chair.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/CustomerTable.h"
#include "game/restaurant/RestarauntManager.h"

namespace {

// Compares by address. A null item would match a reference whose object is gone, so callers check
// for null first.
template <class T>
bool contains(const std::vector<engine::Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](const engine::Ref<T>& r) { return r.get() == item; });
}

}  // namespace

void CustomerManager::awake() { AddChairsToList(); }

// Again on the first frame, for tables wired after the component was added; known chairs are skipped.
void CustomerManager::start() { AddChairsToList(); }

void CustomerManager::onEnable() {
    // The handler captures this, so it is registered with this as owner; onDisable uses the same
    // key to take it off again.
    RestarauntManager::onRestUpgraded.add(
        [this](engine::Ref<CustomerTable> table) { RestarauntManager_onRestUpgraded(table); }, this);
}

void CustomerManager::onDisable() { RestarauntManager::onRestUpgraded.removeOwner(this); }

// Lists every Ref field of the class. A new Ref field belongs here too, or a clone would keep
// pointing at the source's object.
void CustomerManager::remapRefs(const engine::CloneMap& map) {
    map.remapAll(tables);
    map.remapAll(customerSitPosList);
    map.remapAll(customerAvailableSitPosList);
    map.remap(customerSpawnPos);
    map.remap(customerQPos);
    map.remap(customerLeavePos);
    map.remap(customerPrefab);
    map.remapAll(customerQueue);
    map.remap(customerInstance);
}

void CustomerManager::update() {
    if (onStartBool) SpawnCustomerCountinousRate();
}

void CustomerManager::OnStart() { onStartBool = true; }

void CustomerManager::SpawnCustomerCountinousRate() {
    GameData* data = GlobalVariables::GameData.get();
    if (!data) {
        engine::Log::once(engine::LogLevel::Warning, "CustomerManager: no game record loaded, no customer spawns");
        return;
    }
    // Each chef bought, each table, and each customer served in the level (up to a most) brings customers
    // sooner; with no table or served step the chefs alone decide.
    const SettingsData& s = data->Settings;
    // The served bonus is capped here and floored at zero below, so it can only shorten the
    // interval. With a base of 10 s, 3 chefs at 1 s, level 4 at 0.5 s and a served step of 2 s,
    // the interval is 10 - 3 - 2 - 2 = 3 s.
    const float servedStep = std::min(s.delayPerServed * static_cast<float>(data->levelServed), s.delayServedMost);
    float interval = s.secIntervalBetweenSpawns - s.delayTimerIncementer * static_cast<float>(data->currChefAmount) -
                     s.delayPerTable * static_cast<float>(data->currResLevel) - std::max(servedStep, 0.0f);
    // Keeps the divisor below positive when upgrades use up the whole base interval.
    if (interval <= 0) interval = 0.1f;
    data->Settings.ingameSpawnInterval = interval;

    if (customerSpawnTimer > 0) {
        // The timer runs from 1 to 0 whatever the interval, so a changed interval also affects a
        // countdown already under way. At 4 s, a 0.02 s frame takes off 0.005, which gives 200
        // frames.
        customerSpawnTimer -= engine::Time::deltaTime() / data->Settings.ingameSpawnInterval;
        return;
    }
    // Restarts even when the line is full, so a skipped spawn waits for another whole countdown.
    customerSpawnTimer = 1;
    if (customerQueueCOunt <= kMaxQueue - 1) SpawnCustomer();
}

engine::Vec3 CustomerManager::QueueSlotPosition(int slot) const {
    const engine::Transform* front = customerQPos.get();
    if (!front) {
        engine::Log::once(engine::LogLevel::Warning, "CustomerManager: customerQPos is not set, the line forms at the origin");
        return engine::Vec3{-static_cast<float>(slot), 0, 0};
    }
    // With the front at (4, 0, 2), slot 3 is at (1, 0, 2).
    return front->position() - static_cast<float>(slot) * engine::math::right();
}

void CustomerManager::SpawnCustomer() {
    if (customerQueueCOunt > kMaxQueue - 1) return;
    Customer* prefab = customerPrefab.get();
    engine::Transform* spawn = customerSpawnPos.get();
    if (!prefab || !spawn) {
        engine::Log::once(engine::LogLevel::Warning,
                          "CustomerManager: customerPrefab or customerSpawnPos is not set, no customer spawns");
        return;
    }
    engine::Vec3 pos = spawn->position();
    if (!firstSpawn) {
        // The very first customer starts off to the side so the opening line does not start in a heap.
        pos += 6.0f * engine::math::right();
        firstSpawn = true;
    }
    engine::SceneObject& obj =
        engine::World::current().instantiate(prefab->sceneObject(), pos, engine::math::identity(), spawn);
    Customer* customer = obj.getComponent<Customer>();
    if (!customer) {
        engine::Log::once(engine::LogLevel::Error, "CustomerManager: customerPrefab clone carries no Customer");
        return;
    }
    customerInstance = customer;
    SoundController::Play(*this, "door");
    // The count is read before the customer is added, so it equals the index the newcomer is about
    // to get: with 3 in line, slot 3.
    customer->MoveToQuePos(QueueSlotPosition(customerQueueCOunt));
    customerQueue.emplace_back(customer);
    customerQueueCOunt = static_cast<int>(customerQueue.size());
    customer->customerManager = this;
}

engine::Ref<Chair> CustomerManager::GetAvailableChair() {
    // Drops chairs that no longer exist, so the pick cannot land on one.
    std::erase_if(customerAvailableSitPosList, [](const engine::Ref<Chair>& c) { return !c; });
    if (customerAvailableSitPosList.empty()) return {};
    const int count = static_cast<int>(customerAvailableSitPosList.size());
    const int pick = engine::Random::Range(0, count);
    // Copied before the erase, which removes the list's own entry.
    engine::Ref<Chair> chair = customerAvailableSitPosList[static_cast<std::size_t>(pick)];
    customerAvailableSitPosList.erase(customerAvailableSitPosList.begin() + pick);
    return chair;
}

// Removes customers that were destroyed while in line and brings the count back in step. Callers
// that dereference queue entries run it first.
void CustomerManager::PruneQueue() {
    std::erase_if(customerQueue, [](const engine::Ref<Customer>& c) { return !c; });
    customerQueueCOunt = static_cast<int>(customerQueue.size());
}

void CustomerManager::NextCustomerMoveToChair() {
    PruneQueue();
    // Checked before a chair is taken; otherwise the chair would leave the free list with nobody
    // to hold it.
    if (customerQueue.empty()) return;
    engine::Ref<Chair> chair = GetAvailableChair();
    if (!chair) return;
    // A copy, because MoveQueAhead erases this entry from the line.
    engine::Ref<Customer> head = customerQueue.front();
    head->GoSit(chair);
    MoveQueAhead(head);
}

void CustomerManager::MoveQueAhead(engine::Ref<Customer> leftCustomer) {
    Customer* left = leftCustomer.get();
    auto it = std::find_if(customerQueue.begin(), customerQueue.end(),
                           [left](const engine::Ref<Customer>& c) { return c.get() == left; });
    // A customer that is not in the line (already seated or gone) changes nothing: the count must stay
    // equal to the line's length.
    if (!left || it == customerQueue.end()) {
        PruneQueue();
        return;
    }
    customerQueue.erase(it);
    PruneQueue();
    // The spawn point is the parent only while the customer waits in line.
    left->transform().setParent(nullptr, true);
    // Each remaining customer is sent to the slot of its new index, so the one at index 2 moves to
    // slot 1.
    for (std::size_t i = 0; i < customerQueue.size(); ++i)
        customerQueue[i]->MoveToQuePos(QueueSlotPosition(static_cast<int>(i)));
}

void CustomerManager::OnLeaveCustomer(engine::Ref<Chair> chair) {
    if (Chair* c = chair.get()) {
        // A chair listed twice could be given to two customers at once.
        if (contains(customerAvailableSitPosList, static_cast<const Chair*>(c))) {
            engine::Log::warning("CustomerManager: chair " + c->name() + " handed back while already free; kept once");
        } else {
            customerAvailableSitPosList.emplace_back(c);
        }
    }
    // Runs even without a returned chair, since another one may be free.
    NextCustomerMoveToChair();
}

void CustomerManager::AddTablesAndChairs(engine::Ref<CustomerTable> table) {
    CustomerTable* t = table.get();
    if (!t) {
        engine::Log::warning("CustomerManager: asked to register a missing table; ignored");
        return;
    }
    if (contains(tables, static_cast<const CustomerTable*>(t))) return;
    tables.emplace_back(t);
    // Walks all tables again, which is harmless because registered chairs are skipped.
    AddChairsToList();
}

void CustomerManager::AddChairsToList() {
    for (const engine::Ref<CustomerTable>& table : tables) {
        const CustomerTable* t = table.get();
        if (!t) continue;
        if (t->chairs.empty())
            engine::Log::once(engine::LogLevel::Warning, "CustomerManager: table " + t->name() + " has no chairs");
        for (const engine::Ref<Chair>& chair : t->chairs) {
            const Chair* c = chair.get();
            if (!c) {
                engine::Log::once(engine::LogLevel::Warning,
                                  "CustomerManager: table " + t->name() + " lists a missing chair; skipped");
                continue;
            }
            // Tested against every chair ever registered, not the free list: an occupied chair is
            // missing from the free list and would otherwise be offered again while in use.
            if (contains(customerSitPosList, c)) continue;
            customerSitPosList.push_back(chair);
            customerAvailableSitPosList.push_back(chair);
        }
    }
}

void CustomerManager::RestarauntManager_onRestUpgraded(engine::Ref<CustomerTable> table) {
    // Looked up by the name registered in describe, so renaming the method means changing both.
    // The chairs are registered below, before the delayed call runs.
    invoke("delay", 0.2f);
    AddTablesAndChairs(table);
}

void CustomerManager::delay() {
    // The loop below dereferences each entry without a check.
    PruneQueue();
    if (!customerQPos) return;
    const engine::Vec3 front = customerQPos->position();
    for (const engine::Ref<Customer>& c : customerQueue) c->MoveToQuePos(front);
    // A head already standing on the front spot touches it no more, so nobody arriving there would seat
    // it: do it here.
    if (!customerQueue.empty() && customerQueue.front()->IsOnFrontSpot()) NextCustomerMoveToChair();
}
