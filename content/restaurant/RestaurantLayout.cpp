/*
 * Reads data/restaurant.json into a checked RestaurantContent, then builds the room from it:
 * floors, walls, counter, stoves, tables and marker spots. Read rejects malformed values, and
 * counter, stove and chair places that stand off their floor, before an object is made, so the
 * build functions use the values without checking again. Each build function creates its objects
 * through the small helpers at the top and stores what the game needs in one shared
 * RestaurantLayout. Layers tie the parts together: floors and obstacles carry the layers that the
 * two navigation surfaces collect.
 */
#include "content/restaurant/RestaurantLayout.h"

#include <cmath>
#include <initializer_list>
#include <locale>
#include <sstream>
#include <string>

#include "content/common/ContentFile.h"
#include "content/common/LoadedContent.h"
#include "content/look/EffectLooks.h"
#include "content/look/ChefWaitingSpot.h"
#include "content/look/RestaurantLook.h"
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

// The position is set after the parent and is a world position: callers pass points such as a
// stove's cookAt unchanged for children of an object that stands elsewhere.
SceneObject& make(engine::World& w, const std::string& name, const Vec3& position, engine::Transform* parent = nullptr) {
    SceneObject& o = w.createObject(name, parent);
    o.transform().setPosition(position);
    return o;
}

// The obstacle layer is in the mask of both surfaces, so one box counts for the dining room and
// the kitchen alike. The last NavBoxSource argument is false here and true for the floors.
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

// Considers all objects but keeps only two layers, the obstacles and the one floor given, so
// neither surface takes in the other room's floor.
engine::NavMeshSurface& surface(engine::World& w, const std::string& name, int agentType, int floorLayer) {
    auto& s = w.createObject(name).addComponent<engine::NavMeshSurface>();
    s.agentTypeID = agentType;
    s.collectObjects = engine::NavMeshSurface::CollectObjects::All;
    s.layerMask = (1u << kObstacleLayer) | (1u << floorLayer);
    return s;
}

// An empty list is refused, so callers get at least one point; errors name the entry, such as
// "stoves.positions[2]".
std::vector<Vec3> vec3List(const ContentFile& f, const std::string& path) {
    const nlohmann::json& list = f.at(path);
    if (!list.is_array() || list.empty()) f.fail(path, "must be a non-empty list of [x, y, z]");
    std::vector<Vec3> out;
    for (std::size_t i = 0; i < list.size(); ++i)
        out.push_back(f.toVec3(list[i], path + "[" + std::to_string(i) + "]"));
    return out;
}

// The walkable-surface build (0.15 m cells, 32-cell tiles, up to 4 layers a tile) holds at most 64 x 64
// tiles, about 307 m a side; a floor stays well inside that, with room for what stands around it.
constexpr float kMaxFloorSide = 250.0f;

struct FloorArea {
    const char* label;
    Vec3 center;
    Vec3 size;

    // Height is ignored and the edge counts as on the floor: centre x 2 with size x 10 holds -3 to
    // 7.
    bool holds(const Vec3& p) const {
        return std::abs(p.x - center.x) <= size.x / 2 && std::abs(p.z - center.z) <= size.z / 2;
    }
    std::string extent() const {
        auto span = [](float c, float half) {
            std::ostringstream s;
            // The classic locale keeps the decimal point a point, whatever locale the program runs
            // in.
            s.imbue(std::locale::classic());
            s << c - half << " to " << c + half;
            return s.str();
        };
        return std::string("on the ") + label + " (x " + span(center.x, size.x / 2) + ", z " +
               span(center.z, size.z / 2) + ")";
    }
};

FloorArea readFloor(const ContentFile& f, const char* key, const char* label) {
    FloorArea floor{label, f.vec3(std::string(key) + ".center"), f.positiveVec3(std::string(key) + ".size")};
    // Only x and z are held to the side limit; the height just has to be positive.
    for (int axis : {0, 2}) {
        const std::string path = std::string(key) + ".size[" + std::to_string(axis) + "]";
        f.checkRange(path, floor.size[axis], 0, kMaxFloorSide);
    }
    return floor;
}

// Fails unless `p` stands on one of `floors` (horizontally); `path` names the value for the message.
void requireOn(const ContentFile& f, const std::string& path, const Vec3& p,
               std::initializer_list<const FloorArea*> floors) {
    // Collects the extents of the floors that were missed, so the message can list them all,
    // joined by "or".
    std::string where;
    for (const FloorArea* floor : floors) {
        if (floor->holds(p)) return;
        where += (where.empty() ? "" : " or ") + floor->extent();
    }
    std::ostringstream at;
    at.imbue(std::locale::classic());
    at << "[" << p.x << ", " << p.y << ", " << p.z << "]";
    f.fail(path, "must stand " + where + " (is " + at.str() + ")");
}

