#pragma once
namespace engine {
class Scene;
class World;
}  // namespace engine

namespace content {

// Builds scene 0, the boot scene.
void BuildBootScene(engine::World& world, engine::Scene& scene);
// The boot screen: the game's name drawn while the boot scene runs.
void BuildBootScreen(engine::World& world);

}  // namespace content
