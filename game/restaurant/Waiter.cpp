/*
 * Runs one waiter through a cycle of three states, driven by trigger contacts, animation waits and
 * restaurant events. An order from the manager starts the walk to the counter; touching the right
 * spot starts the pick-up, and touching the customer's chair starts the hand-over, which ends in
 * idling and polling again. The pick-up and hand-over routines pause for an animation, so they
 * keep their own copy of the order and errand number and give up if errand_ has moved on
 * meanwhile. Counter moves redirect only a waiter that has not begun its pick-up.
 */
#include "game/restaurant/Waiter.h"
#include "game/services/SoundController.h"

#include "engine/anim/Animator.h"
#include "engine/io/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenSystem.h"
#include "game/data/GlobalVariables.h"
#include "game/restaurant/Chair.h"
#include "game/restaurant/CookedOrder.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/FoodTable.h"
#include "game/restaurant/RestarauntManager.h"
#include "game/restaurant/Stove.h"
#include "game/restaurant/WaiterManager.h"
#include "game/util/Utility.h"

namespace {

// Set every frame: found by name once per controller.
const engine::AnimatorParameterRef kWalkParameter{"walk"};
const engine::AnimatorParameterRef kWalkSpeedParameter{"walkSpeed"};

// Null covers three cases alike: no order, a customer that is gone, and a customer without a
// chair.
Chair* ChairOf(const CookedOrder* order) {
    if (!order) return nullptr;
    Customer* customer = order->customer.get();
    return customer ? customer->assignedChair.get() : nullptr;
}

}  // namespace

void Waiter::onEnable() {
    RestarauntManager::onKitchenUpgraded.add(
        [this](engine::Ref<Stove> stove) { RestarauntManager_onKitchenUpgraded(stove); }, this);
    RestarauntManager::onCounterMoved.add([this] { RestarauntManager_onCounterMoved(); }, this);
    // A waiter created mid-frame has its first update a frame later; it must not walk that frame at the
    // template's speed.
    ApplyLevelSpeed();
}

void Waiter::onDisable() {
    RestarauntManager::onKitchenUpgraded.removeOwner(this);
    RestarauntManager::onCounterMoved.removeOwner(this);
}

// Only these references are remapped; foodTable and waiterManager_ are filled in by BuyWaiter()
// after the clone exists.
void Waiter::remapRefs(const engine::CloneMap& map) {
    map.remap(carryPos);
    map.remap(anim);
    map.remap(agent);
    map.remap(collided);
}

void Waiter::update() {
    engine::NavMeshAgent* a = agent.get();
    if (!a) return;
    if (anim) {
        const engine::Vec3 v = a->velocity();
        // Compares the squared speed, so the walk clip starts at about 0.32 units per second.
        anim->setBool(kWalkParameter, glm::dot(v, v) >= 0.1f);
    }
    // Repeated every frame so that a level gained during play takes effect without an event.
    ApplyLevelSpeed();
}

void Waiter::ApplyLevelSpeed() {
    engine::NavMeshAgent* a = agent.get();
    if (!a) return;
    if (const auto& data = GlobalVariables::GameData) {
        const auto level = static_cast<float>(data->currResLevel);
        // At level 3 the agent moves at 1.6 and the walk clip plays at 1.3.
        a->speed = 1.0f + 0.2f * level;
        if (anim) anim->setFloat(kWalkSpeedParameter, 1.0f + 0.1f * level);
    }
}

void Waiter::onTriggerEnter(engine::Collider& other) {
    collided = &other;
    touchingCollided_ = true;
    CheckContact(other);
}

void Waiter::onTriggerStay(engine::Collider& other) { CheckContact(other); }

void Waiter::onTriggerExit(engine::Collider& other) {
    // Leaving an older trigger must not clear the flag while the waiter still touches the newer
    // one that `collided` names.
    if (collided.get() == &other) touchingCollided_ = false;
}

void Waiter::CheckContact(engine::Collider& other) {
    if (currentWaiterState == WaiterState::Delivering && !handOverStarted_ && cookedOrder) {
        Chair* chair = other.sceneObject().getComponent<Chair>();
        if (chair && chair == ChairOf(cookedOrder.get())) {
            // Set before the routine starts, because stay contacts keep arriving while the drop
            // animation plays and would start a second hand-over.
            handOverStarted_ = true;
            startRoutine(GoForNextDelivery());
            return;
        }
    }
    if (IsDishSpot(other)) StartPickUp();
}

