#pragma once
// A small kitchen for order and counter tests: dish templates, a counter with three positions, the order
// queue, passive customers (their component is disabled, so only their identity matters) and, when a test
// needs them, real chefs owned by a chef manager that never runs its own start-up.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "game/data/GlobalVariables.h"
#include "game/restaurant/Chef.h"
#include "game/restaurant/ChefManager.h"
#include "game/restaurant/CookedOrder.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/Food.h"
#include "game/restaurant/FoodMenu.h"
#include "game/restaurant/FoodTable.h"
#include "game/restaurant/Order.h"
#include "game/restaurant/OrderManager.h"
#include "game/restaurant/Stove.h"

namespace orders_test {

using engine::SceneObject;
using engine::Transform;

struct OrdersFixture : ::testing::Test {
    engine::World world;
    std::map<char, Food*> dishes;  // 'S' soup (starter), 'B' burger, 'P' pizza
    std::shared_ptr<FoodMenu> menu = std::make_shared<FoodMenu>();
    SceneObject* counterObject = nullptr;
    FoodTable* table = nullptr;
    std::vector<Transform*> pos;  // P1, P2, P3
    OrderManager* queue = nullptr;
    ChefManager* chefManager = nullptr;
    int dishObjects = 0;

    void SetUp() override {
        engine::Log::setEcho(false);
        GlobalVariables::GameData = std::make_shared<GameData>();
        GlobalVariables::GameData->currChefAmount = 2;  // every dish may be cooked

        int index = 1;
        for (char key : {'S', 'B', 'P'}) {
            SceneObject& tpl = world.createTemplate(std::string("Dish") + key);
            Food& food = tpl.addComponent<Food>();
            food.index = index;
            food.chefLevelRequired = index;
            ++index;
            dishes[key] = &food;
            menu->foodMenuList.emplace_back(&food);
        }

        counterObject = &world.createObject("Counter");
        counterObject->setActive(false);
        table = &counterObject->addComponent<FoodTable>();
        for (int i = 1; i <= 3; ++i) {
            SceneObject& p = world.createObject("P" + std::to_string(i), &counterObject->transform());
            p.setTag("foodPos");
            p.transform().setLocalPosition({static_cast<float>(i), 1.0f, 0.5f});
            pos.push_back(&p.transform());
            table->foodPosList.emplace_back(&p.transform());
        }
        counterObject->setActive(true);

        SceneObject& q = world.createObject("OrderManager");
        queue = &q.addComponent<OrderManager>();
        queue->foodTable = table;
    }


    // A chef manager whose start-up rebuild never runs (its object stays inactive); the counter and the
    // queue know it.
    ChefManager& makeChefManager() {
        SceneObject& o = world.createObject("ChefManager");
        o.setActive(false);
        chefManager = &o.addComponent<ChefManager>();
        chefManager->foodTable = table;
        chefManager->orderManager = queue;
        chefManager->foodMenu = menu;
        queue->chefManager = chefManager;
        table->chefManager = chefManager;
        return *chefManager;
    }

    // A chef on the roster, idle; with a stove it can take orders (it has no agent, so it never walks).
    Chef& addChef(bool withStove) {
        if (!chefManager) makeChefManager();
        SceneObject& o = world.createObject("Chef" + std::to_string(chefManager->chefsList.size()));
        Chef& chef = o.addComponent<Chef>();
        chef.chefManager = chefManager;
        chef.foodTable = table;
        if (withStove) {
            SceneObject& s = world.createObject("Stove");
            Stove& stove = s.addComponent<Stove>();
            SceneObject& cook = world.createObject("CookPos", &s.transform());
            stove.cookPos = &cook.transform();
            chef.assignedStove = &stove;
        }
        chefManager->chefsList.emplace_back(&chef);
        return chef;
    }

    Customer& makeCustomer(const std::string& name) {
        SceneObject& o = world.createObject(name);
        o.setActive(false);
        Customer& c = o.addComponent<Customer>();
        c.setEnabled(false);
        o.setActive(true);
        return c;
    }

    std::shared_ptr<Order> order(char dish, Customer* customer) {
        return std::make_shared<Order>(dishes.at(dish), customer, nullptr);
    }

    // An order as a chef holds it after cooking: with its dish object.
    std::shared_ptr<Order> cookedOrder(char dish, Customer* customer) {
        auto o = order(dish, customer);
        SceneObject& d = world.createObject(std::string("Cooked") + dish + std::to_string(++dishObjects));
        o->foodInstance = &d;
        return o;
    }

    // What a chef does: reserve a position and set the dish down there. Returns the new record.
    std::shared_ptr<CookedOrder> chefSetsDown(char dish, Customer* customer) {
        auto drop = table->GetAvailablePos();
        EXPECT_TRUE(drop) << "no free position for the test's dish";
        const std::size_t before = table->cookedOrderList.size();
        table->PutOnTable(cookedOrder(dish, customer), drop);
        EXPECT_EQ(table->cookedOrderList.size(), before + 1);
        return table->cookedOrderList.empty() ? nullptr : table->cookedOrderList.back();
    }

    // Every counter position is in exactly one condition (free once, reserved, or with one dish on it),
    // and no two listed dishes share a position.
    void ExpectConsistent() {
        for (Transform* p : pos) {
            SCOPED_TRACE(p->sceneObject().name());
            int freeCount = 0;
            for (const auto& r : table->foodAvailablePosList) freeCount += r.get() == p ? 1 : 0;
            const int conditions =
                freeCount + (table->IsPosReserved(p) ? 1 : 0) + (table->IsPosOccupied(p) ? 1 : 0);
            EXPECT_EQ(conditions, 1);
            int listed = 0;
            for (const auto& co : table->cookedOrderList) listed += co && co->posAtTable.get() == p ? 1 : 0;
            EXPECT_LE(listed, 1);
        }
    }

    std::vector<Transform*> freeList() const {
        std::vector<Transform*> out;
        for (const auto& r : table->foodAvailablePosList) out.push_back(r.get());
        return out;
    }
};

// Counts raises of the counter's two events for as long as it lives.
struct CounterEvents {
    int dishSet = 0;
    int spaceFreed = 0;
    std::vector<std::shared_ptr<CookedOrder>> dishes;
    CounterEvents() {
        FoodTable::FoodSetOnChefTableEvent.add(
            [this](std::shared_ptr<CookedOrder> co) {
                ++dishSet;
                dishes.push_back(std::move(co));
            },
            this);
        FoodTable::SpaceFreedOnCounter.add([this] { ++spaceFreed; }, this);
    }
    ~CounterEvents() {
        FoodTable::FoodSetOnChefTableEvent.removeOwner(this);
        FoodTable::SpaceFreedOnCounter.removeOwner(this);
    }
    CounterEvents(const CounterEvents&) = delete;
    CounterEvents& operator=(const CounterEvents&) = delete;
};

}  // namespace orders_test
