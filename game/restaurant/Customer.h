#pragma once
// A customer: walks into the line, gives up after 5 s at its front without a chair, otherwise walks to its
// chair, sits, orders a dish and waits with a patience bar; then either eats, pays and leaves, or leaves
// angry. A customer that has left is destroyed, once it has given back its chair and place in the line.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace engine {
class Animator;
class Collider;
class Image;
class NavMeshAgent;
class ParticleEffect;
}  // namespace engine

class Chair;
class CustomerManager;
class Food;
class FoodMenu;
class Order;

class Customer : public engine::Behaviour<Customer> {
public:
    // What happens when the running bubble timer ends.
    enum class CustomerState { AngryLeave = 0, EatLeave = 1, Leaving = 2 };

    // Horizontal squared distance accepted as "at the same spot" for arrival by position: float rounding
    // after tweens and re-snapping must never strand a customer (about 1e-3 units).
    static constexpr float kArrivalAccuracy = 1e-6f;

    // The customer has sat down and chosen a dish.
    static inline engine::Event<std::shared_ptr<Order>> PlaceOrderEvent;
    // The patience bar of a seated customer ran out.
    static inline engine::Event<std::shared_ptr<Order>> CustomerAngryLeaveEvent;
    // The customer gave up waiting in the line for a free chair.
    static inline engine::Event<Customer&> QueueLeaveEvent;
    // A waiter set off to fetch this customer's dish.
    static inline engine::Event<std::shared_ptr<Order>> foodLockedinEvent;

    float moveSpeed = 2.0f;
    engine::Ref<engine::NavMeshAgent> agent;
    // Parameters "walk" (bool), "sit" (trigger), "stand" (trigger), "eat" (bool).
    engine::Ref<engine::Animator> anim;
    std::vector<engine::Ref<engine::ParticleEffect>> angryPs;
    // The order bubble.
    engine::Ref<engine::Transform> canvas;
    engine::Ref<engine::Image> foodImage;
    // Patience bar; its parent object is the bar's holder.
    engine::Ref<engine::Image> foodTimerImage;
    std::shared_ptr<FoodMenu> foodMenu;
    bool doLeaveInQ = true;
    engine::Ref<CustomerManager> customerManager;
    engine::Ref<Chair> assignedChair;
    float queWaitTimer = 1;
    float waitTimer = 1;
    float eatTime = 5;
    engine::Vec3 targetPos{0.0f};
    engine::Vec3 prevTargetPos{0.0f};
    engine::Ref<engine::SceneObject> foodToEatInstance;
    CustomerState currentCustomerState = CustomerState::AngryLeave;
    std::shared_ptr<Order> orderPlaced;

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void remapRefs(const engine::CloneMap& map) override;

    // Called by the customer manager.
    void MoveToQuePos(const engine::Vec3& Qpos);
    void GoSit(engine::Ref<Chair> chair);
    // Called by a waiter when it sets off to fetch this customer's dish: the patience bar freezes.
    void PauseWait();
    // Called by a waiter when the dish is put down at the chair: pay, then eat.
    void EatFood(engine::Ref<engine::SceneObject> foodInstance);
    // Replaces the dish of the placed order.
    void UpdateOrder(engine::Ref<Food> newfood);
    void ActivateAgent(bool isEnable, bool isStop);

    void ShowOrderBubble(Food& foodOrdered);
    void ResetStartTimer(float timer);
    void QueLeave();
    void EatLeave();
    void AngryLeave();
    void RePoolCustomer();

    // Whether the chair this customer held has gone back to the manager.
    bool chairReleased() const { return chairReleased_; }
    // Whether the customer stands in the front spot's trigger ("QStarPos").
    bool IsOnFrontSpot() const { return onFrontSpot_; }
    // Whether a leave (angry, after eating, or from the line) has begun.
    bool IsLeaving() const { return leaving_; }

private:
    engine::Routine CheckPath();
    engine::Routine QueTimer(float timeToWait);
    engine::Routine PlaceOrder();
    engine::Routine Timer(float timeToWait);
    engine::Routine Leave();

    void SetTarget(const engine::Vec3& pos);
    void StartCheckPath();
    void PlayAngryEffect();
    void SetWalk(bool on);
    void SetHolderActive(bool on);
    Food* ChooseDish() const;

    engine::RoutineHandle checkPath_;
    engine::RoutineHandle queTimer_;
    bool seatedContact_ = false;  // the chair was reached (the order routine ran)
    bool leaving_ = false;        // a leave has begun; later leave requests do nothing
    bool chairReleased_ = false;
    bool onFrontSpot_ = false;
    std::optional<engine::Vec3> handedTarget_;  // the destination the agent was last given
    std::optional<engine::Quat> canvasTurnedFor_;  // own rotation the bubble was last turned for
};
