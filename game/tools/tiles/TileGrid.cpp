/*
 * Lays out clones of a template tile as a centred grid and reads their codes back. Build places
 * each clone with TilePosition and applies the code of the same index; Codes walks the children in
 * that order, so the two must keep agreeing on row-by-row numbering.
 */
#include "game/tools/tiles/TileGrid.h"

#include "engine/core/World.h"
#include "game/tools/tiles/Tiles.h"

namespace TileGrid {

engine::Vec3 TilePosition(int columns, int rows, int row, int column, float sx, float sz) {
    // With 4 columns and sx = 2, x runs -3, -1, 1, 3; with 3 rows and sz = 2, z runs 2, 0, -2.
    return {sx * static_cast<float>(1 - columns) * 0.5f + sx * static_cast<float>(column), 0.0f,
            sz * static_cast<float>(rows - 1) * 0.5f - sz * static_cast<float>(row)};
}

engine::SceneObject& Build(const engine::SceneObject& sampleTile, int columns, int rows, engine::Transform& parent,
                           const std::vector<TileCode>* codes) {
    engine::World& world = engine::World::current();
    engine::SceneObject& grid = world.createObject("Level", &parent);
    grid.transform().setLocalPosition({0, 0, 0});
    // The template's scale doubles as the spacing between tile centres.
    const engine::Vec3 scale = sampleTile.transform().localScale();
    std::size_t k = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c, ++k) {
            engine::SceneObject& tile = world.instantiate(sampleTile, &grid.transform());
            tile.transform().setLocalPosition(TilePosition(columns, rows, r, c, scale.x, scale.z));
            // A list shorter than the grid leaves the remaining tiles as the template has them.
            if (codes && k < codes->size())
                if (Tiles* t = tile.getComponent<Tiles>()) t->SetTile((*codes)[k]);
        }
    }
    return grid;
}

std::vector<TileCode> Codes(const engine::SceneObject& grid) {
    std::vector<TileCode> codes;
    for (engine::Transform* child : grid.transform().children())
        if (const Tiles* t = child->sceneObject().getComponent<Tiles>()) codes.push_back(t->Code());
    return codes;
}

void Remove(engine::Ref<engine::SceneObject>& grid) {
    if (engine::SceneObject* old = grid.get()) {
        old->setActive(false);
        old->transform().setParent(nullptr, false);  // out of its parent's children now, not at frame end
        engine::World::current().destroy(*old);
    }
    grid.reset();
}

}  // namespace TileGrid
