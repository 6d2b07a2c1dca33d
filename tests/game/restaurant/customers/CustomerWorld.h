#pragma once
// A tiny restaurant for the customer tests: a floor with a walkable surface and a few obstacle boxes, a
// line with its front-spot trigger, tables with trigger chairs, a customer template (agent, collider,
// animator, order bubble, angry effects), the money manager and the money burst pool. Events raised by
// customers are recorded. Frames are 1/64 s so that normalised countdowns step in exact binary fractions.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/restaurant/ActorAnimations.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/nav/NavBoxSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GlobalVariables.h"
#include "game/economy/MoneyManager.h"
#include "game/restaurant/Chair.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/CustomerTable.h"
#include "game/restaurant/Food.h"
#include "game/restaurant/FoodMenu.h"
#include "game/restaurant/Order.h"
#include "game/util/ObjectPooling.h"

namespace custtest {

constexpr float kFrame = 1.0f / 64.0f;

// Layout. The line runs from the front spot towards -x; the spawn point sits at its far end.
inline const engine::Vec3 kSpawn{-8, 0, -8};
inline const engine::Vec3 kFront{0, 0, -8};
inline const engine::Vec3 kLeave{10, 0, -12};

struct Options {
    std::uint64_t seed = 1;
    // Floor surface and the front-spot trigger; without them customers stand where they spawn and every
    // contact is delivered by hand.
    bool navigation = false;
    int tables = 1;
    int chairsPerTable = 2;
    // chefLevelRequired of each menu dish, in menu order; dish i gets index i + 1.
    std::vector<int> dishLevels{1};
    // Offset of the front-spot trigger from customerQPos (float rounding of authored positions).
    engine::Vec3 frontSpotOffset{0.0f};
};

class CustomerWorld {
public:
    explicit CustomerWorld(Options opts = {}) : options(std::move(opts)), world(engine::WorldConfig{options.seed, {}}) {
        engine::Log::setEcho(false);
        engine::Log::clearRecent();
        data = std::make_shared<GameData>();
        data->Settings.secIntervalBetweenSpawns = 1000;  // tests that want a rate set their own
        data->Settings.incomeAdjust = 1;
        GlobalVariables::GameData = data;

        Customer::PlaceOrderEvent.add([this](std::shared_ptr<Order> o) { placed.push_back(o); }, this);
        Customer::CustomerAngryLeaveEvent.add([this](std::shared_ptr<Order> o) { angry.push_back(o); }, this);
        Customer::foodLockedinEvent.add([this](std::shared_ptr<Order> o) { locked.push_back(o); }, this);

        buildMenu();
        buildTemplates();
        if (options.navigation) buildFloor();
        buildLine();
        for (int t = 0; t < options.tables; ++t)
            addTable(engine::Vec3{-3.0f + 4.0f * static_cast<float>(t), 0, 2}, options.chairsPerTable);
        buildManagers();
    }
    ~CustomerWorld() {
        Customer::PlaceOrderEvent.removeOwner(this);
        Customer::CustomerAngryLeaveEvent.removeOwner(this);
        Customer::foodLockedinEvent.removeOwner(this);
        engine::Log::setEcho(true);
    }
    CustomerWorld(const CustomerWorld&) = delete;
    CustomerWorld& operator=(const CustomerWorld&) = delete;

