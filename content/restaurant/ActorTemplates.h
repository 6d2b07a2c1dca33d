#pragma once
// Templates of everything the restaurant clones: the dishes and their menu, customers, chefs (one model
// per level), waiters and the short visual effects the pools hand out.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class World;
}

class Chef;
class Customer;
class Food;
class FoodMenu;
class Waiter;

namespace content {

struct ActorTemplates {
    std::shared_ptr<FoodMenu> menu;
    engine::Ref<Customer> customer;
    engine::Ref<Chef> chef;
    engine::Ref<Waiter> waiter;
};

// Made once per world (templates outlive scenes); later calls return the same templates.
ActorTemplates LoadActorTemplates(engine::World& world);

}  // namespace content
