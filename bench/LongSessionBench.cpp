// A long session of the fully expanded restaurant under full load, the scripted owner playing: the
// frame's speed after 10 game minutes and after 8 game hours, measured side by side in one run, the
// resident memory after 1 and after 8 game hours, and the number of live scene objects on the way.
// The game hours are simulated in the benchmark's set-up; only the measuring windows are timed (in CPU
// time). At 10 minutes the owner is still buying chefs and the room fills; from about 20 minutes on it is
// at full load, so the window after 1 hour shows the full load's speed beside the one after 8 hours.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>

#include "BenchRestaurant.h"
#include "engine/core/World.h"
#include "ResidentMemory.h"

namespace long_session {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerGameSecond = 60;
constexpr double kWindowSeconds = 120;  // game seconds per timed window
constexpr int kWindows = 5;            // windows per measurement; the fastest counts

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
    // Game seconds per second of this thread's CPU time over the next stretch of play (the process's
    // own time, so other work on a shared machine does not show as a slower game).
    // The best of a few windows in a row: on a shared machine a window can only come out slower than the
    // game is, never faster.
    double timedWindow() {
        double best = 0;
        for (int i = 0; i < kWindows; ++i) {
            const double start = threadSeconds();
            playUntil(played + kWindowSeconds);
            best = std::max(best, kWindowSeconds / (threadSeconds() - start));
        }
        return best;
    }
    static double threadSeconds() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
    }
};

Session openFullRestaurant() {
    Session s;
    s.world = std::make_unique<engine::World>(bench::FreshWorldConfig(7, "game-bench-long"));
    bench::StartPlayingRestaurant(*s.world, true);
    return s;
}

void BM_LongSessionFullRestaurant(benchmark::State& state) {
    for (auto _ : state) {
        Session s = openFullRestaurant();
        s.playUntil(10 * 60);
        const std::size_t earlyObjects = s.world->liveObjectCount();
        const double early = s.timedWindow();
        s.playUntil(3600);
        const double memoryAfterHour = ResidentMemoryMiB();
        const std::size_t hourObjects = s.world->liveObjectCount();
        const double hour = s.timedWindow();
        s.playUntil(8 * 3600);
        const double memoryAfter8Hours = ResidentMemoryMiB();
        const std::size_t lateObjects = s.world->liveObjectCount();
        const double late = s.timedWindow();
        const std::int64_t served = s.world->stats().get("customersServed");

        state.counters["gameSecondsPerSecondAt10Min"] = early;
        state.counters["gameSecondsPerSecondAt8h"] = late;
        state.counters["gameSecondsPerSecondAt1h"] = hour;
        state.counters["speed8hOver10Min"] = late / early;
        state.counters["speed8hOver1h"] = late / hour;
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