    // A table at `center` with `count` chairs beside it, not yet known to the manager.
    CustomerTable& addTable(const engine::Vec3& center, int count) {
        engine::SceneObject& table = world.createObject("Table" + std::to_string(tables.size()));
        table.transform().setPosition(center);
        auto& t = table.addComponent<CustomerTable>();
        if (options.navigation) {
            engine::SceneObject& top = world.createObject("TableTop", &table.transform());
            top.transform().setLocalPosition({0, 0.4f, 0});
            top.addComponent<engine::NavBoxSource>(engine::Vec3{1, 0.8f, 1}, false);
        }
        for (int i = 0; i < count; ++i) {
            const float side = (i % 2 == 0) ? -1.3f : 1.3f;
            const float along = static_cast<float>(i / 2) * 1.2f;
            engine::SceneObject& c = world.createObject(table.name() + "Chair" + std::to_string(i), &table.transform());
            c.transform().setLocalPosition({side, 0.5f, along});
            c.transform().setLocalEulerAngles({0, side < 0 ? 90.0f : 270.0f, 0});
            auto& box = c.addComponent<engine::BoxCollider>(engine::Vec3{0.5f, 1, 0.5f});
            box.isTrigger = true;
            auto& chair = c.addComponent<Chair>();
            engine::SceneObject& sit = world.createObject("sitPos", &c.transform());
            sit.transform().setLocalPosition({0, -0.5f, 0});
            engine::SceneObject& food = world.createObject("foodPos", &table.transform());
            food.transform().setLocalPosition({side * 0.3f, 0.8f, along});
            chair.sitPos = &sit.transform();
            chair.foodPos = &food.transform();
            t.chairs.emplace_back(&chair);
            chairs.push_back(&chair);
        }
        tables.push_back(&t);
        return t;
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.step(kFrame);
    }
    // Steps until `done` holds (checked after each frame); the number of frames, or -1 after maxFrames.
    int stepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int f = 1; f <= maxFrames; ++f) {
            world.step(kFrame);
            if (done()) return f;
        }
        return -1;
    }

    // Spawns a customer and lets it take its first frame.
    Customer& spawn() {
        manager->SpawnCustomer();
        Customer* c = manager->customerInstance.get();
        EXPECT_NE(c, nullptr);
        step();
        return *c;
    }
    // Delivers the chair contact the way the physics step would.
    void touchChair(Customer& c, Chair& chair) { c.onTriggerEnter(*chair.sceneObject().getComponent<engine::BoxCollider>()); }
    void touchFrontSpot(Customer& c) { c.onTriggerEnter(*frontSpot->getComponent<engine::BoxCollider>()); }
    // Seats the head of the line, delivers its chair contact and steps until its order is placed.
    Customer& seatAndOrder() {
        Customer* head = manager->customerQueue.empty() ? &spawn() : manager->customerQueue.front().get();
        const std::size_t before = placed.size();
        manager->NextCustomerMoveToChair();
        EXPECT_TRUE(head->assignedChair);
        if (head->assignedChair) touchChair(*head, *head->assignedChair);
        EXPECT_GT(stepUntil([&] { return placed.size() > before; }, 200), 0);
        return *head;
    }

    // Free-list entries of this chair.
    int freeCount(const Chair* chair) const {
        int n = 0;
        for (const auto& c : manager->customerAvailableSitPosList) n += c.get() == chair ? 1 : 0;
        return n;
    }
    // A dish object as a waiter would carry it.
    engine::SceneObject& makeDish(std::size_t menuIndex = 0) {
        return world.instantiate(dishes[menuIndex]->sceneObject(), engine::Vec3{0, 1, 0}, engine::math::identity());
    }

    Options options;
    engine::World world;
    std::shared_ptr<GameData> data;
    std::shared_ptr<FoodMenu> menu = std::make_shared<FoodMenu>();
    std::vector<Food*> dishes;
    engine::SceneObject* customerTemplate = nullptr;
    engine::SceneObject* burstTemplate = nullptr;
    engine::NavMeshSurface* surface = nullptr;
    engine::SceneObject* frontSpot = nullptr;
    engine::Transform* spawnPos = nullptr;
    engine::Transform* qPos = nullptr;
    engine::Transform* leavePos = nullptr;
    std::vector<CustomerTable*> tables;
    std::vector<Chair*> chairs;
    CustomerManager* manager = nullptr;
    MoneyManager* money = nullptr;
    ObjectPooling* pooling = nullptr;

    std::vector<std::shared_ptr<Order>> placed, angry, locked;

