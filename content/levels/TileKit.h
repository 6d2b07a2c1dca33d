#pragma once
// The tile-level kit of the restaurant: the tile template (floor, ground and exit models, four cars, a
// lock, walls, an obstacle group) and the authored tile levels under "LevelScriptable/".
namespace engine {
class World;
class SceneObject;
}  // namespace engine

namespace content {

// "Templates/Tile": a tile with every model of the kit as a hidden child.
engine::SceneObject& BuildTileTemplate(engine::World& world);
// Registers every content/LevelScriptable/*.json as the data asset "LevelScriptable/<name>".
void RegisterTileLevels(engine::World& world);
// The restaurant's tile-level objects (editor, generator, sheet reader on one object), wired to the
// level manager's hook so that every loaded level with a tile asset builds its grid.
engine::SceneObject& BuildTileLevelObject(engine::World& world);

}  // namespace content
