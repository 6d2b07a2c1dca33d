#pragma once
// Models of the restaurant's furniture and rooms, put on the objects the layout builds, and the room's
// decoration and lights.
#include "engine/math/Math.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

// Tiles from `indoorsFromZ` (world z) on; before it, the floor is the outside pavement.
void DressFloor(engine::World& world, engine::SceneObject& floor, const engine::Vec3& size, bool kitchen,
                float indoorsFromZ = -1e9f);
// The kitchen floor with the mat on which chefs without a stove wait (ChefWaitingSpot), centred at
// `matCentre` (world) and `matSize` (x by z) wide.
void DressKitchenFloor(engine::World& world, engine::SceneObject& floor, const engine::Vec3& size,
                       const engine::Vec3& matCentre, engine::Vec2 matSize);
void DressWall(engine::World& world, engine::SceneObject& wall, const engine::Vec3& size, float drawnHeight);
void DressCounter(engine::World& world, engine::SceneObject& counter, const engine::Vec3& size);
void DressCounterSpot(engine::World& world, engine::SceneObject& spot);
void DressStove(engine::World& world, engine::SceneObject& stove);
void DressTable(engine::World& world, engine::SceneObject& table);
// `towardTable`: the direction from the chair to its table (the chair's back faces away from it).
void DressChair(engine::World& world, engine::SceneObject& chair, const engine::Vec3& towardTable);
void DressCabinet(engine::World& world, engine::SceneObject& cabinet);
void DressDoor(engine::World& world, engine::SceneObject& door);

// Walls that close the room for the eye (no obstacles), the sun and the ambient light.
void BuildRestaurantDecor(engine::World& world);

}  // namespace content
