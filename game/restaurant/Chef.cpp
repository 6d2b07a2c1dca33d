#include "game/restaurant/Chef.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/io/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fx/CosmeticRandom.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "game/data/GlobalVariables.h"
#include "game/restaurant/ChefManager.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/Food.h"
#include "game/restaurant/FoodTable.h"
#include "game/restaurant/Order.h"
#include "game/restaurant/RestarauntManager.h"
#include "game/restaurant/Stove.h"
#include "game/util/Utility.h"

namespace {

// Set every frame: found by name once per controller.
const engine::AnimatorParameterRef kWalkParameter{"walk"};
const engine::AnimatorParameterRef kWalkSpeedParameter{"walkSpeed"};

const engine::Vec3 kFacingEuler{0.0f, 180.0f, 0.0f};
constexpr float kFaceTurnTime = 0.2f;
constexpr float kMergeStepTime = 0.3f;
// Compared with the squared speed, so the walk animation starts at about 0.32 units per second
// (0.32 x 0.32 is about 0.1).
constexpr float kWalkVelocitySq = 0.1f;

// True while the transform or one of its parents is being moved by a tween (the counter sliding along).
bool MovingByTween(const engine::Transform* t) {
    // The parents count too, because a counter position is carried along when the object above it
    // is tweened. A null transform gives false.
    for (; t; t = t->parent())
        if (engine::tween::isTweening(*t)) return true;
    return false;
}

}  // namespace

// RestarauntManager_onKitchenUpgraded() invokes DelayGet by its name as text, so the name
// registered here and the one used there must stay the same.
void Chef::describe(engine::TypeBuilder<Chef>& t) { t.method("DelayGet", &Chef::DelayGet); }

// The events belong to their classes and not to this chef, and the handlers hold a plain `this`.
// Each add here therefore needs its removeOwner in onDisable(), or an event could call into a chef
// that is gone.
void Chef::onEnable() {
    Customer::CustomerAngryLeaveEvent.add(
        [this](std::shared_ptr<Order> order) { Customer_CustomerAngryLeaveEvent(std::move(order)); }, this);
    Customer::foodLockedinEvent.add(
        [this](std::shared_ptr<Order> order) { Customer_foodLockedinEvent(std::move(order)); }, this);
    RestarauntManager::onKitchenUpgraded.add(
        [this](engine::Ref<Stove> stove) { RestarauntManager_onKitchenUpgraded(std::move(stove)); }, this);
    RestarauntManager::onCounterMoved.add([this] { RestarauntManager_onCounterMoved(); }, this);
}

void Chef::onDisable() {
    Customer::CustomerAngryLeaveEvent.removeOwner(this);
    Customer::foodLockedinEvent.removeOwner(this);
    RestarauntManager::onKitchenUpgraded.removeOwner(this);
    RestarauntManager::onCounterMoved.removeOwner(this);
}

// Chefs are cloned from a template, and these references must follow the clone to its own parts. A
// new Ref field that points inside the template needs a line here, or every clone would share the
// template's object.
void Chef::remapRefs(const engine::CloneMap& map) {
    map.remap(carryPos);
    map.remap(foodImage);
    map.remap(foodTimerImage);
    map.remap(anim);
    map.remap(canvas);
    map.remap(agent);
    map.remapAll(chefs);
    map.remap(assignedStove);
    map.remap(foodTable);
    map.remap(chefManager);
    map.remap(dropPos);
    map.remap(collided);
}

// ---- cook time ----

float Chef::CookTimeFor(int level, const Food& dish, const SettingsData& settings) {
    // Example with a base of 10 s and a dish that requires level 3: a level 1 chef lacks two
    // levels and takes 10 x 1.6 x 1.6 = 25.6 s, a level 3 chef takes 10 s, and a level 4 chef
    // takes 10 x 0.6 = 6 s.
    const float base = settings.cookTimeAdust * dish.TuningValue(settings.foodCookTime, "foodCookTime", dish.cookTime);
    const int required = dish.chefLevelRequired;
    if (level < required) return base * std::pow(1.6f, static_cast<float>(required - level));
    if (level > required) return base * std::pow(0.6f, static_cast<float>(level - required));
    return base;
}

