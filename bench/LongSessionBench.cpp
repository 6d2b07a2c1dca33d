// A long session of the fully expanded restaurant under full load, the scripted owner playing: the
// frame's speed after 10 game minutes, after 1 and after 8 game hours, measured side by side in one run,
// the resident memory after 1 and after 8 game hours, and the number of live scene objects on the way.
// The game hours are simulated in the benchmark's set-up; only the measuring windows are timed (in CPU
// time).
//
// The game opens a late-game save: every stove, table and waiter, chefs of every level, and thirty chefs
// bought, so customers come as fast as the line takes them from the first minute on (the spawn interval
// shrinks with each chef bought and is at its floor from 30). A fresh --full-record game only gets there
// after about half an hour of the owner buying chefs, and its 10-minute figure would time a lighter room
// than the later ones. The fresh expanded restaurant is timed beside it, 10 minutes in.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>

#include "BenchRestaurant.h"
#include "content/restaurant/FreshRecord.h"
#include "game/data/GlobalVariables.h"
#include "game/restaurant/Customer.h"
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
    // The best wall-clock figure of the same windows goes to lastBestWall: on a quiet machine the two agree.
    double timedWindow() {
        double best = 0;
        lastBestWall = 0;
        for (int i = 0; i < kWindows; ++i) {
            const double start = threadSeconds();
            const double wallStart = clockSeconds(CLOCK_MONOTONIC);
            playUntil(played + kWindowSeconds);
            best = std::max(best, kWindowSeconds / (threadSeconds() - start));
            lastBestWall = std::max(lastBestWall, kWindowSeconds / (clockSeconds(CLOCK_MONOTONIC) - wallStart));
        }
        return best;
    }
    double lastBestWall = 0;
    static double threadSeconds() { return clockSeconds(CLOCK_THREAD_CPUTIME_ID); }
    static double clockSeconds(clockid_t clock) {
        timespec t{};
        clock_gettime(clock, &t);
        return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
    }
};

// Chefs bought from which customers come as fast as the line takes them.
constexpr int kChefsBoughtAtFullLoad = 30;

Session openFullRestaurant() {
    Session s;
    s.world = std::make_unique<engine::World>(bench::FreshWorldConfig(7, "game-bench-long"));
    std::shared_ptr<GameData> lateGame = content::FreshRecord::Make();
    content::FreshRecord::Expand(*lateGame);
    lateGame->currChefAmount = kChefsBoughtAtFullLoad;
    bench::StartPlayingRestaurant(*s.world, false, lateGame.get());
    return s;
}

Session openFreshExpandedRestaurant() {
    Session s;
    s.world = std::make_unique<engine::World>(bench::FreshWorldConfig(7, "game-bench-long-fresh"));
    bench::StartPlayingRestaurant(*s.world, true);
    return s;
}

int activeCustomers(engine::World& world) { return static_cast<int>(world.activeCount<Customer>()); }

void BM_LongSessionFullRestaurant(benchmark::State& state) {
    for (auto _ : state) {
        double freshEarly = 0;
        int freshCustomers = 0;
        {
            Session fresh = openFreshExpandedRestaurant();
            fresh.playUntil(10 * 60);
            freshCustomers = activeCustomers(*fresh.world);
            freshEarly = fresh.timedWindow();
        }
        Session s = openFullRestaurant();
        const GameData* record = GlobalVariables::GameData.get();
        if (!record || record->currChefAmount < kChefsBoughtAtFullLoad || record->currResTables != 11) {
            state.SkipWithError("the late-game save was not opened");
            return;
        }
        s.playUntil(10 * 60);
        const std::size_t earlyObjects = s.world->liveObjectCount();
        const int earlyCustomers = activeCustomers(*s.world);
        const double early = s.timedWindow();
        const double earlyWall = s.lastBestWall;
        s.playUntil(3600);
        const double memoryAfterHour = ResidentMemoryMiB();
        const std::size_t hourObjects = s.world->liveObjectCount();
        const int hourCustomers = activeCustomers(*s.world);
        const double hour = s.timedWindow();
        const double hourWall = s.lastBestWall;
        s.playUntil(8 * 3600);
        const double memoryAfter8Hours = ResidentMemoryMiB();
        const std::size_t lateObjects = s.world->liveObjectCount();
        const int lateCustomers = activeCustomers(*s.world);
        const double late = s.timedWindow();
        const double lateWall = s.lastBestWall;
        const std::int64_t served = s.world->stats().get("customersServed");

        state.counters["freshExpandedGameSecondsPerSecondAt10Min"] = freshEarly;
        state.counters["freshExpandedCustomersAt10Min"] = freshCustomers;
        state.counters["customersAt10Min"] = earlyCustomers;
        state.counters["customersAt1h"] = hourCustomers;
        state.counters["customersAt8h"] = lateCustomers;

        state.counters["gameSecondsPerWallSecondAt10Min"] = earlyWall;
        state.counters["gameSecondsPerWallSecondAt1h"] = hourWall;
        state.counters["gameSecondsPerWallSecondAt8h"] = lateWall;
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
