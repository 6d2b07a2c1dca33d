#pragma once
// Registers everything the game is made of with a world: the scenes by build index (0 boot, 1 restaurant),
// the templates and data assets by resource path.
namespace engine {
class World;
}

namespace content {

void RegisterGameContent(engine::World& world);

// Scene build indexes.
inline constexpr int kBootScene = 0;
inline constexpr int kRestaurantScene = 1;

}  // namespace content