float Chef::CookTime() const {
    // Zero also stands for a missing dish or record. update() treats a total of zero as cooked at
    // once, so the division there never sees it.
    if (!orderToCook) return 0;
    const Food* dish = orderToCook->orderedFood.get();
    const auto& data = GlobalVariables::GameData;
    if (!dish || !data) return 0;
    return CookTimeFor(chefLevel, *dish, data->Settings);
}

// ---- state ----

bool Chef::CanTakeOrder() const {
    // GoCookFood() reads assignedStove->cookPos without testing it again, so both tests must stay
    // part of this condition.
    const Stove* stove = assignedStove.get();
    return currentChefState == ChefState::Waiting && stove && stove->cookPos &&
           sceneObject().activeInHierarchy();
}

void Chef::ChangeChefState(ChefState to) {
    currentChefState = to;
    switch (to) {
        case ChefState::Merging:
            return;
        case ChefState::Waiting: {
            ActivateAgent(true);
            SetBool("walk", true);
            if (const Stove* stove = assignedStove.get(); stove && stove->cookPos) {
                SetStoveCollider(false);
                if (engine::NavMeshAgent* a = agent.get()) a->setDestination(stove->cookPos->position());
            }
            if (canvas) canvas->sceneObject().setActive(false);
            return;
        }
        default:
            if (canvas) canvas->sceneObject().setActive(true);
            return;
    }
}

void Chef::ActivateAgent(bool status) {
    engine::NavMeshAgent* a = agent.get();
    if (!a) return;
    // The agent is enabled before it is resumed and stopped before it is disabled, so both calls
    // reach an agent that is switched on.
    if (status) {
        a->setEnabled(true);
        a->resume();
    } else {
        a->stop();
        a->setEnabled(false);
    }
}

void Chef::ActivateChefModel(int index) {
    // All models are hidden before the index is checked, which is why a bad index leaves the chef
    // with none shown.
    for (const auto& model : chefs)
        if (model) model->setActive(false);
    if (index < 0 || index >= static_cast<int>(chefs.size()) || !chefs[static_cast<std::size_t>(index)]) {
        engine::Log::warning("Chef: no model for level " + std::to_string(index + 1) + " (" +
                             std::to_string(chefs.size()) + " models authored); the chef shows none");
        return;
    }
    engine::SceneObject& model = *chefs[static_cast<std::size_t>(index)];
    model.setActive(true);
    // The animator has to follow the visible model, since SetBool() and update() drive whatever
    // `anim` points at. A model without an animator leaves the previous one in place.
    if (engine::Animator* a = model.getComponentInChildren<engine::Animator>(true)) anim = a;
}

// ---- work ----

bool Chef::GoCookFood(std::shared_ptr<Order> order) {
    if (!order || !CanTakeOrder()) return false;
    // The state changes before the order is stored. ChangeChefState() does not read the order, and
    // from here on CanTakeOrder() is false, so a second order cannot replace this one.
    ChangeChefState(ChefState::GoingToCook);
    orderToCook = std::move(order);
    if (engine::Image* img = foodImage.get()) {
        if (const Food* dish = orderToCook->orderedFood.get()) img->sprite = dish->orderSprite;
    }
    ShowOrderPicture(true);
    // Stored as well as sent to the agent, because the contact handlers compare the stove's
    // position with targetPos to recognise the arrival.
    targetPos = assignedStove->cookPos->position();
    ActivateAgent(true);
    if (engine::NavMeshAgent* a = agent.get()) a->setDestination(targetPos);
    SetBool("walk", true);
    // Comes after the state and the target are set: a chef that already stands at its stove
    // touches the collider as soon as it is on, and that contact must pass the arrival test.
    SetStoveCollider(true);
    return true;
}

