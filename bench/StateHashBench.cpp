// What the replay's state check costs: the state hash of the fully expanded restaurant with play under way,
// alone and spread over the frames as a replay takes it (one hash every 60 frames).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "content/GameContent.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/flow/GameStateManager.h"
#include "game/replay/GameStateHash.h"

namespace {

constexpr float kHashFrame = 1.0f / 60.0f;

std::unique_ptr<engine::World> busyHashedRestaurant() {
    engine::Log::setEcho(false);
    engine::WorldConfig config;
    config.seed = 5;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "game-bench-hash-data";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    config.dataDir = dir.string();
    auto world = std::make_unique<engine::World>(config);
    content::ContentOptions options;
    options.autoOwner = true;
    options.fullRecord = true;
    content::RegisterGameContent(*world, options);
    world->loadSceneNow(content::kBootScene);
    for (int i = 0; i < 10; ++i) world->step(kHashFrame);
    if (GameStateManager* m = GameStateManager::Instance.get()) m->ChangeState(GameStates::PLAYING);
    for (int i = 0; i < 60 * 120; ++i) world->step(kHashFrame);
    return world;
}

void BM_StateHashFullRestaurant(benchmark::State& state) {
    auto world = busyHashedRestaurant();
    std::size_t parts = 0;
    for (auto _ : state) {
        const std::vector<StatePart> p = GameStateHash::Parts(*world);
        parts = p.size();
        benchmark::DoNotOptimize(GameStateHash::Combine(p));
    }
    state.counters["parts"] = static_cast<double>(parts);
}

// Frames of the same restaurant with the hash every 60th frame (arg 1) or never (arg 0), side by side.
void BM_FullRestaurantFrameHashEvery60(benchmark::State& state) {
    auto world = busyHashedRestaurant();
    const bool hashing = state.range(0) != 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        world->step(kHashFrame);
        if (hashing && ++frames % 60 == 0) benchmark::DoNotOptimize(GameStateHash::Of(*world));
    }
}

}  // namespace

BENCHMARK(BM_StateHashFullRestaurant)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRestaurantFrameHashEvery60)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
