#pragma once
// Builds a grid of tiles cloned from a template under a new empty object: W columns and H rows centred on
// that object, the first row at the largest z, the first column at the smallest x, created in row order
// (child r × W + c is row r, column c). Shared by the editor and the generator.
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/tools/tiles/TileCode.h"

namespace TileGrid {

// Where the tile of row r, column c goes for a template of local scale (sx, sz).
engine::Vec3 TilePosition(int columns, int rows, int row, int column, float sx, float sz);

// The new grid object under `parent`. With codes, tile k gets codes[k]; without, tiles stay as the template.
engine::SceneObject& Build(const engine::SceneObject& sampleTile, int columns, int rows, engine::Transform& parent,
                           const std::vector<TileCode>* codes);

// The codes of a built grid's tiles, in child order.
std::vector<TileCode> Codes(const engine::SceneObject& grid);

// Takes the grid out of play at once (hidden now, destroyed at the end of the frame).
void Remove(engine::Ref<engine::SceneObject>& grid);

}  // namespace TileGrid
