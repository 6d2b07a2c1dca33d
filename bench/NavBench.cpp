// What walking costs in a frame of the fully expanded restaurant at full load: the time the navigation
// phase takes (every customer, chef and waiter following its path), in microseconds per 1/60 s frame,
// beside the whole frame. Two clock subsystems placed around the navigation system in the same phase
// time it from inside the real frame, so the agents move exactly as they do in play.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "BenchRestaurant.h"
#include "engine/core/Subsystem.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSystem.h"

namespace nav_bench {

constexpr float kFrame = 1.0f / 60.0f;
// From about 20 game minutes on the restaurant is at full load.
constexpr int kWarmUpFrames = 30 * 60 * 60;

// A steady clock read through the vDSO: the thread's CPU clock is a system call, dearer than some of what
// it would time. The machine may be shared, so the frame is timed the same way and the ratio kept.
double nowSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct NavClock {
    double started = 0;
    double total = 0;
};
NavClock clock;

// Made before the navigation system, so it runs just before it in the navigation phase.
struct NavClockStart final : engine::Subsystem {
    static constexpr engine::SubsystemPhase kPhase = engine::SubsystemPhase::Navigation;
    void afterUpdate(engine::World&) override { clock.started = nowSeconds(); }
};
// Made after it, so it runs just after it.
struct NavClockStop final : engine::Subsystem {
    static constexpr engine::SubsystemPhase kPhase = engine::SubsystemPhase::Navigation;
    void afterUpdate(engine::World&) override { clock.total += nowSeconds() - clock.started; }
};

void BM_NavFullLoad(benchmark::State& state) {
    auto world = std::make_unique<engine::World>(bench::FreshWorldConfig(7, "game-bench-nav"));
    world->subsystem<NavClockStart>();
    world->subsystem<engine::NavSystem>();
    world->subsystem<NavClockStop>();
    bench::StartPlayingRestaurant(*world, true);
    for (int i = 0; i < kWarmUpFrames; ++i) world->step(kFrame);

    clock.total = 0;
    double frameSeconds = 0;
    double walking = 0;  // agents that moved in the frame, summed over the sampled frames
    double active = 0;
    std::int64_t frames = 0;
    std::int64_t samples = 0;
    for (auto _ : state) {
        const double start = nowSeconds();
        world->step(kFrame);
        frameSeconds += nowSeconds() - start;
        // Sampled every 60th frame, outside the timed part.
        if (++frames % 60 == 0) {
            ++samples;
            for (engine::NavMeshAgent* agent : world->subsystem<engine::NavSystem>().agents()) {
                if (!agent->isActiveAndEnabled()) continue;
                active += 1;
                if (agent->velocity() != engine::Vec3{0.0f}) walking += 1;
            }
        }
    }
    const double n = static_cast<double>(frames > 0 ? frames : 1);
    const double m = static_cast<double>(samples > 0 ? samples : 1);
    state.counters["navMicrosPerFrame"] = 1e6 * clock.total / n;
    state.counters["frameMicros"] = 1e6 * frameSeconds / n;
    state.counters["navShare"] = frameSeconds > 0 ? clock.total / frameSeconds : 0;
    state.counters["activeAgents"] = active / m;
    state.counters["walkingAgents"] = walking / m;
}

}  // namespace nav_bench

// 20 game minutes of full load after the warm-up: long enough for customers to come and go.
BENCHMARK(nav_bench::BM_NavFullLoad)->Iterations(20 * 60 * 60)->Unit(benchmark::kMicrosecond);
