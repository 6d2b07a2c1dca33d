// What the replay's state check costs: the state hash of the fully expanded restaurant with play under way,
// alone and spread over the frames as a replay takes it (one hash every 60 frames).
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchRestaurant.h"
#include "engine/core/World.h"
#include "game/replay/GameStateHash.h"

namespace {

constexpr float kHashFrame = 1.0f / 60.0f;

std::unique_ptr<engine::World> busyHashedRestaurant() {
    auto world = std::make_unique<engine::World>(bench::FreshWorldConfig(5, "game-bench-hash-data"));
    bench::StartPlayingRestaurant(*world, true);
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
