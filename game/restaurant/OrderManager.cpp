/*
 * Pairs customers with dishes in response to three events while enabled. A placed order takes a
 * spare dish from the counter or joins the queue and prompts the chef manager; an angry departure
 * withdraws the order or releases the dish meant for that customer; a dish set down without a
 * customer goes to the oldest queued order for it. Dishes match by template identity, and a match
 * is made by writing the customer into the counter's shared record.
 */
#include "game/restaurant/OrderManager.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "game/restaurant/ChefManager.h"
#include "game/restaurant/CookedOrder.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/FoodTable.h"
#include "game/restaurant/Order.h"

void OrderManager::onEnable() {
    Customer::PlaceOrderEvent.add([this](std::shared_ptr<Order> o) { Customer_PlaceOrderEvent(std::move(o)); },
                                  this);
    Customer::CustomerAngryLeaveEvent.add(
        [this](std::shared_ptr<Order> o) { Customer_CustomerAngryLeaveEvent(std::move(o)); }, this);
    FoodTable::FoodSetOnChefTableEvent.add(
        [this](std::shared_ptr<CookedOrder> co) { FoodTable_FoodSetOnChefTableEvent(std::move(co)); }, this);
}

// The events are static and their handlers capture `this`, so a handler left registered could run
// on a component that is disabled or gone.
void OrderManager::onDisable() {
    Customer::PlaceOrderEvent.removeOwner(this);
    Customer::CustomerAngryLeaveEvent.removeOwner(this);
    FoodTable::FoodSetOnChefTableEvent.removeOwner(this);
}

void OrderManager::remapRefs(const engine::CloneMap& map) {
    map.remap(chefManager);
    map.remap(foodTable);
}

void OrderManager::AddReturnedOrder(std::shared_ptr<Order> returnOrder) {
    if (!returnOrder) return;
    if (std::find(orderList.begin(), orderList.end(), returnOrder) != orderList.end()) {
        engine::Log::warning("OrderManager: a returned order is already queued; kept once");
        return;
    }
    orderList.push_back(std::move(returnOrder));
}

std::shared_ptr<Order> OrderManager::GetNextOrder() const {
    return orderList.empty() ? nullptr : orderList.front();
}

void OrderManager::Customer_PlaceOrderEvent(std::shared_ptr<Order> order) {
    if (!order) return;
    if (std::find(orderList.begin(), orderList.end(), order) != orderList.end()) {
        engine::Log::warning("OrderManager: an order placed twice is queued once");
        return;
    }
    // A spare copy of the dish on the counter serves the new customer at once; nothing is cooked for it.
    if (FoodTable* table = foodTable.get()) {
        for (const auto& co : table->cookedOrderList) {
            // An order without a dish is excluded, as its empty reference would equal that of a
            // record without one.
            if (co && order->orderedFood && co->cookedFood.get() == order->orderedFood.get() && !co->customer) {
                co->customer = order->customer;
                return;
            }
        }
    } else {
        engine::Log::once(engine::LogLevel::Warning, "OrderManager: no counter; every order is cooked");
    }
    // Queued before the chef manager is asked, because chefs are given their work from this list.
    orderList.push_back(order);
    if (ChefManager* chefs = chefManager.get()) {
        chefs->AssignOrderToChef();
    } else {
        engine::Log::once(engine::LogLevel::Warning,
                          "OrderManager: no chef manager; orders wait in the queue until a chef asks");
    }
}

void OrderManager::Customer_CustomerAngryLeaveEvent(std::shared_ptr<Order> order) {
    if (!order) return;
    // An order still in the queue has no chef and no dish yet, so removing it is all there is to
    // do.
    if (auto it = std::find(orderList.begin(), orderList.end(), order); it != orderList.end()) {
        orderList.erase(it);
        return;
    }
    FoodTable* table = foodTable.get();
    // An order without a customer would compare equal to spare dishes below, so it stops here.
    if (!table || !order->customer) return;
    for (const auto& co : table->cookedOrderList) {
        // The customer is compared as well as the dish, because several dishes of one kind may
        // stand here for different customers.
        if (co && co->cookedFood.get() == order->orderedFood.get() && co->customer == order->customer) {
            // The dish stays on the counter for the next customer who orders it.
            co->customer = nullptr;
            return;
        }
    }
}

void OrderManager::FoodTable_FoodSetOnChefTableEvent(std::shared_ptr<CookedOrder> cookedOrder) {
    if (!cookedOrder || cookedOrder->customer || !cookedOrder->cookedFood) return;
    for (auto it = orderList.begin(); it != orderList.end(); ++it) {
        const std::shared_ptr<Order>& queued = *it;
        // A queued order nobody waits for any more (given back after its customer left) cannot take the dish.
        if (!queued || queued->orderedFood.get() != cookedOrder->cookedFood.get() || !queued->customer) continue;
        // The customer is copied before the erase, which invalidates `queued` and may release the
        // order. With soup for A, salad for B and soup for C queued, a spare soup goes to A, and B
        // and C stay in order.
        cookedOrder->customer = queued->customer;
        orderList.erase(it);
        return;
    }
}
