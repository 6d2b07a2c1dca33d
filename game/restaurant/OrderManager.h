#pragma once
// The order queue between customers and chefs: orders no chef has taken yet, oldest first. It matches new
// orders with spare dishes on the counter and new dishes with queued orders, so no dish is cooked twice for
// one customer and no dish on the counter is wasted while a customer for it waits.
#include <memory>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ChefManager;
class CookedOrder;
class FoodTable;
class Order;

class OrderManager : public engine::Behaviour<OrderManager> {
public:
    // The queue, oldest first. Read and shortened by the chef manager when a chef accepts an order.
    std::vector<std::shared_ptr<Order>> orderList;
    engine::Ref<ChefManager> chefManager;
    engine::Ref<FoodTable> foodTable;

    void onEnable() override;
    void onDisable() override;
    void remapRefs(const engine::CloneMap& map) override;

    // A chef pulled into a merge before its dish reached the counter gives its order back: it joins the
    // back of the queue and waits until a chef next asks for work.
    void AddReturnedOrder(std::shared_ptr<Order> returnOrder);
    // The head of the queue without removing it, or none.
    std::shared_ptr<Order> GetNextOrder() const;

    void Customer_PlaceOrderEvent(std::shared_ptr<Order> order);
    void Customer_CustomerAngryLeaveEvent(std::shared_ptr<Order> order);
    void FoodTable_FoodSetOnChefTableEvent(std::shared_ptr<CookedOrder> cookedOrder);
};
