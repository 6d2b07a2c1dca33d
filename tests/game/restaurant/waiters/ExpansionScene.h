/*
 * Gives the expansion tests a fixture that builds the scene in code, records the events it raises
 * and advances time in fixed frames. A test first writes the starting record into `data` and sets
 * any hooks, then calls build(), which fills the pointer members, and then step() or runFor() so
 * that the expansion acts on the record. SetUp() makes `data` the global record and connects the
 * event recorders; TearDown() disconnects them. Positions noted at the end of build() are the
 * baseline for later layout checks.
 */
#pragma once
// A restaurant laid out for the expansion tests: a kitchen surface (walls, cabinet, six stoves) beside a
// dining surface (counter, door with its three end positions, twelve tables), a chef manager, a waiter
// manager with a waiter template and the expansion itself, all built in one batch like a loaded scene.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavBoxSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "game/data/GlobalVariables.h"
#include "game/restaurant/ChefManager.h"
#include "game/restaurant/CustomerTable.h"
#include "game/restaurant/RestarauntManager.h"
#include "game/restaurant/Stove.h"
#include "game/restaurant/Waiter.h"
#include "game/restaurant/WaiterManager.h"

namespace expansiontest {

inline constexpr float kFrame = 1.0f / 60.0f;

// Counts of authored objects; a test shrinks them to get short or empty lists. Cases fill it by
// position, as {3, 12, 3}, so the field order matters.
struct Layout {
    int stoves = 6;
    int tables = 12;
    int doorEnds = 3;
};

class ExpansionSceneTest : public ::testing::Test {
protected:
    engine::World world;
    std::shared_ptr<GameData> data = std::make_shared<GameData>();

    engine::NavMeshSurface* kitchen = nullptr;  // humanoidSurfaceNavMesh
    engine::NavMeshSurface* dining = nullptr;   // restSurfaceNavMesh
    std::vector<Stove*> stoves;
    std::vector<CustomerTable*> tables;
    engine::Transform* leftWall = nullptr;
    engine::Transform* rightWall = nullptr;
    engine::Transform* cabinet = nullptr;
    engine::Transform* counter = nullptr;
    engine::Transform* door = nullptr;
    std::vector<engine::Transform*> doorEnds;
    ChefManager* chefs = nullptr;
    WaiterManager* waiters = nullptr;
    RestarauntManager* expansion = nullptr;

    // What the layout looked like before the first frame.
    engine::Vec3 leftWallStart, rightWallStart, counterStart, doorStart;

    // Events seen, in order.
    std::vector<CustomerTable*> tablesOpened;
    // Filled by upgrades; stoves opened from the record on the first frame are expected to leave
    // it empty, unlike tablesOpened.
    std::vector<Stove*> stovesUnlocked;
    // Extra set-up run inside the build batch, after the expansion is wired (e.g. a chef template).
    std::function<void()> beforeBatchCloses;
    // True creates the chef manager ahead of the stoves, false after the door; either way it
    // exists before the expansion, which is given the pointer.
    bool chefManagerFirst = false;

    void SetUp() override {
        GlobalVariables::GameData = data;
        // Clears earlier lines so that a later Log::contains() can match only what this test
        // logged.
        engine::Log::clearRecent();
        RestarauntManager::onRestUpgraded.add([this](engine::Ref<CustomerTable> t) { tablesOpened.push_back(t.get()); },
                                              this);
        RestarauntManager::onKitchenUpgraded.add([this](engine::Ref<Stove> s) { stovesUnlocked.push_back(s.get()); },
                                                 this);
    }

    // The events are static and the handlers capture this fixture, so leaving them registered
    // would let a later test call into a destroyed object.
    void TearDown() override {
        RestarauntManager::onRestUpgraded.removeOwner(this);
        RestarauntManager::onKitchenUpgraded.removeOwner(this);
    }

    // Size is the full extent around the centre: the right wall at z 7 with depth 4 covers z 5 to
    // 9.
    engine::SceneObject& box(const std::string& name, engine::Transform* parent, const engine::Vec3& at,
                             const engine::Vec3& size, bool walkable) {
        auto& o = world.createObject(name, parent);
        o.transform().setPosition(at);
        o.addComponent<engine::NavBoxSource>(size, walkable);
        return o;
    }

