// A long session of the fully expanded restaurant under full load, the scripted owner playing: the
// frame's speed after 10 game minutes and after 8 game hours, measured side by side in one run, the
// resident memory after 1 and after 8 game hours, and the number of live scene objects on the way.
// The game hours are simulated in the benchmark's set-up; only the measuring windows are timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "content/GameContent.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/data/GlobalVariables.h"
#include "game/flow/GameStateManager.h"
#include "ResidentMemory.h"

namespace long_session {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerGameSecond = 60;
constexpr double kWindowSeconds = 120;  // game seconds per timed window

struct Session {
    std::unique_ptr<engine::World> world;
    double played = 0;  // game seconds since play started
    std::size_t mostObjects = 0;

    void playUntil(double gameSeconds) {
        while (played < gameSeconds) {
            world->step(kFrame);
            played += kFrame;
            // Sampled once a game second: the count is what the restaurant holds at once.
            if (world->time().frameCount % kFramesPerGameSecond == 0)
                mostObjects = std::max(mostObjects, world->liveObjectCount());
        }
    }
    // Game seconds per wall second over the next window of play.
    double timedWindow() {
        const auto start = std::chrono::steady_clock::now();
        playUntil(played + kWindowSeconds);
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        return kWindowSeconds / wall.count();
    }
};

Session openFullRestaurant() {
    engine::Log::setEcho(false);
    GlobalVariables::GameData.reset();
    engine::WorldConfig config;
    config.seed = 7;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "game-bench-long";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    config.dataDir = dir.string();
    Session s;
    s.world = std::make_unique<engine::World>(config);
    content::ContentOptions options;
    options.autoOwner = true;
    options.fullRecord = true;
    content::RegisterGameContent(*s.world, options);
    s.world->loadSceneNow(content::kBootScene);
    for (int i = 0; i < 10; ++i) s.world->step(kFrame);
    // Play started as a player starts it: customers only come once the game is playing.
    if (GameStateManager* m = GameStateManager::Instance.get()) m->ChangeState(GameStates::PLAYING);
    return s;
}

void BM_LongSessionFullRestaurant(benchmark::State& state) {
    for (auto _ : state) {
        Session s = openFullRestaurant();
        s.playUntil(10 * 60);
        const double early = s.timedWindow();
        const std::size_t earlyObjects = s.world->liveObjectCount();
        s.playUntil(3600);
        const double memoryAfterHour = ResidentMemoryMiB();
        const std::size_t hourObjects = s.world->liveObjectCount();
        s.playUntil(8 * 3600);
        const double memoryAfter8Hours = ResidentMemoryMiB();
        const double late = s.timedWindow();
        const std::size_t lateObjects = s.world->liveObjectCount();
        const std::int64_t served = s.world->stats().get("customersServed");

        state.counters["gameSecondsPerSecondAt10Min"] = early;
        state.counters["gameSecondsPerSecondAt8h"] = late;
        state.counters["speed8hOver10Min"] = late / early;
        state.counters["residentMiBAt1h"] = memoryAfterHour;
        state.counters["residentMiBAt8h"] = memoryAfter8Hours;
        state.counters["memory8hOver1h"] = memoryAfterHour > 0 ? memoryAfter8Hours / memoryAfterHour : 0;
        state.counters["liveObjectsAt10Min"] = static_cast<double>(earlyObjects);
        state.counters["liveObjectsAt1h"] = static_cast<double>(hourObjects);
        state.counters["liveObjectsAt8h"] = static_cast<double>(lateObjects);
        state.counters["liveObjectsMost"] = static_cast<double>(s.mostObjects);
        state.counters["customersServed"] = static_cast<double>(served);
    }
}

}  // namespace long_session

BENCHMARK(long_session::BM_LongSessionFullRestaurant)->Iterations(1)->Unit(benchmark::kSecond);
