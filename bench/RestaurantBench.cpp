// Simulation speed of the whole restaurant and the cost of a walkable-surface rebuild after an upgrade, each
// with the peak memory of the process once it ran (benchmarks run in the order registered here, fresh first).
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchRestaurant.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSurface.h"
#include "game/restaurant/RestarauntManager.h"
#include "PeakMemory.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A restaurant that has been open for a minute of game time, with the scripted owner buying upgrades.
std::unique_ptr<engine::World> openRestaurant(bool full) {
    auto world = std::make_unique<engine::World>(bench::FreshWorldConfig(5, "game-bench-data"));
    bench::StartPlayingRestaurant(*world, full);
    for (int i = 0; i < 60 * 60; ++i) world->step(kFrame);
    return world;
}

void simulate(benchmark::State& state, bool full) {
    auto world = openRestaurant(full);
    std::int64_t frames = 0;
    for (auto _ : state) {
        world->step(kFrame);
        ++frames;
    }
    // Game seconds simulated per wall second, read off the rate of frames.
    state.counters["gameSecondsPerSecond"] =
        benchmark::Counter(static_cast<double>(frames) * kFrame, benchmark::Counter::kIsRate);
    state.counters["peakMemoryMiB"] = PeakMemoryMiB();
}

void BM_FreshRestaurantFrame(benchmark::State& state) { simulate(state, false); }
void BM_FullRestaurantFrame(benchmark::State& state) { simulate(state, true); }

// What an upgrade costs: the counter moves and both surfaces update the tiles it touched.
void BM_SurfaceRebuildAfterUpgrade(benchmark::State& state) {
    auto world = openRestaurant(true);
    RestarauntManager* expansion = world->findObjectOfType<RestarauntManager>();
    if (!expansion || !expansion->counter || !expansion->restSurfaceNavMesh || !expansion->humanoidSurfaceNavMesh) {
        state.SkipWithError("no restaurant");
        return;
    }
    engine::Transform& counter = *expansion->counter;
    float shift = 0.05f;
    for (auto _ : state) {
        counter.setPosition(counter.position() + engine::Vec3(0, 0, shift));
        shift = -shift;
        benchmark::DoNotOptimize(expansion->restSurfaceNavMesh->UpdateNavMesh());
        benchmark::DoNotOptimize(expansion->humanoidSurfaceNavMesh->UpdateNavMesh());
    }
    state.counters["peakMemoryMiB"] = PeakMemoryMiB();
}

}  // namespace

BENCHMARK(BM_FreshRestaurantFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRestaurantFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SurfaceRebuildAfterUpgrade)->Unit(benchmark::kMillisecond);
