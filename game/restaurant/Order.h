#pragma once
// What a seated customer asks for. Shared (std::shared_ptr) between the customer, the order queue and the
// chef that cooks it; the last holder lets it go.
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class Customer;
class Food;

class Order {
public:
    Order(engine::Ref<Food> orderedFood, engine::Ref<Customer> customer,
          engine::Ref<engine::SceneObject> foodInstance);

    // The dish ordered (a menu template).
    engine::Ref<Food> orderedFood;
    // The customer waiting for it; none once the customer no longer waits for this order.
    engine::Ref<Customer> customer;
    // The dish being cooked, cloned by the chef when cooking starts; none until then.
    engine::Ref<engine::SceneObject> foodInstance;
};
