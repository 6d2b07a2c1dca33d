#include "game/restaurant/Customer.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/io/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fx/CosmeticRandom.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldFollower.h"
#include "game/data/GameSession.h"
#include "game/data/GlobalVariables.h"
#include "game/flow/LevelManager.h"
#include "game/restaurant/Chair.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/Food.h"
#include "game/restaurant/FoodMenu.h"
#include "game/restaurant/Order.h"
#include "game/services/SoundController.h"
#include "game/util/ObjectPooling.h"
#include "game/util/Utility.h"

namespace {

// Set every frame: found by name once per controller.
const engine::AnimatorParameterRef kWalkParameter{"walk"};

constexpr float kQueuePatience = 5.0f;     // seconds at the front spot before giving up
constexpr float kTurnTime = 0.2f;
constexpr float kLeaveAccuracy = 3.0f;     // squared horizontal distance to the leave spot
constexpr float kWalkVelocitySq = 0.1f;
constexpr float kPathRefresh = 0.2f;       // real seconds between path refreshes
constexpr float kDefaultPatience = 50.0f;  // a fresh record's patience, when the tuning list is empty

float lengthSq(const engine::Vec3& v) { return glm::dot(v, v); }

}  // namespace

void Customer::remapRefs(const engine::CloneMap& map) {
    map.remap(agent);
    map.remap(anim);
    map.remapAll(angryPs);
    map.remap(canvas);
    map.remap(foodImage);
    map.remap(foodTimerImage);
    map.remap(customerManager);
    map.remap(assignedChair);
    map.remap(foodToEatInstance);
}

void Customer::start() {
    if (engine::NavMeshAgent* a = agent.get())
        a->speed = moveSpeed;
    else
        engine::Log::once(engine::LogLevel::Warning, "Customer " + name() + ": no navigation agent, it cannot walk");
    // A bubble that lives outside the customer's subtree follows it through a world follower.
    if (canvas)
        if (auto* follower = canvas->sceneObject().getComponent<engine::WorldFollower>(); follower && !follower->target)
            follower->target = &transform();
    StartCheckPath();
}

void Customer::update() {
    if (currentCustomerState == CustomerState::Leaving) {
        if (customerManager && customerManager->customerLeavePos) {
            targetPos = customerManager->customerLeavePos->position();
            if (Utility::ComparePosIgnoringY(transform().position(), targetPos, kLeaveAccuracy)) RePoolCustomer();
        } else {
            engine::Log::once(engine::LogLevel::Warning,
                              "Customer: no customerLeavePos to walk out to; leaving customers vanish at once");
            RePoolCustomer();
        }
    }
    if (engine::Transform* c = canvas.get()) {
        // The quaternion's z component is read as degrees: the bubble keeps its tilt towards the camera.
        // Only a turn of the customer changes what that gives (most stand or sit still).
        const engine::Quat own = transform().rotation();
        if (!canvasTurnedFor_ || *canvasTurnedFor_ != own) {
            c->setRotation(engine::math::fromEuler({50.0f, 0.0f, -own.z}));
            canvasTurnedFor_ = own;
        }
    }
    // Each Ref read looks at its target's life token: read once, used once.
    if (const engine::NavMeshAgent* a = agent.get()) SetWalk(lengthSq(a->velocity()) >= kWalkVelocitySq);
}

