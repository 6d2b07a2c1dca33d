#include "content/levels/TileKit.h"

#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/flow/LevelServices.h"
#include "game/tools/tiles/LevelAssetStore.h"
#include "game/tools/tiles/LevelEditor.h"
#include "game/tools/tiles/LevelGenerator.h"
#include "game/tools/tiles/ReadGoogleSheet.h"
#include "game/tools/tiles/Tiles.h"

namespace content {

namespace {

engine::SceneObject& child(engine::World& world, engine::SceneObject& parent, const char* name) {
    engine::SceneObject& o = world.createTemplate(name, &parent.transform());
    o.setActive(false);
    return o;
}

}  // namespace

engine::SceneObject& BuildTileTemplate(engine::World& world) {
    engine::SceneObject& tile = world.createTemplate("Tile");
    Tiles& t = tile.addComponent<Tiles>();
    t.InsideTileModel = &child(world, tile, "InsideTileModel");
    t.OutsideTileModel = &child(world, tile, "OutsideTileModel");
    t.ExitTileModel = &child(world, tile, "ExitTileModel");
    engine::SceneObject& cars = child(world, tile, "Cars");
    for (const char* name : {"BlueCar", "RedCar", "PurpleCar", "OrangeCar"}) child(world, cars, name);
    t.Cars = &cars.transform();
    engine::SceneObject& walls = child(world, tile, "Walls");
    walls.setActive(true);
    for (const char* name : {"WallNorth", "WallEast", "WallSouth", "WallWest"}) child(world, walls, name);
    t.Walls = &walls.transform();
    engine::SceneObject& obstacles = child(world, tile, "Obstacles");
    child(world, obstacles, "Crate");
    t.Obstacles = &obstacles.transform();
    t.Lock = &child(world, tile, "Lock");
    t.InsideTileModel->setActive(true);
    return tile;
}

void RegisterTileLevels(engine::World& world) {
    const LevelAssetStore store(CONTENT_DIR);
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(CONTENT_DIR) / LevelAssetStore::kFolder, ec)) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        world.resources().registerAsset<LevelData>(
            std::string(LevelAssetStore::kFolder) + "/" + name, [store, name]() -> std::shared_ptr<LevelData> {
                std::string error;
                auto data = store.Read(name, &error);
                if (!data) {
                    engine::Log::warning("Tile level not loaded: " + error);
                    return nullptr;
                }
                return std::make_shared<LevelData>(*data);
            });
    }
}

engine::SceneObject& BuildTileLevelObject(engine::World& world) {
    engine::SceneObject* tileTemplate = world.resources().loadTemplate("Templates/Tile");
    engine::SceneObject& object = world.createObject("LevelEditor");
    // A car park beside the restaurant, clear of every level's props that has a tile level.
    object.transform().setLocalPosition({-20.0f, 0.02f, -8.0f});
    object.addComponent<LevelEditor>().SampleTile = tileTemplate;
    object.addComponent<LevelGenerator>().SampleTile = tileTemplate;
    object.addComponent<ReadGoogleSheet>();
    LevelServices::LevelEditorHook = [](const std::string& levelName) {
        if (LevelGenerator* generator = LevelGenerator::Instance.get()) generator->SetLevelData(levelName);
    };
    return object;
}

}  // namespace content
