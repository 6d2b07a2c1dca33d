#pragma once
namespace engine {
class Scene;
class World;
}  // namespace engine

namespace content {

// Builds scene 0, the boot scene.
void BuildBootScene(engine::World& world, engine::Scene& scene);

}  // namespace content