    // The batch lives until this method returns, so it closes only after the references are wired,
    // the hook has run and the baseline is stored.
    void build(const Layout& layout = {}) {
        engine::World::LifecycleBatch batch(world);
        if (chefManagerFirst) makeChefManager();

        auto& k = world.createObject("Kitchen");
        kitchen = &k.addComponent<engine::NavMeshSurface>();
        // Centre y -0.1 with height 0.2 puts the floor's top at y 0; it spans z 2 to 12 and meets
        // the dining floor at z 2.
        box("KitchenFloor", &k.transform(), {0.0f, -0.1f, 7.0f}, {20.0f, 0.2f, 10.0f}, true);
        leftWall = &box("LeftWall", &k.transform(), {-5.0f, 1.0f, 7.0f}, {0.3f, 2.0f, 4.0f}, false).transform();
        rightWall = &box("RightWall", &k.transform(), {5.0f, 1.0f, 7.0f}, {0.3f, 2.0f, 4.0f}, false).transform();
        cabinet = &box("LeftCabinet", &k.transform(), {-8.0f, 0.5f, 10.0f}, {1.0f, 1.0f, 1.0f}, false).transform();
        cabinet->setLocalScale(engine::Vec3{0.5f});
        for (int i = 0; i < layout.stoves; ++i) {
            auto& s = box("Stove" + std::to_string(i), &k.transform(), {-5.0f + 2.0f * i, 0.5f, 11.0f},
                          {1.0f, 1.0f, 0.6f}, false);
            auto& stove = s.addComponent<Stove>();
            // In world space this is (x, 0, 10.2): floor height, half a unit in front of the
            // stove's face at z 10.7.
            auto& cook = world.createObject("CookPos", &s.transform());
            cook.transform().setLocalPosition({0.0f, -0.5f, -0.8f});
            stove.cookPos = &cook.transform();
            s.setActive(false);
            stoves.push_back(&stove);
        }

        // Both surfaces build on their first frame, before any agent is placed, as in the restaurant scene.
        auto& d = world.createObject("Dining");
        dining = &d.addComponent<engine::NavMeshSurface>();
        box("DiningFloor", &d.transform(), {0.0f, -0.1f, -6.0f}, {20.0f, 0.2f, 16.0f}, true);
        counter = &box("Counter", &d.transform(), {0.0f, 0.5f, 1.0f}, {4.0f, 1.0f, 0.6f}, false).transform();
        for (int i = 0; i < layout.tables; ++i) {
            // Integer division picks the row and the remainder the column: table 7 stands at x
            // -4.5, z -8.
            auto& t = box("Table" + std::to_string(i), &d.transform(),
                          {-7.5f + 3.0f * static_cast<float>(i % 6), 0.4f, -4.0f - 4.0f * static_cast<float>(i / 6)},
                          {1.0f, 0.8f, 1.0f}, false);
            auto& table = t.addComponent<CustomerTable>();
            t.setActive(false);
            tables.push_back(&table);
        }
        door = &world.createObject("Door").transform();
        door->setPosition({8.0f, 1.0f, -14.0f});
        for (int i = 0; i < layout.doorEnds; ++i) {
            doorEnds.push_back(&world.createObject("DoorEnd" + std::to_string(i)).transform());
            // Ends lie at x 6, 4 and 2, apart from each other and from the start at 8, so a wrong
            // end shows up in a position check.
            doorEnds.back()->setPosition({6.0f - 2.0f * i, 1.0f, -14.0f});
        }

        if (!chefManagerFirst) makeChefManager();

        auto& wt = world.createTemplate("Waiter");
        wt.addComponent<engine::NavMeshAgent>();
        Waiter& waiterPrefab = wt.addComponent<Waiter>();
        waiterPrefab.agent = wt.getComponent<engine::NavMeshAgent>();
        auto& wm = world.createObject("WaiterManager");
        waiters = &wm.addComponent<WaiterManager>();
        waiters->waiterPrefab = &waiterPrefab;
        auto& spawn = world.createObject("WaiterSpawn");
        spawn.transform().setPosition({0.0f, 0.0f, -2.0f});
        waiters->waiterSpawnPos = &spawn.transform();

        auto& e = world.createObject("RestarauntManager");
        expansion = &e.addComponent<RestarauntManager>();
        // List order is the index the record refers to: currKitchenStoves 2 means stoves 0 to 2
        // are open.
        for (Stove* s : stoves) expansion->stovelist.emplace_back(s);
        for (CustomerTable* t : tables) expansion->tablelist.emplace_back(t);
        expansion->leftKitchenWall = leftWall;
        expansion->rightKitchenWall = rightWall;
        expansion->leftCabinet = cabinet;
        expansion->counter = counter;
        expansion->door = door;
        for (engine::Transform* t : doorEnds) expansion->doorEndPos.emplace_back(t);
        expansion->humanoidSurfaceNavMesh = kitchen;
        expansion->restSurfaceNavMesh = dining;
        expansion->chefManager = chefs;
        expansion->waiterManager = waiters;
        if (beforeBatchCloses) beforeBatchCloses();

        leftWallStart = leftWall->position();
        rightWallStart = rightWall->position();
        counterStart = counter->position();
        doorStart = door->position();
    }

    void makeChefManager() {
        chefs = &world.createObject("ChefManager").addComponent<ChefManager>();
    }

    std::vector<int> activeStoves() const {
        std::vector<int> out;
        for (std::size_t i = 0; i < stoves.size(); ++i)
            if (stoves[i]->sceneObject().activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    }
    std::vector<int> activeTables() const {
        std::vector<int> out;
        for (std::size_t i = 0; i < tables.size(); ++i)
            if (tables[i]->sceneObject().activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    }
    // Keeps the order and repeats of the events, so a table opened twice appears twice.
    std::vector<int> indexes(const std::vector<CustomerTable*>& opened) const {
        std::vector<int> out;
        for (CustomerTable* t : opened)
            for (std::size_t i = 0; i < tables.size(); ++i)
                if (tables[i] == t) out.push_back(static_cast<int>(i));
        return out;
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.step(kFrame);
    }
    // Rounds to whole frames: 0.3 s is 18 frames. Truncating could drop one when the float
    // quotient falls just below the integer.
    void runFor(float seconds) { step(static_cast<int>(std::lround(seconds / kFrame))); }
};

// Both ends are included; an end below the start gives an empty list.
inline std::vector<int> range(int from, int toInclusive) {
    std::vector<int> out;
    for (int i = from; i <= toInclusive; ++i) out.push_back(i);
    return out;
}

}  // namespace expansiontest
