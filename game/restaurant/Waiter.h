#pragma once
// A waiter: fetches a dish the waiter manager gave it from the counter, carries it to the chair of the
// dish's customer and hands it over, then strolls back near the waiters' spawn point and, while idle, asks
// the counter for work every 0.2 s. Every waiter walks faster as the dining room is upgraded.
//
// A waiter recognises its counter spot and the customer's chair by trigger contact. Each errand (one dish
// from the counter to the chair) gets its own number, so a late re-path or a repeated contact can never act
// on a dish the waiter no longer carries, and neither the pick-up nor the hand-over of one dish can start
// twice.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace engine {
class Animator;
class Collider;
class NavMeshAgent;
}  // namespace engine

class CookedOrder;
class FoodTable;
class Stove;
class WaiterManager;

class Waiter : public engine::Behaviour<Waiter> {
public:
    enum class WaiterState {
        GettingCookedFood = 0,  // walking to a dish on the counter, or picking it up
        Delivering = 1,         // carrying the dish to the customer's chair, or setting it down
        Waiting = 2,            // idle
    };

    // Horizontal squared distance accepted as "the same spot" when a touched trigger is compared with the
    // target (about 1e-3 units), so float rounding after tweens can never strand a waiter.
    static constexpr float kArrivalAccuracy = 1e-6f;
    // Period of the idle waiter's request for work, and the delay of the re-path after a kitchen upgrade.
    static constexpr float kPollInterval = 0.2f;
    static constexpr float kRepathDelay = 0.2f;

    // Where a carried dish is held.
    engine::Ref<engine::Transform> carryPos;
    // The counter; set by the waiter manager when it creates the waiter.
    engine::Ref<FoodTable> foodTable;
    // The point the waiter heads for (a counter position or a customer's seat), at the waiter's own height.
    engine::Vec3 targetPos{0.0f};
    // The dish being fetched or carried; kept after the delivery until the next one.
    std::shared_ptr<CookedOrder> cookedOrder;
    // Parameters "walk" (bool), "walkSpeed" (float), "carry" (bool), "pick" (trigger), "drop" (trigger).
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::NavMeshAgent> agent;
    WaiterState currentWaiterState = WaiterState::Waiting;
    // The last trigger collider the waiter touched.
    engine::Ref<engine::Collider> collided;

    static void describe(engine::TypeBuilder<Waiter>& t) { t.method("DelayGet", &Waiter::DelayGet); }

    // The owner (set by the waiter manager at creation).
    ::WaiterManager* WaiterManager() const { return waiterManager_.get(); }

    void onEnable() override;
    void onDisable() override;
    void update() override;
    // Arrival: a contact that starts, or goes on while the target changes (a waiter already standing on its
    // spot when it learns of it must not be stranded).
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void remapRefs(const engine::CloneMap& map) override;

    // Sets the state; entering Waiting sends the waiter to a random spot near the spawn point and starts
    // polling the counter.
    void ChangeWaiterState(WaiterState to);
    // Starts an errand: freezes the customer's patience and walks to the dish's counter position.
    void GoGetCookedFood(std::shared_ptr<CookedOrder> order);
    // Pick-up at the counter, then the walk to the customer's chair.
    engine::Routine GoDeliverFoodToCustomer();
    // Hand-over at the chair, then back to Waiting.
    engine::Routine GoForNextDelivery();
    // Asks the counter for work every 0.2 s for as long as the waiter is Waiting.
    engine::Routine waitingaction();
    // Re-path to the dish's counter position after a kitchen upgrade (a delayed call). Does nothing unless
    // the waiter is still fetching the dish it was fetching when the upgrade happened and has not started
    // picking it up.
    void DelayGet();
    // Runs the callback if one is given.
    void CallAction(const std::function<void()>& callback);

    // Handlers of the restaurant expansion's events.
    void RestarauntManager_onKitchenUpgraded(engine::Ref<Stove> stove);
    // The counter finished a move: a waiter still walking to its dish heads for where the dish is now.
    void RestarauntManager_onCounterMoved();

    // Number of the current (or last) errand; 0 before the first.
    std::uint64_t errand() const { return errand_; }
    // Whether the pick-up / hand-over of the current errand has started.
    bool pickUpStarted() const { return pickUpStarted_; }
    bool handOverStarted() const { return handOverStarted_; }

private:
    friend class ::WaiterManager;

    // Heads for the dish's counter position as it is now; starts the pick-up if the waiter still touches
    // that spot.
    void RepathToDish();
    engine::Routine RepathWhenSpotRests(std::uint64_t errand);
    // Still fetching the dish of `errand`, and its pick-up has not started.
    bool OnErrandToDish(std::uint64_t errand) const;
    void CheckContact(engine::Collider& other);
    // True when `other` is the counter spot of the current dish and the pick-up may start.
    bool IsDishSpot(const engine::Collider& other) const;
    void StartPickUp();
    // True while the dish's counter position (or anything it hangs from) is being moved by a tween.
    bool DishSpotMoving() const;
    // Walking speed 1 + 0.2 per restaurant level, walk clip speed 1 + 0.1 per level.
    void ApplyLevelSpeed();
    void SetWalk(bool on);
    void RunAgent();
    void SetDestination(const engine::Vec3& to);

    engine::Ref<::WaiterManager> waiterManager_;
    std::uint64_t errand_ = 0;
    std::uint64_t repathErrand_ = 0;  // errand at the last kitchen upgrade, for DelayGet
    bool pickUpStarted_ = false;
    bool handOverStarted_ = false;
    bool touchingCollided_ = false;  // `collided` has not been left since it was touched
    engine::RoutineHandle polling_;
};
