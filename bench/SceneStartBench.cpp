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
#include "engine/core/Log.h"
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
