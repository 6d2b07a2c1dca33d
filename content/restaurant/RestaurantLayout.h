#pragma once
// Builds the restaurant's rooms and furniture from content/data/restaurant.json: floors and the two
// walkable surfaces, counter with its dish positions, stoves, tables with chairs, walls, cabinet, door
// and the spots actors walk to. The scene builder wires the managers to what it returns.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class NavMeshSurface;
class SceneObject;
class Transform;
class World;
}  // namespace engine

class Stove;
class CustomerTable;
class FoodTable;

namespace content {

// Object layers: obstacles count for both surfaces, each floor for its own.
inline constexpr int kObstacleLayer = 0;
inline constexpr int kDiningFloorLayer = 1;
inline constexpr int kKitchenFloorLayer = 2;
// Agent types: customers and waiters walk the dining room, chefs the kitchen.
inline constexpr int kDiningAgents = 0;
inline constexpr int kKitchenAgents = 1;

class ContentFile;
class LoadedContent;

// data/restaurant.json as read and checked: every position stands on the floor it is walked to from.
struct RestaurantContent {
    struct Floor {
        engine::Vec3 center{0}, size{1};
    };
    struct Box {
        engine::Vec3 position{0}, size{1};
    };
    Floor dining, kitchen;
    std::vector<Box> frontWall;  // the pieces of the front wall; the first one's z is where indoors begins
    Box leftKitchenWall, rightKitchenWall;
    Box leftCabinet;
    float leftCabinetStartScale = 1;
    engine::Vec3 door{0};
    std::vector<engine::Vec3> doorEnds;
    struct Counter {
        engine::Vec3 position{0}, size{1}, foodTriggerSize{1};
        std::vector<engine::Vec3> foodPositions;
    } counter;
    struct Stoves {
        engine::Vec3 bodyOffset{0}, bodySize{1}, triggerSize{1};
        std::vector<engine::Vec3> positions;  // the cooking spots, in unlock order
    } stoves;
    struct Tables {
        engine::Vec3 size{1}, chairTriggerSize{1};
        float foodOffset = 0;
        std::vector<engine::Vec3> chairOffsets;
        std::vector<engine::Vec3> positions;  // in unlock order
    } tables;
    engine::Vec3 customerSpawn{0}, queueFront{0}, customerLeave{0}, waiterSpawn{0}, chefSpawn{0}, chefMergeEnd{0};

    static RestaurantContent Read(const ContentFile& file);
    static const RestaurantContent& Of(LoadedContent& content);
};

struct RestaurantLayout {
    engine::Ref<engine::NavMeshSurface> restSurfaceNavMesh;      // dining room
    engine::Ref<engine::NavMeshSurface> humanoidSurfaceNavMesh;  // kitchen
    engine::Ref<FoodTable> counter;
    std::vector<engine::Ref<Stove>> stoves;          // unlock order, all inactive
    std::vector<engine::Ref<CustomerTable>> tables;  // unlock order, all inactive
    engine::Ref<engine::Transform> leftKitchenWall;
    engine::Ref<engine::Transform> rightKitchenWall;
    engine::Ref<engine::Transform> leftCabinet;
    engine::Ref<engine::Transform> door;
    std::vector<engine::Ref<engine::Transform>> doorEndPos;
    engine::Ref<engine::Transform> customerSpawnPos;
    engine::Ref<engine::Transform> customerQPos;
    engine::Ref<engine::Transform> customerLeavePos;
    engine::Ref<engine::Transform> waiterSpawnPos;
    engine::Ref<engine::Transform> chefSpawnPos;
    engine::Ref<engine::Transform> chefMergeEndPos;
};

// From the world's content (RestaurantContent).
RestaurantLayout BuildRestaurantLayout(engine::World& world);

}  // namespace content
