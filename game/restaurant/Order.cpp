/*
 * Builds an order by moving the three handles it is given into its fields.
 */
#include "game/restaurant/Order.h"

#include <utility>

Order::Order(engine::Ref<Food> orderedFood, engine::Ref<Customer> customer,
             engine::Ref<engine::SceneObject> foodInstance)
    : orderedFood(std::move(orderedFood)), customer(std::move(customer)), foodInstance(std::move(foodInstance)) {}
