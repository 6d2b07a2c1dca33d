// Opening the restaurant from a saved game: building the scene, reading the save back and the first frame
// (every component's start, the walkable surfaces, the saved chefs rebuilt), as a returning player waits
// for it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/GameContent.h"
#include "content/restaurant/FreshRecord.h"
#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "game/data/GameData.h"
#include "game/data/GlobalVariables.h"
#include "game/data/saveload/DataManager.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

void BM_RestaurantFirstFrameFromSave(benchmark::State& state) {
    engine::Log::setEcho(false);
    const fs::path dir = fs::temp_directory_path() / ("scene-start-bench-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    engine::WorldConfig config;
    config.dataDir = dir.string();
    engine::World world(config);
    content::RegisterGameContent(world, {});
    {
        // A late game on disk: every stove and table, both extra waiters, chefs of every level.
        std::shared_ptr<GameData> record = content::FreshRecord::Make();
        content::FreshRecord::Expand(*record);
        VornGames::SaveLoadManager::DataManager().SaveData(*record, "GameData");
    }
    for (auto _ : state) {
        GlobalVariables::GameData.reset();
        world.loadSceneNow(content::kRestaurantScene);
        world.step(kFrame);  // the first frame: the record is read back and every component starts
    }
    const bool loaded = GlobalVariables::GameData && GlobalVariables::GameData->currResTables == 11;
    fs::remove_all(dir, ec);
    if (!loaded) state.SkipWithError("the saved game was not loaded");
}
BENCHMARK(BM_RestaurantFirstFrameFromSave)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A record at the most chefs a player can own: with no price growth the add-chef button can be pressed up
// to its top level, so the starting chef and 2000 bought ones, here all of level 1 (they cannot all have
// a stove). Opening it (first frame included), then one frame of play each iteration.
std::shared_ptr<GameData> RecordAtTheChefBound() {
    std::shared_ptr<GameData> record = content::FreshRecord::Make();
    content::FreshRecord::Expand(*record);
    record->isInitialized = true;
    record->Settings.cEcoAdjust = 0;
    record->currChefAmount = 2000;
    record->chefsListGlobal = {2001, 0, 0, 0, 0};
    return record;
}

struct BoundScene {
    fs::path dir = fs::temp_directory_path() / ("chef-bound-bench-" + std::to_string(::getpid()));
    std::unique_ptr<engine::World> world;

    BoundScene() {
        engine::Log::setEcho(false);
        std::error_code ec;
        fs::remove_all(dir, ec);
        fs::create_directories(dir);
        engine::WorldConfig config;
        config.dataDir = dir.string();
        world = std::make_unique<engine::World>(config);
        content::RegisterGameContent(*world, {});
        VornGames::SaveLoadManager::DataManager().SaveData(*RecordAtTheChefBound(), "GameData");
    }
    ~BoundScene() {
        world.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void open() {
        GlobalVariables::GameData.reset();
        world->loadSceneNow(content::kRestaurantScene);
        world->step(kFrame);
    }
};

void BM_RestaurantFirstFrameAtTheChefBound(benchmark::State& state) {
    BoundScene scene;
    for (auto _ : state) scene.open();
    int64_t chefs = 0;
    if (GlobalVariables::GameData)
        for (int32_t c : GlobalVariables::GameData->chefsListGlobal) chefs += c;
    state.counters["chefs"] = static_cast<double>(chefs);
    if (chefs != 2001) state.SkipWithError("the chefs at the bound were not all rebuilt");
}
BENCHMARK(BM_RestaurantFirstFrameAtTheChefBound)->Unit(benchmark::kMillisecond);

void BM_RestaurantFrameAtTheChefBound(benchmark::State& state) {
    BoundScene scene;
    scene.open();
    for (auto _ : state) scene.world->step(kFrame);
}
BENCHMARK(BM_RestaurantFrameAtTheChefBound)->Unit(benchmark::kMicrosecond);

}  // namespace
