#pragma once
namespace engine {
class Scene;
class World;
}  // namespace engine

namespace content {

// Builds scene 1, the restaurant.
void BuildRestaurantScene(engine::World& world, engine::Scene& scene);

}  // namespace content
