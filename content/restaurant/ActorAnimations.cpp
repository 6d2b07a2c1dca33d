/*
 * Builds animation state machines out of named parameters, states with a length and a loop flag,
 * and the transitions between them. Each call makes a new controller and returns it as const, so
 * all states and transitions must be added before the return. Code that sets a parameter must
 * spell its name as it is here.
 */
#include "content/restaurant/ActorAnimations.h"

#include <string>

#include "engine/anim/AnimatorController.h"

namespace content {

std::shared_ptr<const engine::AnimatorController> CustomerAnimations() {
    auto c = std::make_shared<engine::AnimatorController>("Customer");
    c->addBool("walk").addTrigger("sit").addTrigger("stand").addBool("eat");
    c->addState("Idle", 1.2f, true);
    c->addState("Walk", 0.8f, true);
    c->addState("Sit", 0.6f, false);
    c->addState("Seated", 1.5f, true);
    c->addState("Eat", 1.0f, true);
    c->addState("Stand", 0.5f, false);
    // Sitting and standing can start from any state, so a customer can be made to stand while
    // eating as well as while seated.
    c->addAnyStateTransition("Sit").whenTrigger("sit");
    c->addAnyStateTransition("Stand").whenTrigger("stand");
    c->addTransition("Idle", "Walk").whenTrue("walk");
    c->addTransition("Walk", "Idle").whenFalse("walk");
    c->addTransition("Sit", "Seated").withExitTime(1.0f);
    c->addTransition("Seated", "Eat").whenTrue("eat");
    c->addTransition("Eat", "Seated").whenFalse("eat");
    c->addTransition("Stand", "Idle").withExitTime(1.0f);
    c->addTransition("Stand", "Walk").whenTrue("walk").withExitTime(1.0f);
    return c;
}

std::shared_ptr<const engine::AnimatorController> ChefAnimations() {
    auto c = std::make_shared<engine::AnimatorController>("Chef");
    c->addBool("walk").addBool("cook").addInt("cookAnimNum").addBool("carry").addTrigger("drop").addFloat("walkSpeed", 1.0f);
    c->addState("Idle", 1.2f, true);
    c->addState("Walk", 0.8f, true).speedParameter = "walkSpeed";
    for (int i = 0; i < 3; ++i) c->addState("Cook" + std::to_string(i), 1.0f, true);
    c->addState("Carry", 0.8f, true);
    c->addState("Drop", 0.3f, false);
    c->addTransition("Idle", "Walk").whenTrue("walk");
    c->addTransition("Walk", "Idle").whenFalse("walk");
    // With cook true, cookAnimNum 2 leads to Cook2, and a value outside 0 to 2 leads to none of
    // them. The Cook states and Carry have no transitions of their own; the any-state ones end
    // them.
    for (int i = 0; i < 3; ++i)
        c->addAnyStateTransition("Cook" + std::to_string(i)).whenTrue("cook").whenEquals("cookAnimNum", i);
    c->addAnyStateTransition("Carry").whenTrue("carry");
    c->addAnyStateTransition("Drop").whenTrigger("drop");
    c->addTransition("Drop", "Idle").withExitTime(1.0f);
    return c;
}

std::shared_ptr<const engine::AnimatorController> WaiterAnimations() {
    auto c = std::make_shared<engine::AnimatorController>("Waiter");
    c->addBool("walk").addFloat("walkSpeed", 1.0f).addBool("carry").addTrigger("pick").addTrigger("drop");
    c->addState("Idle", 1.2f, true);
    c->addState("Walk", 0.8f, true).speedParameter = "walkSpeed";
    c->addState("Carry", 0.8f, true).speedParameter = "walkSpeed";
    c->addState("Pick", 0.35f, false);
    c->addState("Drop", 0.35f, false);
    // The carry test leaves a waiter with a dish to the transition into Carry, even when walk is
    // true as well.
    c->addTransition("Idle", "Walk").whenTrue("walk").whenFalse("carry");
    c->addTransition("Walk", "Idle").whenFalse("walk");
    c->addTransition("Idle", "Carry").whenTrue("carry");
    c->addTransition("Walk", "Carry").whenTrue("carry");
    c->addTransition("Carry", "Walk").whenFalse("carry").whenTrue("walk");
    c->addTransition("Carry", "Idle").whenFalse("carry").whenFalse("walk");
    c->addAnyStateTransition("Pick").whenTrigger("pick");
    c->addAnyStateTransition("Drop").whenTrigger("drop");
    // Pick goes on to Carry whatever the carry parameter says; if that is still false, Carry is
    // left again for Walk or Idle.
    c->addTransition("Pick", "Carry").withExitTime(1.0f);
    c->addTransition("Drop", "Idle").withExitTime(1.0f);
    return c;
}

}  // namespace content
