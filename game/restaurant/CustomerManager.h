#pragma once
// Brings customers into the restaurant at a rate that grows with the chefs bought, lines them up in front of
// the door and sends the head of the line to a free chair whenever one is free. Owns the chair lists: a
// chair is either in the free list or held by exactly one customer, from GetAvailableChair until that
// customer's OnLeaveCustomer.
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

class Chair;
class Customer;
class CustomerTable;

class CustomerManager : public engine::Behaviour<CustomerManager> {
public:
    // The line holds at most this many customers (slots 0 to 9).
    static constexpr int kMaxQueue = 10;

    // Tables whose chairs can be used: authored start content, grown by restaurant upgrades.
    std::vector<engine::Ref<CustomerTable>> tables;
    // Every chair ever registered (only to avoid registering one twice).
    std::vector<engine::Ref<Chair>> customerSitPosList;
    // Free chairs.
    std::vector<engine::Ref<Chair>> customerAvailableSitPosList;
    // Where new customers appear; also their parent while they wait in line.
    engine::Ref<engine::Transform> customerSpawnPos;
    // The front spot of the line (slot 0); slot k lies k units towards -x from it.
    engine::Ref<engine::Transform> customerQPos;
    // Where leaving customers walk to.
    engine::Ref<engine::Transform> customerLeavePos;
    // Template cloned for every new customer.
    engine::Ref<Customer> customerPrefab;
    // Customers waiting for a chair, head first.
    std::vector<engine::Ref<Customer>> customerQueue;
    // The customer spawned last.
    engine::Ref<Customer> customerInstance;
    // Kept equal to the length of customerQueue.
    int customerQueueCOunt = 0;
    // Spawning runs while true; false until OnStart.
    bool onStartBool = false;
    // Normalised countdown to the next spawn (1 down to 0); 0 spawns on the first running frame.
    float customerSpawnTimer = 0;
    // False until the first customer of this scene has been spawned.
    bool firstSpawn = false;

    static void describe(engine::TypeBuilder<CustomerManager>& t) { t.method("delay", &CustomerManager::delay); }

    // Registers the chairs of the authored tables (and, on the first frame, of tables wired late).
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void remapRefs(const engine::CloneMap& map) override;

    // Starts spawning; bound to the start of play by the scene.
    void OnStart();
    // Spawns one customer at the back of the line (nothing when the line is full).
    void SpawnCustomer();
    // Takes a random free chair out of the free list, or none.
    engine::Ref<Chair> GetAvailableChair();
    // Seats the head of the line if a chair is free.
    void NextCustomerMoveToChair();
    // Takes a customer out of the line and moves the others up.
    void MoveQueAhead(engine::Ref<Customer> leftCustomer);
    // A seated customer stood up; its chair (may be none) is free again and goes to the head of the line.
    void OnLeaveCustomer(engine::Ref<Chair> chair);
    // Registers a table and its chairs; a table or chair already known is not added again.
    void AddTablesAndChairs(engine::Ref<CustomerTable> table);

    // A new table was opened: its chairs are registered at once, and 0.2 s later the line walks forward.
    void RestarauntManager_onRestUpgraded(engine::Ref<CustomerTable> table);
    // Sends every queued customer to the front spot itself, so the head finds the new chairs.
    void delay();

    // World position of line slot `slot`.
    engine::Vec3 QueueSlotPosition(int slot) const;

private:
    void SpawnCustomerCountinousRate();
    void AddChairsToList();
    void PruneQueue();
};
