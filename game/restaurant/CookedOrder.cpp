/*
 * Fills a counter record from an order given by reference or shared pointer, copying three fields
 * and keeping no hold on the order.
 */
#include "game/restaurant/CookedOrder.h"

#include <utility>

#include "game/restaurant/Order.h"

CookedOrder::CookedOrder(const Order& cookedOrder, engine::Ref<engine::Transform> pos)
    : cookedFood(cookedOrder.orderedFood),
      customer(cookedOrder.customer),
      posAtTable(std::move(pos)),
      foodInstance(cookedOrder.foodInstance) {}

CookedOrder::CookedOrder(const std::shared_ptr<Order>& cookedOrder, engine::Ref<engine::Transform> pos)
    : posAtTable(std::move(pos)) {
    // With a null order only the position is set; the other fields stay default-constructed.
    if (!cookedOrder) return;
    cookedFood = cookedOrder->orderedFood;
    customer = cookedOrder->customer;
    foodInstance = cookedOrder->foodInstance;
}