// The tag alone would match any counter spot, so the position must also agree with targetPos.
// Height is ignored because targetPos carries the waiter's own height, not the spot's.
bool Waiter::IsDishSpot(const engine::Collider& other) const {
    return currentWaiterState == WaiterState::GettingCookedFood && !pickUpStarted_ && cookedOrder &&
           other.sceneObject().compareTag("foodPos") &&
           Utility::ComparePosIgnoringY(other.transform().position(), targetPos, kArrivalAccuracy);
}

void Waiter::StartPickUp() {
    pickUpStarted_ = true;
    startRoutine(GoDeliverFoodToCustomer());
}

void Waiter::SetWalk(bool on) {
    if (anim) anim->setBool("walk", on);
}

void Waiter::RunAgent() {
    if (agent) agent->resume();
}

void Waiter::SetDestination(const engine::Vec3& to) {
    if (agent && !agent->setDestination(to))
        engine::Log::warning("Waiter '" + name() + "': no walkable point near its destination");
}

void Waiter::ChangeWaiterState(WaiterState to) {
    // Must precede the start of polling below, since waitingaction() runs only while the state is
    // Waiting.
    currentWaiterState = to;
    if (to != WaiterState::Waiting) return;
    RunAgent();
    SetWalk(true);
    engine::Transform* spawn = nullptr;
    if (::WaiterManager* manager = waiterManager_.get()) spawn = manager->waiterSpawnPos.get();
    if (spawn) {
        // The idle point lies in a square reaching one unit from the spawn point along x and z,
        // which spreads idle waiters out.
        const float u1 = engine::Random::Range(-1.0f, 1.0f);
        const float u2 = engine::Random::Range(-1.0f, 1.0f);
        SetDestination(spawn->position() + engine::Vec3{u1, 0.0f, u2});
    }
    // A loop from an earlier idle spell may still be in its 0.2 s pause; without this it would
    // wake, find the state Waiting again and poll alongside the new one.
    if (polling_.running()) stopRoutine(polling_);
    polling_ = startRoutine(waitingaction());
}

void Waiter::GoGetCookedFood(std::shared_ptr<CookedOrder> order) {
    if (!order) return;
    // The new number invalidates routines and delayed re-paths of the previous errand; the two
    // flags are reset with it so that this dish can be picked up and handed over.
    ++errand_;
    pickUpStarted_ = false;
    handOverStarted_ = false;
    cookedOrder = std::move(order);
    if (Customer* customer = cookedOrder->customer.get()) {
        customer->PauseWait();
    } else {
        engine::Log::warning("Waiter '" + name() + "': fetching a dish nobody waits for");
    }
    engine::Transform* spot = cookedOrder->posAtTable.get();
    if (spot) {
        const engine::Vec3 p = spot->position();
        targetPos = {p.x, transform().position().y, p.z};
    } else {
        engine::Log::warning("Waiter '" + name() + "': the dish has no counter position");
    }
    RunAgent();
    SetWalk(true);
    if (spot) SetDestination(targetPos);
    // Leaving Waiting also ends the polling loop at its next check and makes the manager pass over
    // this waiter.
    currentWaiterState = WaiterState::GettingCookedFood;
    // A waiter already standing on the spot gets no new contact; the next stay contact serves it.
}

engine::Routine Waiter::GoDeliverFoodToCustomer() {
    // Local copies: cookedOrder and errand_ may belong to another dish by the time the animation
    // ends.
    const std::shared_ptr<CookedOrder> order = cookedOrder;
    const std::uint64_t errand = errand_;
    if (anim) anim->setTrigger("pick");
    if (FoodTable* table = foodTable.get()) {
        table->PickFood(order);
    } else {
        engine::Log::error("Waiter '" + name() + "': no counter to pick the dish up from");
    }
    co_await Utility::WaitForAnimation(anim);
    if (errand != errand_) co_return;
    if (anim) anim->setBool("carry", true);
    currentWaiterState = WaiterState::Delivering;
    if (engine::SceneObject* dish = order->foodInstance.get(); dish && carryPos) {
        dish->transform().setParent(carryPos.get(), true);
        dish->transform().setLocalPosition(engine::Vec3{0.0f});
    }
    // Looked up only after the animation, because the customer may have left or lost the chair
    // during it.
    Chair* chair = ChairOf(order.get());
    engine::Transform* sit = chair ? chair->sitPos.get() : nullptr;
    if (!sit) {
        // The customer is gone or unseated: there is nobody to hand the dish to, so it is put away.
        engine::Log::warning("Waiter '" + name() + "': the dish's customer has no chair; dish put away");
        if (engine::SceneObject* dish = order->foodInstance.get()) sceneObject().scene().world().destroy(*dish);
        if (anim) anim->setBool("carry", false);
        ChangeWaiterState(WaiterState::Waiting);
        co_return;
    }
    const engine::Vec3 s = sit->position();
    // This point only steers the walk; arrival is recognised in CheckContact() by the chair
    // itself, not by a comparison with targetPos.
    targetPos = {s.x, transform().position().y, s.z};
    RunAgent();
    SetDestination(targetPos);
}