void buildFloors(engine::World& w, const RestaurantContent& f, RestaurantLayout& out) {
    SceneObject& dining = make(w, "DiningFloor", f.dining.center);
    dining.setLayer(kDiningFloorLayer);
    dining.addComponent<engine::NavBoxSource>(f.dining.size, true);
    // Indoors begins at the front wall; the strip before it is the street outside the door.
    const float frontZ = f.frontWall.empty() ? -1e9f : f.frontWall.front().position.z;
    // With no front wall frontZ is -1e9, far below the floor; otherwise the first piece alone sets
    // it, so the order of the list matters.
    DressFloor(w, dining, f.dining.size, false, frontZ);
    SceneObject& kitchen = make(w, "KitchenFloor", f.kitchen.center);
    kitchen.setLayer(kKitchenFloorLayer);
    kitchen.addComponent<engine::NavBoxSource>(f.kitchen.size, true);
    // The mat's place is derived from the chef spawn, so moving chefs.spawn in the content moves
    // it too.
    DressKitchenFloor(w, kitchen, f.kitchen.size, ChefWaitingSpot::MatCentreFor(f.chefSpawn),
                      {ChefWaitingSpot::MatLength(), ChefWaitingSpot::kMatDepth});
    // The surfaces are only set up at this point. Walls and furniture are made later, so a surface
    // has to be built after them to take them in.
    out.restSurfaceNavMesh = &surface(w, "RestSurface", kDiningAgents, kDiningFloorLayer);
    out.humanoidSurfaceNavMesh = &surface(w, "HumanoidSurface", kKitchenAgents, kKitchenFloorLayer);
}

void buildCounter(engine::World& w, const RestaurantContent& f, RestaurantLayout& out) {
    SceneObject& counter = obstacle(w, "Counter", f.counter.position, f.counter.size);
    FoodTable& table = counter.addComponent<FoodTable>();
    DressCounter(w, counter, f.counter.size);
    int i = 0;
    for (const Vec3& p : f.counter.foodPositions) {
        // Each dish spot is its own trigger, tagged so chefs and waiters know it when they touch it.
        SceneObject& pos =
            trigger(w, "FoodPos" + std::to_string(i++), p, f.counter.foodTriggerSize, &counter.transform());
        pos.setTag("foodPos");
        DressCounterSpot(w, pos);
        // The list keeps the order of counter.foodPositions, which is also the number in each
        // object's name.
        table.foodPosList.emplace_back(&pos.transform());
    }
    out.counter = &table;
}

void buildStoves(engine::World& w, const RestaurantContent& f, RestaurantLayout& out) {
    const Vec3 bodyOffset = f.stoves.bodyOffset;
    const Vec3 bodySize = f.stoves.bodySize;
    const Vec3 triggerSize = f.stoves.triggerSize;
    int i = 0;
    for (const Vec3& cookAt : f.stoves.positions) {
        const std::string n = std::to_string(i++);
        // The stove's own object is the body: its trigger reaches out over the cooking spot in front.
        SceneObject& stove = obstacle(w, "Stove" + n, cookAt + bodyOffset, bodySize);
        // The box is centred on the body, so its depth grows by twice the offset to reach the
        // cooking spot. With a body 1.0 deep and an offset of 0.8 it is 2.6 deep and reaches 1.3
        // from the centre, 0.5 beyond the spot. Width comes from the body, height from
        // triggerSize.
        auto& box = stove.addComponent<engine::BoxCollider>(
            Vec3(bodySize.x, triggerSize.y, bodySize.z + 2 * std::abs(bodyOffset.z)));
        box.isTrigger = true;
        Stove& s = stove.addComponent<Stove>();
        DressStove(w, stove);
        s.cookPos = &make(w, "CookPos", cookAt, &stove.transform()).transform();
        SceneObject& food = make(w, "FoodPos", cookAt + bodyOffset + Vec3(0, 0.55f, 0), &stove.transform());
        s.foodPos = &food.transform();
        SceneObject& smoke = make(w, "Smoke", cookAt + bodyOffset + Vec3(0, 1.2f, 0), &stove.transform());
        auto& fx = smoke.addComponent<engine::ParticleEffect>();
        // The smoke loops once started but does not start when the stove is switched on; whoever
        // holds smokePs has to play it.
        fx.loop = true;
        fx.playOnEnable = false;
        s.smokePs = &fx;
        DressEffect(w, smoke, "Smoke");
        // Stoves are handed over switched off, their children with them, and listed in content
        // order.
        stove.setActive(false);
        out.stoves.emplace_back(&s);
    }
}

