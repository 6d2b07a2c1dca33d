// The frame loop's own cost: one whole frame of the fully expanded restaurant at full load (after half a
// game hour of play with the scripted owner), and the loop's parts that run for every actor each frame
// in isolation: routines that wait a frame or a time, and animator parameters set by name.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchRestaurant.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace frame_loop {

constexpr float kFrame = 1.0f / 60.0f;

// The world lives only as long as the benchmark: the game keeps process-wide instances (the flow, the
// money counter) of the world that runs, and a world kept alive for the program's life would leave the
// benchmarks after this one with a restaurant that is not theirs.
void BM_FullLoadFrame(benchmark::State& state) {
    auto world = std::make_unique<engine::World>(bench::FreshWorldConfig(7, "game-bench-frame-loop"));
    bench::StartPlayingRestaurant(*world, true);
    for (int i = 0; i < 30 * 60 * 60; ++i) world->step(kFrame);
    for (auto _ : state) world->step(kFrame);
    state.counters["liveObjects"] = static_cast<double>(world->liveObjectCount());
    state.counters["updating"] = static_cast<double>(world->updatingCount());
    state.counters["routines"] = static_cast<double>(world->routines().count());
}

// Half the routines wait a frame at a time, half a second of game time: the mix of a room of customers.
class Ticker : public engine::Behaviour<Ticker> {
public:
    engine::Routine everyFrame() {
        for (;;) {
            ++frames;
            co_await engine::nextFrame();
        }
    }
    engine::Routine everyHalfSecond() {
        for (;;) {
            ++frames;
            co_await engine::waitSeconds(0.5f);
        }
    }
    long frames = 0;
};

void BM_RoutinesResumed(benchmark::State& state) {
    engine::World world(bench::FreshWorldConfig(1, "game-bench-routines"));
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        Ticker& w = world.createObject("routine " + std::to_string(i)).addComponent<Ticker>();
        w.startRoutine(i % 2 ? w.everyHalfSecond() : w.everyFrame());
    }
    for (auto _ : state) world.step(kFrame);
    state.counters["routines"] = static_cast<double>(world.routines().count());
}

std::shared_ptr<const engine::AnimatorController> figureController() {
    auto c = std::make_shared<engine::AnimatorController>("Figure");
    c->addBool("walk").addBool("eat").addBool("carry").addFloat("walkSpeed", 1).addInt("cookAnimNum");
    c->addTrigger("sit").addTrigger("stand").addTrigger("drop");
    c->addState("Idle", 1.0f, true);
    c->addState("Walk", 0.8f, true).speedParameter = "walkSpeed";
    c->addTransition("Idle", "Walk").whenTrue("walk");
    c->addTransition("Walk", "Idle").whenFalse("walk");
    return c;
}

// What an actor's update does to its animator every frame: the walk flag and the walk speed by name.
void BM_AnimatorParametersByName(benchmark::State& state) {
    engine::World world(bench::FreshWorldConfig(1, "game-bench-animator"));
    engine::Animator& a = world.createObject("figure").addComponent<engine::Animator>(figureController());
    bool walk = false;
    for (auto _ : state) {
        a.setBool("carry", walk);
        a.setFloat("walkSpeed", 1.2f);
        walk = !walk;
    }
    benchmark::DoNotOptimize(a.getBool("carry"));
}

// The same two parameters through references named once (AnimatorParameterRef), as the actors set them.
void BM_AnimatorParametersByRef(benchmark::State& state) {
    engine::World world(bench::FreshWorldConfig(1, "game-bench-animator-ref"));
    engine::Animator& a = world.createObject("figure").addComponent<engine::Animator>(figureController());
    const engine::AnimatorParameterRef carry("carry");
    const engine::AnimatorParameterRef speed("walkSpeed");
    bool walk = false;
    for (auto _ : state) {
        a.setBool(carry, walk);
        a.setFloat(speed, 1.2f);
        walk = !walk;
    }
}


}  // namespace frame_loop

// Five game minutes of full load after the half hour that fills the room.
BENCHMARK(frame_loop::BM_FullLoadFrame)->Iterations(5 * 60 * 60)->Unit(benchmark::kMicrosecond);
BENCHMARK(frame_loop::BM_RoutinesResumed)->Arg(80)->Unit(benchmark::kMicrosecond);
BENCHMARK(frame_loop::BM_AnimatorParametersByName)->Unit(benchmark::kNanosecond);
BENCHMARK(frame_loop::BM_AnimatorParametersByRef)->Unit(benchmark::kNanosecond);
