#pragma once
// A dish set down on the counter. Owned by the counter's list until a waiter takes it, then by that
// waiter. The customer is copied from the order when the dish is set down; later changes to the order do
// not reach it.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

class Customer;
class Food;
class Order;

class CookedOrder {
public:
    CookedOrder(const Order& cookedOrder, engine::Ref<engine::Transform> pos);
    CookedOrder(const std::shared_ptr<Order>& cookedOrder, engine::Ref<engine::Transform> pos);

    // The dish (its menu template).
    engine::Ref<Food> cookedFood;
    // Who the dish is for; none for a dish nobody waits for.
    engine::Ref<Customer> customer;
    // The counter position the dish stands on.
    engine::Ref<engine::Transform> posAtTable;
    // The dish object itself.
    engine::Ref<engine::SceneObject> foodInstance;
};