void Chef::StartCooking() {
    Stove* stove = assignedStove.get();
    const Food* dish = orderToCook ? orderToCook->orderedFood.get() : nullptr;
    if (!stove || !dish) {
        // The dish template is gone: nothing can be cooked for this order.
        engine::Log::warning("Chef: the ordered dish has no template; the order is dropped");
        // The order is let go and the state is Waiting before the manager is asked, since
        // AskForNextOrder() offers nothing to a chef that cannot take an order.
        orderToCook.reset();
        ShowOrderPicture(false);
        ChangeChefState(ChefState::Waiting);
        if (chefManager) chefManager->AskForNextOrder(*this);
        return;
    }
    const engine::Vec3 at = stove->foodPos ? stove->foodPos->position() : stove->transform().position();
    engine::SceneObject& clone =
        sceneObject().scene().world().instantiate(dish->sceneObject(), at, engine::math::identity());
    // The dish starts at size zero and grows to 1 over the cook time as it is now. The timer in
    // update() reads CookTime() anew each frame, so a change of tuning during cooking alters the
    // timer but not this growth.
    clone.transform().setLocalScale(engine::Vec3{0.0f});
    DOScaleFood(clone, CookTime());
    // The order carries the clone from here on. Delivery, the counter and a merge all find the
    // dish through foodInstance.
    orderToCook->foodInstance = clone;
    cookTimer = 0;
    startCookTimer = true;
    if (engine::Animator* a = anim.get()) {
        // Which of the cooking animations plays is a look, not a game event: it draws from the cosmetic
        // stream, so a new variant never shifts the game's own random sequence.
        engine::Random& looks = sceneObject().scene().world().subsystem<engine::CosmeticRandom>().random();
        a->setInteger("cookAnimNum", looks.range(0, 3));
        a->setBool("cook", true);
    }
    engine::tween::rotate(transform(), kFacingEuler, kFaceTurnTime);
    // Leaving GoingToCook is what stops onTriggerStay() from starting the same dish again while
    // the contact lasts.
    ChangeChefState(ChefState::Cooking);
    stove->PlaySmoke(true);
}

void Chef::DiscardDish(engine::SceneObject& dish) {
    // The order goes back to be cooked again with a dish of its own; this one is nobody's any more.
    sceneObject().scene().world().destroy(dish);
}

void Chef::DOScaleFood(engine::SceneObject& dish, float totalCookTime) {
    // The growth tween started in StartCooking() may still be running when a merge calls this with
    // a time of 0, and two scale tweens on one dish would work against each other.
    engine::tween::killTarget(dish.transform());
    engine::tween::scale(dish.transform(), 1.0f, std::max(0.0f, totalCookTime));
}

void Chef::DeliverToCounter() {
    // Only a dish just cooked or held at the stove can set off; a carried dish already has its spot.
    if (currentChefState != ChefState::Cooking && currentChefState != ChefState::CookedWaiting) return;
    if (!orderToCook) return;
    startCookTimer = false;
    cookTimer = 0;
    if (engine::Image* fill = foodTimerImage.get()) fill->setFillAmount(0);
    if (Stove* stove = assignedStove.get()) stove->PlaySmoke(false);
    if (!foodTable)
        engine::Log::once(engine::LogLevel::Warning, "Chef: no counter (foodTable); finished dishes stay at the stove");
    dropPos = foodTable ? foodTable->GetAvailablePos() : engine::Ref<engine::Transform>();
    if (engine::SceneObject* dish = orderToCook->foodInstance.get()) {
        dish->transform().setParent(&transform(), true);
        dish->transform().setPosition(carryPos ? carryPos->position() : transform().position());
    }
    ChangeChefState(ChefState::Delivering);
    if (dropPos) {
        SetBool("walk", true);
        SetBool("cook", false);
        SetBool("carry", true);
        targetPos = dropPos->position();
        if (engine::NavMeshAgent* a = agent.get()) a->setDestination(targetPos);
        // The counter is sliding (a kitchen upgrade): aim again where it stops.
        if (MovingByTween(dropPos.get())) startRoutine(RepathWhenCounterSettled());
    } else {
        SetBool("walk", false);
        SetBool("cook", false);
        ChangeChefState(ChefState::CookedWaiting);
    }
}

