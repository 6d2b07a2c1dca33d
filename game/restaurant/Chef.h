#pragma once
// A kitchen actor: a clone of the chef template, made and owned by the chef manager. It owns at most one
// stove and works on one order at a time: walk to its stove, cook (time by dish and chef level), carry the
// dish to a reserved counter position, set it down, ask for the next order. During a merge it is moved by
// tweens and hands its work over.
//
// An order is taken only by an idle chef that has a stove and is not merging (GoCookFood returns whether
// it took it), so the chef manager removes an order from the queue only once a chef has it.
// Arrival at a stove or a counter position is a trigger contact whose ground position matches the target
// within kArrivalAccuracy (squared distance), so float rounding after tweens never strands a chef.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Math.h"

namespace engine {
class Animator;
class Collider;
class Image;
class NavMeshAgent;
}  // namespace engine

class ChefManager;
class Food;
class FoodTable;
class Order;
class SettingsData;
class Stove;

class Chef : public engine::Behaviour<Chef> {
public:
    enum class ChefState : int {
        GoingToCook = 0,    // has an order and walks to its stove
        Cooking = 1,        // stands at its stove while the dish cooks
        Delivering = 2,     // carries the finished dish to its reserved counter position
        Waiting = 3,        // idle: walks back to (or stands at) its stove
        Merging = 4,        // pulled into a merge, moved by tweens, ignores work
        CookedWaiting = 5,  // holds a finished dish at its stove because the counter is full
    };

    // Squared ground distance within which a contact's position counts as the chef's target (1e-3 units).
    static constexpr float kArrivalAccuracy = 1e-6f;
    // Delay of the re-path to the counter after a kitchen upgrade.
    static constexpr float kUpgradeRepathDelay = 0.3f;

    int chefLevel = 1;
    engine::Ref<engine::Transform> carryPos;
    engine::Ref<engine::Image> foodImage;
    engine::Ref<engine::Image> foodTimerImage;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Transform> canvas;
    engine::Ref<engine::NavMeshAgent> agent;
    // One model per level, index = level - 1.
    std::vector<engine::Ref<engine::SceneObject>> chefs;
    engine::Ref<Stove> assignedStove;
    engine::Ref<FoodTable> foodTable;
    engine::Ref<ChefManager> chefManager;
    float cookTimer = 0;
    bool startCookTimer = false;
    std::shared_ptr<Order> orderToCook;
    engine::Vec3 targetPos{0.0f};
    engine::Ref<engine::Transform> dropPos;
    ChefState currentChefState = ChefState::Waiting;
    engine::Ref<engine::Collider> collided;

    static void describe(engine::TypeBuilder<Chef>& t);

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void remapRefs(const engine::CloneMap& map) override;

    // Starts work on `order`. Returns false (and changes nothing) unless the chef can take it now.
    bool GoCookFood(std::shared_ptr<Order> order);
    void ChangeChefState(ChefState to);
    void ActivateAgent(bool status);
    // Kills any tween on the dish, then grows it uniformly to 1 over totalCookTime seconds.
    // Destroys a dish that will not be served (its order is cooked again).
    void DiscardDish(engine::SceneObject& dish);
    void DOScaleFood(engine::SceneObject& dish, float totalCookTime);
    // Takes the finished dish towards a free counter position, or holds it at the stove. Only a cooking
    // chef or one holding its dish at the stove sets off (so a merging chef ignores it).
    void DeliverToCounter();
    // Sets the carried dish down on the reserved counter position and asks for the next order.
    void DropOnCounter();
    void TweenToMergePos(engine::Vec3 pos, int index);
    // Shows chefs[index] only and takes its animator.
    void ActivateChefModel(int index);
    // Delayed re-path to the reserved counter position after a kitchen upgrade.
    void DelayGet();

    // Idle, with a stove, not merging: the only condition in which an order is accepted.
    bool CanTakeOrder() const;
    // Cook time of the current order with the live tuning values (0 without an order).
    float CookTime() const;
    // Cook time of a dish for a chef level under the given tuning values: the dish's tuned cook time
    // (its authored cookTime when the tuning list lacks its index) x cookTimeAdust, x 1.6 per level the
    // chef lacks, x 0.6 per level it has beyond the dish's requirement.
    static float CookTimeFor(int chefLevel, const Food& dish, const SettingsData& settings);

    void Customer_CustomerAngryLeaveEvent(std::shared_ptr<Order> order);
    void Customer_foodLockedinEvent(std::shared_ptr<Order> order);
    void RestarauntManager_onKitchenUpgraded(engine::Ref<Stove> stove);
    // The counter has stopped moving: a chef carrying a dish aims at where its position is now.
    void RestarauntManager_onCounterMoved();

private:
    void StartCooking();
    // The counter-position contact test, on a contact that is still going on.
    void TestCounterContact(engine::Collider& other);
    void SetStoveCollider(bool on);
    void ShowOrderPicture(bool show);
    void SetBool(const char* name, bool value);
    bool StillTouching(const engine::Collider& other) const;
    engine::Routine RepathWhenCounterSettled();
    // Target and path to the reserved counter position where it stands now, then the contact test.
    void RepathToDropPos();

    std::optional<engine::Quat> canvasTurnedFor_;  // own rotation the bubble was last turned for
};