void buildTables(engine::World& w, const RestaurantContent& f, RestaurantLayout& out) {
    const Vec3 size = f.tables.size;
    int i = 0;
    for (const Vec3& p : f.tables.positions) {
        const std::string n = std::to_string(i++);
        // The content gives the point under the table; the centred box is raised by half its
        // height, so a table 0.8 high has its centre at 0.4 and its top at 0.8.
        SceneObject& t = obstacle(w, "Table" + n, p + Vec3(0, size.y / 2, 0), size);
        CustomerTable& table = t.addComponent<CustomerTable>();
        DressTable(w, t);
        int c = 0;
        for (const Vec3& off : f.tables.chairOffsets) {
            const Vec3 seat = p + off;
            // The chair's trigger sits exactly on the seat, so arrival compares equal by construction.
            SceneObject& chairObject =
                trigger(w, "Chair" + n + "_" + std::to_string(c++), seat, f.tables.chairTriggerSize, &t.transform());
            Chair& chair = chairObject.addComponent<Chair>();
            // The negated offset points from the seat back to the table's centre.
            DressChair(w, chairObject, -off);
            chair.sitPos = &make(w, "SitPos", seat, &chairObject.transform()).transform();
            // A zero offset has no direction and normalizing it would give NaN, so the food then
            // goes to the table's middle. Otherwise it sits foodOffset from the middle towards the
            // chair: offset (0, 0, -1.2) with foodOffset 0.4 puts it at z -0.4, and 0.05 above the
            // top.
            const Vec3 towardChair = glm::length(off) > 0 ? glm::normalize(off) : Vec3(0);
            SceneObject& food = make(w, "FoodPos", p + towardChair * f.tables.foodOffset + Vec3(0, size.y + 0.05f, 0),
                                     &chairObject.transform());
            chair.foodPos = &food.transform();
            table.chairs.emplace_back(&chair);
        }
        // Like the stoves, tables start switched off, chairs included; the index in out.tables
        // equals the number in the name.
        t.setActive(false);
        out.tables.emplace_back(&table);
    }
}

void buildWalls(engine::World& w, const RestaurantContent& f, RestaurantLayout& out) {
    for (std::size_t i = 0; i < f.frontWall.size(); ++i) {
        SceneObject& wall = obstacle(w, "FrontWall" + std::to_string(i), f.frontWall[i].position, f.frontWall[i].size);
        // Drawn low, so the camera sees over it into the dining room.
        DressWall(w, wall, f.frontWall[i].size, 0.9f);
    }
    for (const bool left : {true, false}) {
        const RestaurantContent::Box& box = left ? f.leftKitchenWall : f.rightKitchenWall;
        SceneObject& wall = obstacle(w, left ? "LeftKitchenWall" : "RightKitchenWall", box.position, box.size);
        DressWall(w, wall, box.size, 2.0f);
        (left ? out.leftKitchenWall : out.rightKitchenWall) = &wall.transform();
    }
    SceneObject& cabinet = obstacle(w, "LeftCabinet", f.leftCabinet.position, f.leftCabinet.size);
    // One factor for all three axes, set on the cabinet itself and so passed on to its children.
    cabinet.transform().setLocalScale(Vec3(f.leftCabinetStartScale));
    out.leftCabinet = &cabinet.transform();
    DressCabinet(w, cabinet);

    // Made with make and not obstacle, so no nav box is added here that would close the doorway.
    SceneObject& door = make(w, "Door", f.door);
    DressDoor(w, door);
    out.door = &door.transform();
    int i = 0;
    for (const Vec3& p : f.doorEnds) out.doorEndPos.push_back(spot(w, "DoorEndPos" + std::to_string(i++), p));
}

void buildSpots(engine::World& w, const RestaurantContent& f, RestaurantLayout& out) {
    out.customerSpawnPos = spot(w, "CustomerSpawnPos", f.customerSpawn);
    // The front of the line is a trigger tagged for customers to know they have reached it.
    SceneObject& front = trigger(w, "CustomerQPos", f.queueFront, Vec3(0.6f, 2, 0.6f));
    // Tags are matched as text, so this spelling has to stay the same as where it is looked up.
    front.setTag("QStarPos");
    out.customerQPos = &front.transform();
    out.customerLeavePos = spot(w, "CustomerLeavePos", f.customerLeave);
    out.waiterSpawnPos = spot(w, "WaiterSpawnPos", f.waiterSpawn);
    out.chefSpawnPos = spot(w, "ChefSpawnPos", f.chefSpawn);
    out.chefMergeEndPos = spot(w, "ChefMergeEndPos", f.chefMergeEnd);
}

}  // namespace

