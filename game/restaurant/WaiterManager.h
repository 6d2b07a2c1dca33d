#pragma once
// Keeps the waiters: creates them when the scene starts (one more than the record's waiterCount) and when
// the dining room grows past fixed table counts, and sends the first idle waiter whenever a dish is set
// down on the counter.
#include <memory>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class CookedOrder;
class FoodTable;
class Waiter;

class WaiterManager : public engine::Behaviour<WaiterManager> {
public:
    // The record's waiterCount is trusted up to this; the restaurant never writes more than 2.
    static constexpr int kMaxWaiterCount = 2;

    // The waiters, in creation order.
    std::vector<engine::Ref<Waiter>> waiterList;
    // The waiter template object.
    engine::Ref<Waiter> waiterPrefab;
    // Where waiters appear, and the centre of the idle area.
    engine::Ref<engine::Transform> waiterSpawnPos;
    // The counter.
    engine::Ref<FoodTable> foodTable;

    void onEnable() override;
    void onDisable() override;
    // Creates the start-up waiters from the record.
    void start() override;
    void remapRefs(const engine::CloneMap& map) override;

    // Creates a waiter at the spawn point and lets it ask for work. Returns it (none without a template).
    Waiter* BuyWaiter();
    // Sends the first idle waiter, in creation order.
    void AssignDeliveryToWaiter(std::shared_ptr<CookedOrder> alreadyCooked);
    // Gives the waiter a dish (`alreadyCooked` if given and still unclaimed, else the counter's next one)
    // or lets it idle. A waiter that is still on an errand gets nothing.
    void AskForNextDelivery(Waiter& waiter, std::shared_ptr<CookedOrder> alreadyCooked);

    void FoodTable_FoodSetOnChefTableEvent(std::shared_ptr<CookedOrder> cookedOrder);
};
