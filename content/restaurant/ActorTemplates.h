#pragma once
// Templates of everything the restaurant clones: the dishes and their menu, customers, chefs (one model
// per level), waiters and the short visual effects the pools hand out.
#include <memory>
#include <string>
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

class ContentFile;
class LoadedContent;
struct ModelsContent;

// data/menu.json as read and checked: the dishes in menu order and the actors' walking.
struct MenuContent {
    struct Dish {
        std::string name;           // a model of data/models.json, which draws the dish
        int index = 1;              // its entry in the economy's per-dish lists (1 to 5)
        int chefLevelRequired = 0;  // 0: any chef
        std::string sprite;
    };
    std::vector<Dish> dishes;
    float customerSpeed = 1, waiterSpeed = 1, agentAcceleration = 1, agentAngularSpeed = 1;
    float customerEatSeconds = 5;  // how long a served customer eats

    static MenuContent Read(const ContentFile& menu, const ModelsContent& models);
    static const MenuContent& Of(LoadedContent& content);
};

struct ActorTemplates {
    std::shared_ptr<FoodMenu> menu;
    engine::Ref<Customer> customer;
    engine::Ref<Chef> chef;
    engine::Ref<Waiter> waiter;
};

// Made once per world (templates outlive scenes); later calls return the same templates.
ActorTemplates LoadActorTemplates(engine::World& world);

}  // namespace content