// The floors are read first because the place checks further down need them. A failed check ends
// the read, so no half-filled result is returned.
RestaurantContent RestaurantContent::Read(const ContentFile& f) {
    RestaurantContent out;
    const FloorArea dining = readFloor(f, "diningFloor", "dining floor");
    const FloorArea kitchen = readFloor(f, "kitchenFloor", "kitchen floor");
    out.dining = {dining.center, dining.size};
    out.kitchen = {kitchen.center, kitchen.size};

    // An empty list is allowed here, unlike in the vec3List fields, and gives a restaurant without
    // a front wall.
    const nlohmann::json& front = f.at("frontWall");
    if (!front.is_array()) f.fail("frontWall", "must be a list");
    for (std::size_t i = 0; i < front.size(); ++i) {
        const ContentFile piece = f.element("frontWall", i);
        out.frontWall.push_back({piece.vec3("position"), piece.vec3("size")});
    }
    out.leftKitchenWall = {f.vec3("kitchenWalls.left.position"), f.vec3("kitchenWalls.left.size")};
    out.rightKitchenWall = {f.vec3("kitchenWalls.right.position"), f.vec3("kitchenWalls.right.size")};
    out.leftCabinet = {f.vec3("leftCabinet.position"), f.vec3("leftCabinet.size")};
    out.leftCabinetStartScale = f.number("leftCabinet.startScale");
    out.door = f.vec3("door.position");
    out.doorEnds = vec3List(f, "door.endPositions");

    // The counter stands between the two rooms: on either floor, its dish spots within reach of both.
    Counter& counter = out.counter;
    counter.position = f.vec3("counter.position");
    requireOn(f, "counter.position", counter.position, {&dining, &kitchen});
    counter.size = f.positiveVec3("counter.size");
    counter.foodTriggerSize = f.positiveVec3("counter.foodTriggerSize");
    counter.foodPositions = vec3List(f, "counter.foodPositions");
    for (std::size_t k = 0; k < counter.foodPositions.size(); ++k)
        requireOn(f, "counter.foodPositions[" + std::to_string(k) + "]", counter.foodPositions[k], {&dining, &kitchen});

    Stoves& stoves = out.stoves;
    stoves.bodyOffset = f.vec3("stoves.bodyOffset");
    stoves.bodySize = f.positiveVec3("stoves.bodySize");
    stoves.triggerSize = f.positiveVec3("stoves.triggerSize");
    // These are the cooking spots; the check below covers them and not the stove bodies, which
    // stand bodyOffset away.
    stoves.positions = vec3List(f, "stoves.positions");
    // A chef walks to the cooking spot on the kitchen floor; one off it is never reached.
    for (std::size_t k = 0; k < stoves.positions.size(); ++k)
        requireOn(f, "stoves.positions[" + std::to_string(k) + "]", stoves.positions[k], {&kitchen});

    Tables& tables = out.tables;
    tables.size = f.positiveVec3("tables.size");
    tables.chairTriggerSize = f.positiveVec3("tables.chairTriggerSize");
    tables.foodOffset = f.number("tables.foodOffset");
    tables.chairOffsets = vec3List(f, "tables.chairOffsets");
    // Each table is tested with each chair offset: table (3, 0, 4) with offset (0, 0, -1) needs
    // (3, 0, 3) on the dining floor. The table's own centre is not tested.
    tables.positions = vec3List(f, "tables.positions");
    // Customers and waiters walk the dining floor to every chair.
    for (std::size_t k = 0; k < tables.positions.size(); ++k)
        for (std::size_t c = 0; c < tables.chairOffsets.size(); ++c)
            requireOn(f, "tables.positions[" + std::to_string(k) + "] with chairOffsets[" + std::to_string(c) + "]",
                      tables.positions[k] + tables.chairOffsets[c], {&dining});

    // These points are taken as given, with no floor check.
    out.customerSpawn = f.vec3("customers.spawn");
    out.queueFront = f.vec3("customers.queueFront");
    out.customerLeave = f.vec3("customers.leave");
    out.waiterSpawn = f.vec3("waiters.spawn");
    out.chefSpawn = f.vec3("chefs.spawn");
    out.chefMergeEnd = f.vec3("chefs.mergeEnd");
    return out;
}

const RestaurantContent& RestaurantContent::Of(LoadedContent& content) {
    return content.once<RestaurantContent>([](LoadedContent& c) { return Read(c.file("data/restaurant.json")); });
}

// The content reference is fetched once and shared by all the steps. None of them reads what an
// earlier one put into `out`; each fills its own fields.
RestaurantLayout BuildRestaurantLayout(engine::World& world) {
    const RestaurantContent& f = RestaurantContent::Of(LoadedContent::Of(world));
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