void Chef::DropOnCounter() {
    ShowOrderPicture(false);
    if (engine::Animator* a = anim.get()) a->setTrigger("drop");
    SetBool("carry", false);
    SetBool("walk", false);
    // Order and position are copied first, because the order is released from the chef below while
    // the counter still needs both.
    const std::shared_ptr<Order> order = orderToCook;
    const engine::Ref<engine::Transform> pos = dropPos;
    // Once the state is Waiting, further contacts with the same counter position fail the test in
    // TestCounterContact(), so a dish is set down once.
    ChangeChefState(ChefState::Waiting);
    // Let go of the order before the counter announces the dish: a waiter that takes it within that call
    // must not find this chef still cooking for the same customer.
    if (orderToCook == order) orderToCook.reset();
    if (FoodTable* table = foodTable.get(); table && order && !table->PutOnTable(order, pos)) {
        // The counter could not take the dish: cook it again rather than lose the order.
        engine::Log::warning("Chef: the counter refused the dish; its order goes back to the queue");
        // A refused dish is destroyed before its order returns to the queue, since StartCooking()
        // makes a new clone for it and would leave the old one behind.
        if (engine::SceneObject* dish = order->foodInstance.get()) DiscardDish(*dish);
        if (chefManager) chefManager->ReturnOrder(order);
    }
    dropPos = nullptr;
    // Comes last, when the order and the drop position are cleared: the manager may hand over a
    // new order within this call.
    if (chefManager) chefManager->AskForNextOrder(*this);
}

// ---- contacts ----

void Chef::onTriggerEnter(engine::Collider& other) {
    // Kept for RepathToDropPos(), which may have to test a contact that began earlier. It is not
    // cleared when the contact ends, so StillTouching() has to confirm it first.
    collided = other;
    TestCounterContact(other);
    Stove* stove = other.sceneObject().getComponent<Stove>();
    // Other chefs' stoves on the way are ignored, and the position must equal the target the chef
    // was sent to, not just any contact with its stove.
    if (stove && stove == assignedStove.get() && stove->cookPos && currentChefState == ChefState::GoingToCook &&
        Utility::ComparePosIgnoringY(stove->cookPos->position(), targetPos, kArrivalAccuracy))
        StartCooking();
}

void Chef::onTriggerStay(engine::Collider& other) {
    // A contact that began before the chef had this target (it stood there already, or the target moved
    // onto it) counts as arrival too.
    TestCounterContact(other);
    Stove* stove = other.sceneObject().getComponent<Stove>();
    if (stove && stove == assignedStove.get() && stove->cookPos && currentChefState == ChefState::GoingToCook &&
        Utility::ComparePosIgnoringY(stove->cookPos->position(), targetPos, kArrivalAccuracy))
        StartCooking();
}

void Chef::TestCounterContact(engine::Collider& other) {
    // The position decides which of the tagged counter positions is meant. A chef passing others
    // on its way keeps walking until the contact is the one at its target.
    if (currentChefState == ChefState::Delivering && other.sceneObject().compareTag("foodPos") &&
        Utility::ComparePosIgnoringY(other.transform().position(), targetPos, kArrivalAccuracy))
        DropOnCounter();
}

bool Chef::StillTouching(const engine::Collider& other) const {
    engine::PhysicsSystem* physics = sceneObject().scene().world().findSubsystem<engine::PhysicsSystem>();
    if (!physics) return false;
    // Any collider of the chef counts. Without a physics system the answer is no, and the arrival
    // is left to the trigger handlers.
    for (const engine::Collider* mine : sceneObject().getComponents<engine::Collider>())
        if (physics->touching(*mine, other)) return true;
    return false;
}

