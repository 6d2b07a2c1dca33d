/*
 * Loads a level asset by name, builds its grid and can write the grid's current codes back over
 * that asset. SetLevelData fills LevelData and loadedName_ together and then builds; OverrideLevel
 * needs both, plus a built grid. One instance at a time is reachable through Instance.
 */
#include "game/tools/tiles/LevelGenerator.h"

#include "engine/io/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/tools/tiles/LevelAssetStore.h"
#include "game/tools/tiles/TileGrid.h"

void LevelGenerator::awake() {
    // The newest instance wins: the earlier one is destroyed and Instance moves on to this one.
    if (LevelGenerator* other = Instance.get(); other && other != this) engine::World::current().destroy(*other);
    Instance = this;
}

void LevelGenerator::onDestroy() {
    // A replaced instance may be destroyed after its successor took over Instance; without the
    // test it would clear the successor's entry.
    if (Instance.get() == this) Instance.reset();
}

void LevelGenerator::remapRefs(const engine::CloneMap& map) {
    map.remap(SampleTile);
    map.remap(CreatedLevel);
}

void LevelGenerator::SetLevelData(const std::string& levelIndex) {
    const std::string path = std::string(LevelAssetStore::kFolder) + "/" + LevelAssetStore::kPrefix + levelIndex;
    engine::Resources& resources = engine::World::current().resources();
    // An unknown name gives null, so GenerateLevel returns early and the old grid stays. The
    // leading :: names the type, which the member of the same name hides.
    LevelData = resources.has(path) ? resources.loadAsset<::LevelData>(path) : nullptr;
    loadedName_ = LevelData ? std::string(LevelAssetStore::kPrefix) + levelIndex : std::string();
    GenerateLevel();
}

void LevelGenerator::GenerateLevel() {
    if (!LevelData) return;
    const engine::SceneObject* sample = SampleTile.get();
    if (!sample) return;
    const auto codes =
        TileCodes::ParseLevel(LevelData->LevelCodeNames, LevelData->HorizontalTileCount, LevelData->VerticalTileCount);
    if (!codes) {
        engine::Log::warning("LevelGenerator: " + loadedName_ + " not built, the grid stays as it was: " +
                             codes.error().text());
        return;
    }
    TileGrid::Remove(CreatedLevel);
    CreatedLevel = &TileGrid::Build(*sample, LevelData->HorizontalTileCount, LevelData->VerticalTileCount, transform(),
                                    &*codes);
}

bool LevelGenerator::OverrideLevel() {
    const engine::SceneObject* grid = CreatedLevel.get();
    if (!grid || !LevelData) return false;
    ::LevelData replacement;
    replacement.HorizontalTileCount = LevelData->HorizontalTileCount;
    replacement.VerticalTileCount = LevelData->VerticalTileCount;
    replacement.LevelCodeNames = TileCodes::FormatLevel(TileGrid::Codes(*grid));
    std::string error;
    // The file is written first; on failure the loaded asset keeps its old codes and still agrees
    // with what is stored.
    if (!LevelAssetStore(LevelAssetStore::WritableRoot).Write(loadedName_, replacement, &error)) {
        engine::Log::warning("LevelGenerator: level not overridden: " + error);
        return false;
    }
    *LevelData = replacement;  // the loaded asset is the replaced one from now on
    return true;
}