void Customer::onTriggerEnter(engine::Collider& other) {
    engine::SceneObject& o = other.sceneObject();
    if (o.compareTag("QStarPos")) {
        engine::tween::rotate(transform(), engine::Vec3{0.0f, 180.0f, 0.0f}, kTurnTime);
        onFrontSpot_ = true;
        CustomerManager* manager = customerManager.get();
        if (!manager || !manager->customerQPos) return;
        const bool atTarget = Utility::ComparePosIgnoringY(o.transform().position(), targetPos, kArrivalAccuracy);
        const bool targetIsFront = lengthSq(targetPos - manager->customerQPos->position()) <= kArrivalAccuracy;
        if (atTarget && targetIsFront) {
            // Queue patience is never refilled, so a second timer would only make it run out twice as fast.
            if (!queTimer_.running()) queTimer_ = startRoutine(QueTimer(kQueuePatience));
            manager->NextCustomerMoveToChair();
        }
        return;
    }
    Chair* chair = o.getComponent<Chair>();
    if (!chair || chair != assignedChair.get() || seatedContact_ || leaving_) return;
    if (!Utility::ComparePosIgnoringY(chair->transform().position(), targetPos, kArrivalAccuracy))
        engine::Log::once(engine::LogLevel::Warning, "Chair " + chair->name() +
                                                         ": sitPos does not share the chair's x and z; seating anyway");
    seatedContact_ = true;
    for (engine::Collider* c : sceneObject().getComponents<engine::Collider>()) c->setEnabled(false);
    engine::tween::rotate(transform(), chair->transform().localEulerAngles(), kTurnTime);
    startRoutine(PlaceOrder());
}

void Customer::onTriggerExit(engine::Collider& other) {
    if (other.sceneObject().compareTag("QStarPos")) onFrontSpot_ = false;
}

void Customer::SetTarget(const engine::Vec3& pos) {
    prevTargetPos = targetPos;
    targetPos = pos;
}

void Customer::SetWalk(bool on) {
    if (engine::Animator* a = anim.get()) a->setBool(kWalkParameter, on);
}

void Customer::SetHolderActive(bool on) {
    if (!foodTimerImage) return;
    engine::Transform* parent = foodTimerImage->transform().parent();
    (parent ? parent->sceneObject() : foodTimerImage->sceneObject()).setActive(on);
}

void Customer::StartCheckPath() {
    // One path refresher at a time: a second would only repeat the first one's work.
    if (checkPath_.running()) stopRoutine(checkPath_);
    checkPath_ = startRoutine(CheckPath());
}

engine::Routine Customer::CheckPath() {
    for (;;) {
        co_await engine::waitRealSeconds(kPathRefresh);
        // Compared with what the agent was last given, not only with prevTargetPos: two moves to the same
        // spot before a refresh (the line re-laid as the first customer arrives) leave prevTargetPos equal
        // to targetPos, and the customer would never be sent there.
        if (!handedTarget_ || lengthSq(targetPos - *handedTarget_) >= 1e-10f) {
            if (agent && agent->setDestination(targetPos)) handedTarget_ = targetPos;
            prevTargetPos = targetPos;
        }
    }
}

void Customer::MoveToQuePos(const engine::Vec3& Qpos) {
    SetTarget(Qpos);
    SetWalk(true);
    if (agent) agent->isStopped = false;
}

void Customer::GoSit(engine::Ref<Chair> chair) {
    Chair* c = chair.get();
    if (!c) {
        engine::Log::warning("Customer " + name() + ": sent to a missing chair; stays in line");
        return;
    }
    doLeaveInQ = false;
    assignedChair = chair;
    if (c->sitPos) {
        SetTarget(c->sitPos->position());
    } else {
        engine::Log::once(engine::LogLevel::Warning, "Chair " + c->name() + " has no sitPos; customers walk to the chair itself");
        SetTarget(c->transform().position());
    }
}

engine::Routine Customer::QueTimer(float timeToWait) {
    while (queWaitTimer > 0) {
        queWaitTimer -= timeToWait > 0 ? engine::Time::deltaTime() / timeToWait : queWaitTimer;
        co_await engine::nextFrame();
    }
    if (doLeaveInQ) QueLeave();
}

void Customer::PlayAngryEffect() {
    SoundController::Play(*this, "angry");
    if (angryPs.empty()) {
        engine::Log::once(engine::LogLevel::Warning, "Customer: angryPs is empty; angry customers leave without an effect");
        return;
    }
    // The effect's variant is a look only: the cosmetic stream picks it, never the game's generator.
    engine::Random& looks = sceneObject().scene().world().subsystem<engine::CosmeticRandom>().random();
    const int pick = looks.range(0, static_cast<int>(angryPs.size()));
    if (engine::ParticleEffect* ps = angryPs[static_cast<std::size_t>(pick)].get()) ps->play();
}