// ---- merge ----

void Chef::TweenToMergePos(engine::Vec3 pos, int index) {
    const ChefState before = currentChefState;
    currentChefState = ChefState::Merging;

    engine::Vec3 first = pos;
    if (index == 1) first = pos + engine::Vec3{1.0f, 0.0f, 0.0f};
    if (index == 2) first = pos - engine::Vec3{1.0f, 0.0f, 0.0f};
    const engine::Ref<Chef> self(this);
    engine::tween::move(transform(), first, kMergeStepTime).setLink(*this).onComplete([self, pos, index] {
        Chef* c = self.get();
        if (!c) return;
        engine::tween::move(c->transform(), pos, kMergeStepTime).setLink(*c).onComplete([self, pos, index] {
            Chef* chef = self.get();
            if (!chef || index != 0) return;
            if (ChefManager* manager = chef->chefManager.get())
                chef->startRoutine(manager->MergerTween(pos));
        });
    });
    engine::tween::rotate(transform(), kFacingEuler, kMergeStepTime);

    startCookTimer = false;
    cookTimer = 0;
    if (engine::Image* fill = foodTimerImage.get()) fill->setFillAmount(0);
    if (engine::Image* img = foodImage.get()) img->sprite.clear();
    ShowOrderPicture(false);
    // With its picture gone and its progress at zero the status bubble says nothing; left up, it flew
    // at the camera as a large blank bubble. The merged chef shows it again with its next order.
    if (canvas) canvas->sceneObject().setActive(false);

    const std::shared_ptr<Order> order = orderToCook;
    ChefManager* manager = chefManager.get();
    FoodTable* table = foodTable.get();
    auto returnOrder = [&] {
        if (!order) return;
        if (manager)
            manager->ReturnOrder(order);
        else
            engine::Log::warning("Chef: no chef manager to take back an order; the order is lost");
    };
    auto putDown = [&](engine::Ref<engine::Transform> at) {
        engine::SceneObject* dish = order->foodInstance.get();
        if (table->PutOnTable(order, at)) {
            if (dish) DOScaleFood(*dish, 0);
        } else {
            if (dish) DiscardDish(*dish);
            returnOrder();
        }
    };
    auto handOverDish = [&] {
        if (Stove* stove = assignedStove.get()) stove->PlaySmoke(false);
        if (!order) return;
        engine::Ref<engine::Transform> at = table ? table->GetAvailablePos() : engine::Ref<engine::Transform>();
        if (at) {
            putDown(at);
        } else {
            if (engine::SceneObject* dish = order->foodInstance.get()) DiscardDish(*dish);
            returnOrder();
        }
    };
    switch (before) {
        case ChefState::GoingToCook:
            // The stove is left as an idle stove is: its collider off.
            SetStoveCollider(false);
            returnOrder();
            break;
        case ChefState::Cooking:
        case ChefState::CookedWaiting:
            handOverDish();
            break;
        case ChefState::Delivering:
            if (order && table && dropPos)
                putDown(dropPos);
            else
                handOverDish();
            break;
        case ChefState::Waiting:
        case ChefState::Merging:
            break;
    }
    if (orderToCook == order) orderToCook.reset();
    dropPos = nullptr;
}

// ---- listeners ----

void Chef::Customer_CustomerAngryLeaveEvent(std::shared_ptr<Order> order) {
    // The cooking goes on and only the link to the customer is cut, so the dish reaches the
    // counter without one. Orders are compared by identity, so another order of the same dish is
    // not affected.
    if (order && order == orderToCook) orderToCook->customer = nullptr;
}

void Chef::Customer_foodLockedinEvent(std::shared_ptr<Order> order) {
    if (order && order == orderToCook) orderToCook->customer = nullptr;
}