engine::Routine Waiter::GoForNextDelivery() {
    const std::shared_ptr<CookedOrder> order = cookedOrder;
    const std::uint64_t errand = errand_;
    // The agent stands still for the drop animation; ChangeWaiterState(Waiting) resumes it at the
    // end.
    if (agent) agent->stop();
    if (anim) anim->setTrigger("drop");
    co_await Utility::WaitForAnimation(anim);
    if (errand != errand_) co_return;
    if (anim) {
        anim->setBool("carry", false);
        anim->setBool("walk", false);
    }
    Chair* chair = ChairOf(order.get());
    engine::SceneObject* dish = order->foodInstance.get();
    if (dish && chair && chair->foodPos) {
        engine::Transform& t = dish->transform();
        t.setParent(chair->foodPos.get(), true);
        t.setLocalPosition(engine::Vec3{0.0f});
        engine::tween::scale(t, 0.8f, 0.1f);
        t.setLocalRotation(engine::Quat{1, 0, 0, 0});
    } else if (dish) {
        engine::Log::warning("Waiter '" + name() + "': the chair has no place for the dish");
    }
    if (dish) SoundController::Play(*this, "serve");
    // The customer is told to eat even when the chair had no place for the dish, so a missing
    // foodPos does not hold up the meal.
    if (Customer* customer = order->customer.get()) customer->EatFood(order->foodInstance);
    // Comes last because polling can give the waiter its next dish, which replaces cookedOrder.
    ChangeWaiterState(WaiterState::Waiting);
}

engine::Routine Waiter::waitingaction() {
    while (currentWaiterState == WaiterState::Waiting) {
        if (::WaiterManager* manager = waiterManager_.get()) manager->AskForNextDelivery(*this, nullptr);
        co_await engine::waitSeconds(kPollInterval);
    }
}

void Waiter::RestarauntManager_onKitchenUpgraded(engine::Ref<Stove> /*stove*/) {
    if (currentWaiterState != WaiterState::GettingCookedFood) return;
    RunAgent();
    // Remembers which dish the delayed call is meant for. If the upgrade came during errand 5 and
    // errand 6 has begun when DelayGet() runs, the numbers differ and nothing happens.
    repathErrand_ = errand_;
    // The name must match the one registered in describe().
    invoke("DelayGet", kRepathDelay);
}

void Waiter::DelayGet() {
    if (!OnErrandToDish(repathErrand_)) return;
    // A path laid now would lead to where the spot is in mid-tween, not to where it ends up.
    if (DishSpotMoving()) {
        // Re-path once the spot has come to rest, to where it is then.
        startRoutine(RepathWhenSpotRests(repathErrand_));
        return;
    }
    RepathToDish();
}

engine::Routine Waiter::RepathWhenSpotRests(std::uint64_t errand) {
    co_await engine::waitWhile([this] { return DishSpotMoving(); });
    // Checked again after the wait, since the waiter may have started the pick-up or taken another
    // errand meanwhile.
    if (OnErrandToDish(errand)) RepathToDish();
}

void Waiter::RestarauntManager_onCounterMoved() {
    if (OnErrandToDish(errand_)) RepathToDish();
}

// Also guarantees that cookedOrder and its posAtTable exist, which RepathToDish() uses without
// checking; call it first.
bool Waiter::OnErrandToDish(std::uint64_t errand) const {
    return currentWaiterState == WaiterState::GettingCookedFood && errand == errand_ && !pickUpStarted_ &&
           cookedOrder && cookedOrder->posAtTable;
}

void Waiter::RepathToDish() {
    const engine::Vec3 p = cookedOrder->posAtTable->position();
    targetPos = {p.x, transform().position().y, p.z};
    SetDestination(targetPos);
    // The new target may be the spot the waiter already touches, in which case no new enter
    // contact would come. The touching flag is needed because `collided` keeps naming a trigger
    // after it has been left.
    if (engine::Collider* last = collided.get(); last && touchingCollided_ && IsDishSpot(*last)) StartPickUp();
}

bool Waiter::DishSpotMoving() const {
    if (!cookedOrder) return false;
    // Climbs through the parents because moving the counter carries the spot along without any
    // tween on the spot itself.
    for (const engine::Transform* t = cookedOrder->posAtTable.get(); t; t = t->parent())
        if (engine::tween::isTweening(*t)) return true;
    return false;
}

void Waiter::CallAction(const std::function<void()>& callback) {
    if (callback) callback();
}
