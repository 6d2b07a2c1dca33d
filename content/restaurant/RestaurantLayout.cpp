#include "content/restaurant/RestaurantLayout.h"

#include <string>

#include "content/ContentFile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/nav/NavBoxSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "game/restaurant/Chair.h"
#include "game/restaurant/CustomerTable.h"
#include "game/restaurant/FoodTable.h"
#include "game/restaurant/Stove.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vec3;

SceneObject& make(engine::World& w, const std::string& name, const Vec3& position, engine::Transform* parent = nullptr) {
    SceneObject& o = w.createObject(name, parent);
    o.transform().setPosition(position);
    return o;
}

SceneObject& obstacle(engine::World& w, const std::string& name, const Vec3& position, const Vec3& size,
                      engine::Transform* parent = nullptr) {
    SceneObject& o = make(w, name, position, parent);
    o.setLayer(kObstacleLayer);
    o.addComponent<engine::NavBoxSource>(size, false);
    return o;
}

SceneObject& trigger(engine::World& w, const std::string& name, const Vec3& position, const Vec3& size,
                     engine::Transform* parent = nullptr) {
    SceneObject& o = make(w, name, position, parent);
    o.addComponent<engine::BoxCollider>(size).isTrigger = true;
    return o;
}

engine::Ref<engine::Transform> spot(engine::World& w, const std::string& name, const Vec3& position) {
    return &make(w, name, position).transform();
}

engine::NavMeshSurface& surface(engine::World& w, const std::string& name, int agentType, int floorLayer) {
    auto& s = w.createObject(name).addComponent<engine::NavMeshSurface>();
    s.agentTypeID = agentType;
    s.collectObjects = engine::NavMeshSurface::CollectObjects::All;
    s.layerMask = (1u << kObstacleLayer) | (1u << floorLayer);
    return s;
}

std::vector<Vec3> vec3List(const ContentFile& f, const std::string& path) {
    const nlohmann::json& list = f.at(path);
    if (!list.is_array() || list.empty()) f.fail(path, "must be a non-empty list of [x, y, z]");
    std::vector<Vec3> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& v = list[i];
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            f.fail(path + "[" + std::to_string(i) + "]", "must be [x, y, z]");
        out.emplace_back(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    }
    return out;
}

void buildFloors(engine::World& w, const ContentFile& f, RestaurantLayout& out) {
    SceneObject& dining = make(w, "DiningFloor", f.vec3("diningFloor.center"));
    dining.setLayer(kDiningFloorLayer);
    dining.addComponent<engine::NavBoxSource>(f.vec3("diningFloor.size"), true);
    SceneObject& kitchen = make(w, "KitchenFloor", f.vec3("kitchenFloor.center"));
    kitchen.setLayer(kKitchenFloorLayer);
    kitchen.addComponent<engine::NavBoxSource>(f.vec3("kitchenFloor.size"), true);
    out.restSurfaceNavMesh = &surface(w, "RestSurface", kDiningAgents, kDiningFloorLayer);
    out.humanoidSurfaceNavMesh = &surface(w, "HumanoidSurface", kKitchenAgents, kKitchenFloorLayer);
}

void buildCounter(engine::World& w, const ContentFile& f, RestaurantLayout& out) {
    SceneObject& counter = obstacle(w, "Counter", f.vec3("counter.position"), f.vec3("counter.size"));
    FoodTable& table = counter.addComponent<FoodTable>();
    const Vec3 triggerSize = f.vec3("counter.foodTriggerSize");
    int i = 0;
    for (const Vec3& p : vec3List(f, "counter.foodPositions")) {
        // Each dish spot is its own trigger, tagged so chefs and waiters know it when they touch it.
        SceneObject& pos = trigger(w, "FoodPos" + std::to_string(i++), p, triggerSize, &counter.transform());
        pos.setTag("foodPos");
        table.foodPosList.emplace_back(&pos.transform());
    }
    out.counter = &table;
}

void buildStoves(engine::World& w, const ContentFile& f, RestaurantLayout& out) {
    const Vec3 bodyOffset = f.vec3("stoves.bodyOffset");
    const Vec3 bodySize = f.vec3("stoves.bodySize");
    const Vec3 triggerSize = f.vec3("stoves.triggerSize");
    int i = 0;
    for (const Vec3& cookAt : vec3List(f, "stoves.positions")) {
        const std::string n = std::to_string(i++);
        // The stove's own object is the body: its trigger reaches out over the cooking spot in front.
        SceneObject& stove = obstacle(w, "Stove" + n, cookAt + bodyOffset, bodySize);
        auto& box = stove.addComponent<engine::BoxCollider>(
            Vec3(bodySize.x, triggerSize.y, bodySize.z + 2 * std::abs(bodyOffset.z)));
        box.isTrigger = true;
        Stove& s = stove.addComponent<Stove>();
        s.cookPos = &make(w, "CookPos", cookAt, &stove.transform()).transform();
        SceneObject& food = make(w, "FoodPos", cookAt + bodyOffset + Vec3(0, 0.55f, 0), &stove.transform());
        s.foodPos = &food.transform();
        SceneObject& smoke = make(w, "Smoke", cookAt + bodyOffset + Vec3(0, 1.2f, 0), &stove.transform());
        auto& fx = smoke.addComponent<engine::ParticleEffect>();
        fx.loop = true;
        fx.playOnEnable = false;
        s.smokePs = &fx;
        stove.setActive(false);
        out.stoves.emplace_back(&s);
    }
}

