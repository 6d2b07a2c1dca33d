/*
 * Turns editor input into a tile grid and a built grid back into a stored level. Two routes build
 * one: an empty grid from the size fields, or a coded one from sheet text. Both end in
 * CreatedLevel, which SaveLevel reads, so saving before a build gives an empty name.
 */
#include "game/tools/tiles/LevelEditor.h"

#include "engine/io/Log.h"
#include "game/tools/tiles/LevelAssetStore.h"
#include "game/tools/tiles/TileGrid.h"

void LevelEditor::CreateLevel() {
    const engine::SceneObject* sample = SampleTile.get();
    if (!sample) return;
    if (HorizontalTileCount < 1 || VerticalTileCount < 1 || HorizontalTileCount > TileCodes::kMaxSide ||
        VerticalTileCount > TileCodes::kMaxSide) {
        engine::Log::warning("LevelEditor: a grid must be 1.." + std::to_string(TileCodes::kMaxSide) + " tiles each way");
        return;
    }
    // Comes after the checks, so a refused size or an unset template leaves the old grid standing.
    TileGrid::Remove(CreatedLevel);
    CreatedLevel = &TileGrid::Build(*sample, HorizontalTileCount, VerticalTileCount, transform(), nullptr);
}

std::string LevelEditor::SaveLevel() {
    const engine::SceneObject* grid = CreatedLevel.get();
    if (!grid) return {};
    LevelData data;
    data.HorizontalTileCount = HorizontalTileCount;
    data.VerticalTileCount = VerticalTileCount;
    data.LevelCodeNames = TileCodes::FormatLevel(TileGrid::Codes(*grid));
    const LevelAssetStore store(LevelAssetStore::WritableRoot);
    std::string error;
    // The store picks a free number, so saving twice adds two levels and overwrites none.
    const std::string name = store.CreateNumbered(data, &error);
    if (name.empty()) {
        engine::Log::warning("LevelEditor: level not saved: " + error);
        return {};
    }
    engine::Log::info("LevelEditor: saved " + std::string(LevelAssetStore::kFolder) + "/" + name);
    return name;
}

bool LevelEditor::SetLevelByGoogleSheet(const std::string& sheetData, int rowCount, int columnCount) {
    const engine::SceneObject* sample = SampleTile.get();
    if (!sample) return false;
    // ParseLevel takes columns first, while this method takes rows first.
    const auto codes = TileCodes::ParseLevel(sheetData, columnCount, rowCount);
    if (!codes) {
        engine::Log::warning("LevelEditor: sheet not used, the grid stays as it was: " + codes.error().text());
        return false;
    }
    TileGrid::Remove(CreatedLevel);
    // Set only once the codes have parsed, so that SaveLevel writes sizes that match the grid in
    // CreatedLevel.
    HorizontalTileCount = columnCount;
    VerticalTileCount = rowCount;
    CreatedLevel = &TileGrid::Build(*sample, columnCount, rowCount, transform(), &*codes);
    return true;
}

void LevelEditor::remapRefs(const engine::CloneMap& map) {
    map.remap(CreatedLevel);
    map.remap(SampleTile);
}
