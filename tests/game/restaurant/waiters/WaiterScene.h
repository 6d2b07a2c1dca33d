#pragma once
// A small dining room for the waiter tests: a 30 x 30 walkable floor, a counter with two dish spots on its
// far side of the room, a few chairs with seated customers, a waiter template with an animator whose pick
// and drop clips take a known time, and a waiter manager. Time is driven by fixed frames.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavBoxSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/SphereCollider.h"
#include "game/data/GlobalVariables.h"
#include "game/restaurant/Chair.h"
#include "game/restaurant/CookedOrder.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/Food.h"
#include "game/restaurant/FoodTable.h"
#include "game/restaurant/Order.h"
#include "game/restaurant/Waiter.h"
#include "game/restaurant/WaiterManager.h"

namespace waitertest {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr float kPickTime = 0.5f;
inline constexpr float kDropTime = 0.3f;

inline std::shared_ptr<const engine::AnimatorController> waiterController() {
    auto c = std::make_shared<engine::AnimatorController>("Waiter");
    c->addBool("walk").addFloat("walkSpeed", 1.0f).addBool("carry").addTrigger("pick").addTrigger("drop");
    c->addState("Idle", 1.0f, true);
    c->addState("Pick", kPickTime, false);
    c->addState("Drop", kDropTime, false);
    c->addAnyStateTransition("Pick").whenTrigger("pick");
    c->addAnyStateTransition("Drop").whenTrigger("drop");
    c->addTransition("Pick", "Idle").withExitTime(1.0f);
    c->addTransition("Drop", "Idle").withExitTime(1.0f);
    return c;
}

inline float flatDistance(const engine::Vec3& a, const engine::Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

struct Seat {
    Chair* chair = nullptr;
    Customer* customer = nullptr;
};

class WaiterSceneTest : public ::testing::Test {
protected:
    engine::World world;
    std::shared_ptr<GameData> data = std::make_shared<GameData>();

    engine::SceneObject* room = nullptr;
    engine::NavMeshSurface* surface = nullptr;
    engine::SceneObject* counter = nullptr;
    FoodTable* table = nullptr;
    std::vector<engine::Transform*> spots;
    engine::Transform* spawn = nullptr;
    Food* burger = nullptr;  // the dish template
    Waiter* prefab = nullptr;
    WaiterManager* manager = nullptr;
    std::vector<Seat> seats;

    void SetUp() override {
        GlobalVariables::GameData = data;
        engine::Log::clearRecent();

        room = &world.createObject("Room");
        surface = &room->addComponent<engine::NavMeshSurface>();
        surface->buildOnStart = false;
        auto& floor = world.createObject("Floor", &room->transform());
        floor.transform().setPosition({0.0f, -0.1f, 0.0f});
        floor.addComponent<engine::NavBoxSource>(engine::Vec3{30.0f, 0.2f, 30.0f}, true);

        // The counter blocks the floor; its dish spots stand near its front edge, reached from the dining
        // side (-z).
        counter = &world.createObject("Counter", &room->transform());
        counter->transform().setPosition({0.0f, 0.5f, 5.0f});
        counter->addComponent<engine::NavBoxSource>(engine::Vec3{4.0f, 1.0f, 0.6f}, false);
        table = &counter->addComponent<FoodTable>();
        for (float x : {-1.0f, 1.0f}) {
            auto& spot = world.createObject("Spot" + std::to_string(spots.size()), &counter->transform());
            spot.transform().setLocalPosition({x, 0.1f, -0.2f});
            spot.setTag("foodPos");
            spot.addComponent<engine::SphereCollider>(0.8f).isTrigger = true;
            spots.push_back(&spot.transform());
            table->foodPosList.emplace_back(&spot.transform());
        }
        ASSERT_TRUE(surface->BuildNavMesh().ok);

        spawn = &world.createObject("WaiterSpawn").transform();
        spawn->setPosition({-4.0f, 0.0f, 0.0f});

        auto& dish = world.createTemplate("Burger");
        burger = &dish.addComponent<Food>();

        auto& w = world.createTemplate("Waiter");
        auto& agent = w.addComponent<engine::NavMeshAgent>();
        agent.acceleration = 100.0f;
        agent.angularSpeed = 720.0f;
        w.addComponent<engine::SphereCollider>(0.3f, engine::Vec3{0.0f, 0.5f, 0.0f});
        auto& anim = w.addComponent<engine::Animator>(waiterController());
        auto& carry = world.createTemplate("Carry", &w.transform());
        carry.transform().setLocalPosition({0.0f, 1.0f, 0.4f});
        prefab = &w.addComponent<Waiter>();
        prefab->agent = &agent;
        prefab->anim = &anim;
        prefab->carryPos = &carry.transform();
    }


    // A chair (trigger on its own object, sitPos sharing its x and z) with a seated customer who ordered a
    // burger.
    Seat addSeat(const engine::Vec3& at) {
        auto& c = world.createObject("Chair" + std::to_string(seats.size()));
        c.transform().setPosition(at);
        c.addComponent<engine::SphereCollider>(0.4f).isTrigger = true;
        auto& chair = c.addComponent<Chair>();
        auto& sit = world.createObject("SitPos", &c.transform());
        auto& food = world.createObject("FoodPos", &c.transform());
        food.transform().setLocalPosition({0.0f, 0.3f, 0.6f});
        food.transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});
        chair.sitPos = &sit.transform();
        chair.foodPos = &food.transform();

        auto& p = world.createObject("Customer" + std::to_string(seats.size()));
        p.transform().setPosition(at);
        auto& customer = p.addComponent<Customer>();
        customer.assignedChair = &chair;
        customer.orderPlaced = std::make_shared<Order>(engine::Ref<Food>(burger), engine::Ref<Customer>(customer),
                                                       engine::Ref<engine::SceneObject>());
        seats.push_back({&chair, &customer});
        return seats.back();
    }