void buildTables(engine::World& w, const ContentFile& f, RestaurantLayout& out) {
    const Vec3 size = f.vec3("tables.size");
    const Vec3 chairTrigger = f.vec3("tables.chairTriggerSize");
    const float foodOffset = f.number("tables.foodOffset");
    const std::vector<Vec3> chairOffsets = vec3List(f, "tables.chairOffsets");
    int i = 0;
    for (const Vec3& p : vec3List(f, "tables.positions")) {
        const std::string n = std::to_string(i++);
        SceneObject& t = obstacle(w, "Table" + n, p + Vec3(0, size.y / 2, 0), size);
        CustomerTable& table = t.addComponent<CustomerTable>();
        int c = 0;
        for (const Vec3& off : chairOffsets) {
            const Vec3 seat = p + off;
            // The chair's trigger sits exactly on the seat, so arrival compares equal by construction.
            SceneObject& chairObject = trigger(w, "Chair" + n + "_" + std::to_string(c++), seat, chairTrigger, &t.transform());
            Chair& chair = chairObject.addComponent<Chair>();
            chair.sitPos = &make(w, "SitPos", seat, &chairObject.transform()).transform();
            const Vec3 towardChair = glm::length(off) > 0 ? glm::normalize(off) : Vec3(0);
            SceneObject& food = make(w, "FoodPos", p + towardChair * foodOffset + Vec3(0, size.y + 0.05f, 0), &chairObject.transform());
            chair.foodPos = &food.transform();
            table.chairs.emplace_back(&chair);
        }
        t.setActive(false);
        out.tables.emplace_back(&table);
    }
}

void buildWalls(engine::World& w, const ContentFile& f, RestaurantLayout& out) {
    const nlohmann::json& front = f.at("frontWall");
    if (!front.is_array()) f.fail("frontWall", "must be a list");
    for (std::size_t i = 0; i < front.size(); ++i) {
        const nlohmann::json& part = front[i];
        ContentFile piece(f.name() + " frontWall[" + std::to_string(i) + "]", part);
        obstacle(w, "FrontWall" + std::to_string(i), piece.vec3("position"), piece.vec3("size"));
    }
    out.leftKitchenWall = &obstacle(w, "LeftKitchenWall", f.vec3("kitchenWalls.left.position"), f.vec3("kitchenWalls.left.size")).transform();
    out.rightKitchenWall = &obstacle(w, "RightKitchenWall", f.vec3("kitchenWalls.right.position"), f.vec3("kitchenWalls.right.size")).transform();
    SceneObject& cabinet = obstacle(w, "LeftCabinet", f.vec3("leftCabinet.position"), f.vec3("leftCabinet.size"));
    cabinet.transform().setLocalScale(Vec3(f.number("leftCabinet.startScale")));
    out.leftCabinet = &cabinet.transform();

    out.door = &make(w, "Door", f.vec3("door.position")).transform();
    int i = 0;
    for (const Vec3& p : vec3List(f, "door.endPositions")) out.doorEndPos.push_back(spot(w, "DoorEndPos" + std::to_string(i++), p));
}

void buildSpots(engine::World& w, const ContentFile& f, RestaurantLayout& out) {
    out.customerSpawnPos = spot(w, "CustomerSpawnPos", f.vec3("customers.spawn"));
    // The front of the line is a trigger tagged for customers to know they have reached it.
    SceneObject& front = trigger(w, "CustomerQPos", f.vec3("customers.queueFront"), Vec3(0.6f, 2, 0.6f));
    front.setTag("QStarPos");
    out.customerQPos = &front.transform();
    out.customerLeavePos = spot(w, "CustomerLeavePos", f.vec3("customers.leave"));
    out.waiterSpawnPos = spot(w, "WaiterSpawnPos", f.vec3("waiters.spawn"));
    out.chefSpawnPos = spot(w, "ChefSpawnPos", f.vec3("chefs.spawn"));
    out.chefMergeEndPos = spot(w, "ChefMergeEndPos", f.vec3("chefs.mergeEnd"));
}

}  // namespace

RestaurantLayout BuildRestaurantLayout(engine::World& world) {
    const ContentFile f = ContentFile::Load("data/restaurant.json");
    RestaurantLayout out;
    buildFloors(world, f, out);
    buildWalls(world, f, out);
    buildCounter(world, f, out);
    buildStoves(world, f, out);
    buildTables(world, f, out);
    buildSpots(world, f, out);
    return out;
}

}  // namespace content
