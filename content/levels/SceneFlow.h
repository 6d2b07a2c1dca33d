#pragma once
// The restaurant's flow pieces besides the screens and cameras: the level manager with its anchor, the
// progression placeholder, the player hook (also the scene-reset listener that reloads the scene), the
// touch input and the debug keys (R reset, F fail, W complete).
namespace engine {
class SceneObject;
class World;
}  // namespace engine

class LevelManager;

namespace content {

// `debugButtons`: the on-screen debug controls the level manager switches by build type (may be none).
LevelManager& BuildSceneFlow(engine::World& world, engine::SceneObject* debugButtons);

}  // namespace content