void Customer::QueLeave() {
    if (leaving_) return;
    leaving_ = true;
    QueueLeaveEvent.raise(*this);
    PlayAngryEffect();
    StartCheckPath();
    if (customerManager && customerManager->customerLeavePos) SetTarget(customerManager->customerLeavePos->position());
    if (customerManager) customerManager->MoveQueAhead(this);
    SetWalk(true);
    currentCustomerState = CustomerState::Leaving;
}

Food* Customer::ChooseDish() const {
    if (!foodMenu || foodMenu->foodMenuList.empty()) {
        engine::Log::once(engine::LogLevel::Warning, "Customer: the food menu is missing or empty; seated customers cannot order");
        return nullptr;
    }
    const auto& list = foodMenu->foodMenuList;
    const GameData* data = GlobalVariables::GameData.get();
    const int maxLevel = data ? data->maxChefLevel : 0;
    const int chefs = data ? data->currChefAmount : 0;
    const int n = static_cast<int>(std::count_if(list.begin(), list.end(), [maxLevel](const engine::Ref<Food>& f) {
        return f && f->chefLevelRequired <= maxLevel;
    }));
    int r = engine::Random::Range(0, n);
    // Until a second chef is bought only the starter dish is served.
    if (chefs <= 1) r = 0;
    if (Food* dish = list[static_cast<std::size_t>(r)].get()) return dish;
    engine::Log::once(engine::LogLevel::Warning, "Customer: the food menu lists a missing dish; ordering the first one there is");
    for (const auto& f : list)
        if (f) return f.get();
    return nullptr;
}

engine::Routine Customer::PlaceOrder() {
    if (anim) anim->setTrigger("sit");
    co_await Utility::WaitForAnimation(anim);
    Food* dish = ChooseDish();
    if (!dish) {
        // Nothing to order: stand up again and free the chair rather than sit forever.
        leaving_ = true;
        startRoutine(Leave());
        co_return;
    }
    // This resets the patience timer, which stops every routine of this customer, this one too; a routine
    // stopped from inside runs on to its next wait, so the order below is still placed, once.
    ShowOrderBubble(*dish);
    orderPlaced = std::make_shared<Order>(engine::Ref<Food>(dish), engine::Ref<Customer>(this),
                                          engine::Ref<engine::SceneObject>());
    PlaceOrderEvent.raise(orderPlaced);
    SoundController::Play(*this, "order");
}

void Customer::ShowOrderBubble(Food& foodOrdered) {
    if (canvas) canvas->sceneObject().setActive(true);
    if (foodImage) {
        foodImage->sprite = foodOrdered.orderSprite;
        foodImage->sceneObject().setActive(true);
    }
    const GameData* data = GlobalVariables::GameData.get();
    const float patience =
        data ? foodOrdered.TuningValue(data->Settings.customerWaitTime, "customerWaitTime", kDefaultPatience)
             : kDefaultPatience;
    ResetStartTimer(patience);
}

void Customer::ResetStartTimer(float timer) {
    stopAllRoutines();
    waitTimer = 1;
    if (foodTimerImage) foodTimerImage->setFillAmount(1);
    SetHolderActive(true);
    startRoutine(Timer(timer));
}

engine::Routine Customer::Timer(float timeToWait) {
    while (waitTimer > 0) {
        waitTimer -= timeToWait > 0 ? engine::Time::deltaTime() / timeToWait : waitTimer;
        if (foodTimerImage) foodTimerImage->setFillAmount(waitTimer);
        co_await engine::nextFrame();
    }
    waitTimer = 1;
    if (foodTimerImage) foodTimerImage->setFillAmount(1);
    switch (currentCustomerState) {
        case CustomerState::EatLeave: EatLeave(); break;
        case CustomerState::AngryLeave: AngryLeave(); break;
        case CustomerState::Leaving: break;
    }
}

void Customer::PauseWait() {
    if (leaving_) {
        engine::Log::warning("Customer " + name() + ": a dish was locked in after it started to leave; ignored");
        return;
    }
    stopAllRoutines();
    SetHolderActive(false);
    foodLockedinEvent.raise(orderPlaced);
}