void Chef::RestarauntManager_onKitchenUpgraded(engine::Ref<Stove>) {
    if (currentChefState != ChefState::Delivering) return;
    // The upgraded stove does not matter here. An upgrade may move the counter, and the delay
    // gives that movement time to begin before DelayGet() looks for it.
    invoke("DelayGet", kUpgradeRepathDelay);
}

void Chef::DelayGet() {
    // A chef that is delivering then re-paths to the spot it carries to now: whether that is still the
    // delivery of the upgrade or a later one, the destination is its current drop spot either way.
    if (currentChefState != ChefState::Delivering || !dropPos) return;
    startRoutine(RepathWhenCounterSettled());
}

// Whichever delivery the chef is on once the counter has settled, it aims at the spot it carries to now;
// RepathToDropPos leaves a chef that is not delivering alone.
engine::Routine Chef::RepathWhenCounterSettled() {
    if (MovingByTween(dropPos.get())) co_await engine::waitUntil([this] { return !MovingByTween(dropPos.get()); });
    RepathToDropPos();
}

void Chef::RestarauntManager_onCounterMoved() { RepathToDropPos(); }

void Chef::RepathToDropPos() {
    if (currentChefState != ChefState::Delivering || !dropPos) return;
    targetPos = dropPos->position();
    if (engine::NavMeshAgent* a = agent.get()) a->setDestination(targetPos);
    // The counter position may have stopped on top of the chef. Such a contact began earlier, so
    // it is tested here against the new target instead of waiting for the next trigger call.
    if (engine::Collider* c = collided.get(); c && StillTouching(*c)) TestCounterContact(*c);
}

// ---- every frame ----

void Chef::update() {
    if (startCookTimer) {
        if (cookTimer < 1) {
            const float total = CookTime();
            cookTimer += total > 0 ? engine::Time::deltaTime() / total : 1.0f;
            if (engine::Image* fill = foodTimerImage.get()) fill->setFillAmount(cookTimer);
        } else {
            cookTimer = 0;
            if (engine::Image* fill = foodTimerImage.get()) fill->setFillAmount(0);
            startCookTimer = false;
            DeliverToCounter();
        }
    }
    if (engine::Transform* c = canvas.get()) {
        // Only a turn of the chef changes what this gives; most of the time it stands at its stove.
        const engine::Quat q = transform().rotation();
        if (!canvasTurnedFor_ || *canvasTurnedFor_ != q) {
            c->setEulerAngles(engine::Vec3{50.0f, 0.0f, -q.z});
            canvasTurnedFor_ = q;
        }
    }
    engine::Animator* a = anim.get();
    if (engine::NavMeshAgent* ag = agent.get()) {
        const engine::Vec3 v = ag->velocity();
        if (a) a->setBool(kWalkParameter, glm::dot(v, v) >= kWalkVelocitySq);
        const ::GameData* data = GlobalVariables::GameData.get();  // looked up once, read twice
        const int slot = chefLevel - 1;
        if (data && slot >= 0 && slot < static_cast<int>(data->Settings.chefLvlSpeed.size()))
            ag->speed = data->Settings.chefLvlSpeed[static_cast<std::size_t>(slot)];
        else if (data)
            engine::Log::once(engine::LogLevel::Warning, "Chef: chefLvlSpeed has no entry for level " +
                                                             std::to_string(chefLevel) + "; walking speed kept");
    }
    if (a) a->setFloat(kWalkSpeedParameter, 1.0f + 0.1f * static_cast<float>(chefLevel - 1));
}

// ---- helpers ----

void Chef::SetStoveCollider(bool on) {
    Stove* stove = assignedStove.get();
    if (!stove) return;
    if (engine::Collider* c = stove->sceneObject().getComponentInChildren<engine::Collider>(true)) c->setEnabled(on);
}

void Chef::ShowOrderPicture(bool show) {
    if (engine::Image* img = foodImage.get()) img->setEnabled(show);
}

void Chef::SetBool(const char* name, bool value) {
    if (engine::Animator* a = anim.get()) a->setBool(name, value);
}
