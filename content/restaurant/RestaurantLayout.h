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

RestaurantLayout BuildRestaurantLayout(engine::World& world);

}  // namespace content