void Customer::EatFood(engine::Ref<engine::SceneObject> foodInstance) {
    if (leaving_) {
        engine::Log::warning("Customer " + name() + ": a dish arrived after it started to leave; not eaten");
        return;
    }
    const Food* dish = orderPlaced ? orderPlaced->orderedFood.get() : nullptr;
    if (!dish && foodInstance) dish = foodInstance->getComponent<Food>();
    const GameData* data = GlobalVariables::GameData.get();
    int32_t amount = 0;
    if (dish && data) {
        // In double precision, so a huge price or factor saturates at the balance's range instead of
        // overflowing a float or an int32 cast.
        const double price = static_cast<double>(dish->TuningValue(data->Settings.sellPrice, "sellPrice")) *
                             data->Settings.incomeAdjust * data->income * LevelManager::CurrentEconomyFactor();
        amount = GameState::Saturated(price);
    } else {
        engine::Log::once(engine::LogLevel::Warning, "Customer: a served dish without a known price pays nothing");
    }
    GameSession::Of(sceneObject().scene().world()).State.CustomerPaid(amount);
    SoundController::Play(*this, "coins");
    if (ObjectPooling* pools = ObjectPooling::instance.get()) {
        if (engine::SceneObject* burst = pools->GetPooledObject("MoneyDollarbillBlast")) {
            burst->transform().setPosition(transform().position() + engine::Vec3{0.0f, 2.0f, 0.0f});
            if (engine::Text* label = burst->getComponentInChildren<engine::Text>()) label->setText(std::to_string(amount));
        }
    }
    foodToEatInstance = foodInstance;
    currentCustomerState = CustomerState::EatLeave;
    if (anim) anim->setBool("eat", true);
    if (canvas) canvas->sceneObject().setActive(false);
    ResetStartTimer(eatTime);
}

void Customer::EatLeave() {
    if (leaving_) return;
    leaving_ = true;
    // The dish is eaten: nothing holds it any more (orders and counter records refer to it by Ref).
    if (engine::SceneObject* dish = foodToEatInstance.get()) engine::World::current().destroy(*dish);
    foodToEatInstance = nullptr;
    if (anim) anim->setBool("eat", false);
    startRoutine(Leave());
}

void Customer::AngryLeave() {
    if (leaving_) return;
    leaving_ = true;
    CustomerAngryLeaveEvent.raise(orderPlaced);
    PlayAngryEffect();
    startRoutine(Leave());
}

engine::Routine Customer::Leave() {
    StartCheckPath();
    if (customerManager && customerManager->customerLeavePos) SetTarget(customerManager->customerLeavePos->position());
    if (canvas) canvas->sceneObject().setActive(false);
    // The chair goes back exactly once, whichever way the customer leaves.
    if (!chairReleased_) {
        chairReleased_ = true;
        if (customerManager) customerManager->OnLeaveCustomer(assignedChair);
    }
    if (anim) anim->setTrigger("stand");
    co_await Utility::WaitForAnimation(anim);
    SetWalk(true);
    currentCustomerState = CustomerState::Leaving;
}

void Customer::RePoolCustomer() {
    // Gone for good: it gives back whatever it still holds, so that no chair or place in the line stays
    // taken, and is destroyed. Orders, counter records and waiters hold it by Ref and read none from now
    // on; a customer spawned later never takes its place in any of them.
    if (!chairReleased_ && assignedChair) {
        chairReleased_ = true;
        if (customerManager) customerManager->OnLeaveCustomer(assignedChair);
    }
    if (customerManager) customerManager->MoveQueAhead(this);
    if (orderPlaced && orderPlaced->customer.get() == this) orderPlaced->customer = nullptr;
    engine::World::current().destroy(sceneObject());
}

void Customer::UpdateOrder(engine::Ref<Food> newfood) {
    if (orderPlaced) orderPlaced->orderedFood = newfood;
}

void Customer::ActivateAgent(bool isEnable, bool isStop) {
    if (!agent) return;
    agent->isStopped = isStop;
    agent->setEnabled(isEnable);
}
