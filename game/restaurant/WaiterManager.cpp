/*
 * Creates waiters and matches idle ones with dishes on the counter. Work reaches a waiter in two
 * ways: a dish being set down makes the manager look for an idle waiter, and an idle waiter's own
 * polling asks the manager. Both end in AskForNextDelivery(), which takes the dish off the
 * counter's list before the waiter sets out, so a dish has one carrier at most.
 */
#include "game/restaurant/WaiterManager.h"

#include <algorithm>
#include <string>

#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/data/GlobalVariables.h"
#include "game/restaurant/CookedOrder.h"
#include "game/restaurant/FoodTable.h"
#include "game/restaurant/Waiter.h"

void WaiterManager::onEnable() {
    FoodTable::FoodSetOnChefTableEvent.add(
        [this](std::shared_ptr<CookedOrder> cookedOrder) { FoodTable_FoodSetOnChefTableEvent(std::move(cookedOrder)); },
        this);
}

void WaiterManager::onDisable() { FoodTable::FoodSetOnChefTableEvent.removeOwner(this); }

void WaiterManager::remapRefs(const engine::CloneMap& map) {
    map.remapAll(waiterList);
    map.remap(waiterPrefab);
    map.remap(waiterSpawnPos);
    map.remap(foodTable);
}

void WaiterManager::start() {
    int count = 0;
    if (const auto& data = GlobalVariables::GameData) {
        count = data->waiterCount;
        if (count < 0 || count > kMaxWaiterCount) {
            const int clamped = std::clamp(count, 0, kMaxWaiterCount);
            engine::Log::warning("WaiterManager: waiterCount " + std::to_string(count) + " is outside 0.." +
                                 std::to_string(kMaxWaiterCount) + "; using " + std::to_string(clamped));
            count = clamped;
        }
    } else {
        engine::Log::error("WaiterManager: no game record; starting with one waiter");
    }
    // The bound is inclusive: a count of 2 creates three waiters, and a missing record or a count
    // clamped to 0 still gives one.
    for (int i = 0; i <= count; ++i) BuyWaiter();
}

Waiter* WaiterManager::BuyWaiter() {
    Waiter* prefab = waiterPrefab.get();
    if (!prefab) {
        engine::Log::error("WaiterManager: no waiter template; no waiter created");
        return nullptr;
    }
    engine::Vec3 at{0.0f};
    if (waiterSpawnPos) {
        at = waiterSpawnPos->position();
    } else {
        engine::Log::once(engine::LogLevel::Warning, "WaiterManager: no waiterSpawnPos; waiters appear at the origin");
    }
    engine::SceneObject& object =
        engine::World::current().instantiate(prefab->sceneObject(), at, engine::Quat{1, 0, 0, 0});
    // The template may be kept switched off in the scene, but its copy has to be active to work.
    if (!object.activeSelf()) object.setActive(true);
    Waiter* waiter = object.getComponent<Waiter>();
    if (!waiter) return nullptr;  // a template always carries its Waiter; guards a broken clone
    // Owner and counter are set before the request for work below, because an errand can begin
    // right there and needs both.
    waiter->waiterManager_ = this;
    waiter->foodTable = foodTable;
    waiterList.emplace_back(waiter);
    AskForNextDelivery(*waiter, nullptr);
    return waiter;
}

void WaiterManager::AssignDeliveryToWaiter(std::shared_ptr<CookedOrder> alreadyCooked) {
    for (const auto& ref : waiterList) {
        Waiter* waiter = ref.get();
        if (!waiter || waiter->currentWaiterState != Waiter::WaiterState::Waiting) continue;
        // Only the first idle waiter is asked. If none is idle the dish stays on the counter until
        // a waiter polls for it.
        AskForNextDelivery(*waiter, std::move(alreadyCooked));
        return;
    }
}

void WaiterManager::AskForNextDelivery(Waiter& waiter, std::shared_ptr<CookedOrder> alreadyCooked) {
    FoodTable* table = foodTable.get();
    if (!table) {
        engine::Log::once(engine::LogLevel::Error, "WaiterManager: no counter; waiters get no work");
        return;
    }
    // A waiter on an errand keeps it: handing it a second dish, or sending it idle, would strand the
    // dish it already claimed.
    if (waiter.currentWaiterState != Waiter::WaiterState::Waiting) return;
    if (table->cookedOrderList.empty()) return;

    std::shared_ptr<CookedOrder> dish;
    // A dish that has lost its customer or was already claimed is not forced on the waiter; the
    // counter's own choice is used instead.
    if (alreadyCooked && alreadyCooked->customer) {
        // Claimed only while it still lies unclaimed on the counter, so two waiters never share a dish.
        auto& list = table->cookedOrderList;
        if (auto it = std::find(list.begin(), list.end(), alreadyCooked); it != list.end()) {
            list.erase(it);
            dish = std::move(alreadyCooked);
        }
    }
    if (!dish) dish = table->TakeFromTable();
    if (!dish) return;
    // Moves the waiter out of Waiting, so the next search for an idle one skips it.
    waiter.GoGetCookedFood(std::move(dish));
}

void WaiterManager::FoodTable_FoodSetOnChefTableEvent(std::shared_ptr<CookedOrder> /*cookedOrder*/) {
    // Passes no particular dish, so the waiter gets the counter's next one, which need not be the
    // dish just set down.
    AssignDeliveryToWaiter(nullptr);
}