private:
    void buildMenu() {
        for (std::size_t i = 0; i < options.dishLevels.size(); ++i) {
            engine::SceneObject& d = world.createTemplate("Dish" + std::to_string(i + 1));
            auto& f = d.addComponent<Food>();
            f.index = static_cast<int>(i) + 1;
            f.chefLevelRequired = options.dishLevels[i];
            f.orderSprite = "dish" + std::to_string(i + 1);
            dishes.push_back(&f);
            menu->foodMenuList.emplace_back(&f);
        }
    }

    void buildTemplates() {
        engine::SceneObject& root = world.createTemplate("Customer");
        auto& agent = root.addComponent<engine::NavMeshAgent>();
        agent.angularSpeed = 720;
        root.addComponent<engine::CapsuleCollider>(0.3f, 2.0f, engine::CapsuleAxis::Y, engine::Vec3{0, 1, 0});
        auto& anim = root.addComponent<engine::Animator>(content::CustomerAnimations());
        auto& customer = root.addComponent<Customer>();
        customer.moveSpeed = 3.0f;
        customer.agent = &agent;
        customer.anim = &anim;
        customer.foodMenu = menu;

        engine::SceneObject& canvas = world.createTemplate("Canvas", &root.transform());
        canvas.transform().setLocalPosition({0, 2.5f, 0});
        canvas.setActive(false);
        engine::SceneObject& foodImage = world.createTemplate("FoodImage", &canvas.transform());
        foodImage.setActive(false);
        engine::SceneObject& holder = world.createTemplate("TimerHolder", &canvas.transform());
        holder.setActive(false);
        engine::SceneObject& bar = world.createTemplate("TimerBar", &holder.transform());
        auto& barImage = bar.addComponent<engine::Image>();
        barImage.type = engine::Image::Type::Filled;
        customer.canvas = &canvas.transform();
        customer.foodImage = &foodImage.addComponent<engine::Image>();
        customer.foodTimerImage = &barImage;
        for (const char* n : {"AngryA", "AngryB"}) {
            engine::SceneObject& ps = world.createTemplate(n, &root.transform());
            auto& effect = ps.addComponent<engine::ParticleEffect>();
            effect.playOnEnable = false;
            ps.setActive(false);
            customer.angryPs.emplace_back(&effect);
        }
        customerTemplate = &root;

        burstTemplate = &world.createTemplate("MoneyDollarbillBlast");
        engine::SceneObject& label = world.createTemplate("Label", &burstTemplate->transform());
        label.addComponent<engine::Text>();
        burstTemplate->setActive(false);
    }

    void buildFloor() {
        engine::SceneObject& floor = world.createObject("Floor");
        surface = &floor.addComponent<engine::NavMeshSurface>();
        engine::SceneObject& ground = world.createObject("Ground", &floor.transform());
        ground.transform().setPosition({0, -0.1f, 0});
        ground.addComponent<engine::NavBoxSource>(engine::Vec3{30, 0.2f, 30}, true);
        engine::SceneObject& pillar = world.createObject("Pillar", &floor.transform());
        pillar.transform().setPosition({6, 0.5f, -3});
        pillar.addComponent<engine::NavBoxSource>(engine::Vec3{1, 1, 1}, false);
        engine::SceneObject& planter = world.createObject("Planter", &floor.transform());
        planter.transform().setPosition({-10, 0.5f, 6});
        planter.addComponent<engine::NavBoxSource>(engine::Vec3{2, 1, 1}, false);
    }

    void buildLine() {
        spawnPos = &world.createObject("SpawnPos").transform();
        spawnPos->setPosition(kSpawn);
        qPos = &world.createObject("QPos").transform();
        qPos->setPosition(kFront);
        leavePos = &world.createObject("LeavePos").transform();
        leavePos->setPosition(kLeave);
        if (options.navigation) {
            frontSpot = &world.createObject("FrontSpot");
            frontSpot->setTag("QStarPos");
            frontSpot->transform().setPosition(kFront + options.frontSpotOffset + engine::Vec3{0, 1, 0});
            frontSpot->addComponent<engine::BoxCollider>(engine::Vec3{0.4f, 2, 0.4f}).isTrigger = true;
        } else {
            // Present for hand-delivered contacts only: with no collider volume of its own in the way.
            frontSpot = &world.createObject("FrontSpot");
            frontSpot->setTag("QStarPos");
            frontSpot->transform().setPosition(kFront + options.frontSpotOffset + engine::Vec3{0, 50, 0});
            frontSpot->addComponent<engine::BoxCollider>(engine::Vec3{0.4f, 2, 0.4f}).isTrigger = true;
        }
    }

    void buildManagers() {
        engine::SceneObject& moneyObj = world.createObject("MoneyManager");
        auto& label = world.createObject("MoneyText").addComponent<engine::Text>();
        money = &moneyObj.addComponent<MoneyManager>();
        money->moneyText = &label;

        Pool pool;
        pool.poolName = "MoneyDollarbillBlast";
        pool.objectsToPool.emplace_back(burstTemplate);
        pool.amountToPool = 2;
        pooling = &world.createObject("Pools").addComponent<ObjectPooling>(std::vector<Pool>{pool});

        // The manager's awake registers the authored tables, so it is created with them in place.
        engine::SceneObject& m = world.createObject("CustomerManager");
        m.setActive(false);
        manager = &m.addComponent<CustomerManager>();
        for (CustomerTable* t : tables) manager->tables.emplace_back(t);
        manager->customerSpawnPos = spawnPos;
        manager->customerQPos = qPos;
        manager->customerLeavePos = leavePos;
        manager->customerPrefab = customerTemplate->getComponent<Customer>();
        m.setActive(true);
    }

};

}  // namespace custtest