    // The waiter manager; its first frame creates waiterCount + 1 waiters.
    WaiterManager& addManager() {
        auto& m = world.createObject("WaiterManager");
        manager = &m.addComponent<WaiterManager>();
        manager->waiterPrefab = prefab;
        manager->waiterSpawnPos = spawn;
        manager->foodTable = table;
        return *manager;
    }

    // What a chef does at the end of its delivery: the customer's dish set down on the next free spot.
    engine::SceneObject* serveDish(Customer& customer) {
        auto& dish = world.createObject("Dish");
        dish.addComponent<Food>();
        customer.orderPlaced->foodInstance = &dish;
        engine::Ref<engine::Transform> pos = table->GetAvailablePos();
        EXPECT_TRUE(pos) << "no free counter position";
        if (!pos) return nullptr;
        dish.transform().setPosition(pos->position() + engine::Vec3{0.0f, 0.0f, 0.3f});
        table->PutOnTable(customer.orderPlaced, pos);
        return &dish;
    }

    Waiter* waiter(std::size_t i) const {
        return manager && i < manager->waiterList.size() ? manager->waiterList[i].get() : nullptr;
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.step(kFrame);
    }
    void runFor(float seconds) { step(static_cast<int>(std::lround(seconds / kFrame))); }
    // Steps until `done` holds (checked after every frame); false when it never did within the limit.
    bool runUntil(const std::function<bool()>& done, float maxSeconds = 30.0f) {
        const int frames = static_cast<int>(maxSeconds / kFrame);
        for (int i = 0; i < frames; ++i) {
            world.step(kFrame);
            if (done()) return true;
        }
        return false;
    }

    int countInFreeList(const engine::Transform* pos) const {
        int n = 0;
        for (const auto& p : table->foodAvailablePosList) n += p.get() == pos ? 1 : 0;
        return n;
    }
};

}  // namespace waitertest
