// What sound costs at full load: the game's thread with the real device (cue look-ups and the mixer's
// requests), side by side with the same frames on the null device, and the mixer's own thread.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "BenchRestaurant.h"
#include "engine/audio/SoundService.h"
#include "engine/platform/Platform.h"
#include "engine/platform/mixer/MixerAudioDevice.h"

namespace audio_bench {

constexpr float kFrame = 1.0f / 60.0f;

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

// SDL's disk driver into /dev/null: the real mixer on its own thread at the pace of real time.
std::unique_ptr<engine::MixerAudioDevice> openDevice() {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    return engine::MixerAudioDevice::open();
}

// A full restaurant half an hour in, then frames as fast as they go; arg 1 plays through the mixer.
void BM_FullLoadFrameSound(benchmark::State& state) {
    engine::HeadlessPlatform platform;
    engine::MixerAudioDevice* device = nullptr;
    if (state.range(0)) {
        auto opened = openDevice();
        if (!opened) {
            state.SkipWithError("no audio device");
            return;
        }
        device = opened.get();
        platform.setAudio(std::move(opened));
    }
    engine::WorldConfig config = bench::FreshWorldConfig(7, "game-bench-audio");
    config.platform = &platform;
    auto world = std::make_unique<engine::World>(config);
    bench::StartPlayingRestaurant(*world, true);
    engine::SoundService::Of(*world).finishPending();
    for (int i = 0; i < 30 * 60 * 60; ++i) world->step(kFrame);
    const auto before = engine::SoundService::Of(*world).counts();
    for (auto _ : state) world->step(kFrame);
    const auto after = engine::SoundService::Of(*world).counts();
    const double frames = static_cast<double>(state.iterations());
    state.counters["cuesPerFrame"] = static_cast<double>(after.played - before.played) / frames;
    state.counters["heldPerFrame"] = static_cast<double>(after.heldByGap + after.heldByVoices + after.heldByHeadroom -
                                                         before.heldByGap - before.heldByVoices - before.heldByHeadroom) / frames;
    world.reset();
    (void)device;
}

// The same restaurant played at real time for ten seconds: the game thread's CPU a frame and the
// mixer's thread's share of one core while it mixes the full room, the music and the sizzles.
void BM_FullLoadRealTimeMixer(benchmark::State& state) {
    engine::HeadlessPlatform platform;
    auto opened = openDevice();
    if (!opened) {
        state.SkipWithError("no audio device");
        return;
    }
    engine::MixerAudioDevice* device = opened.get();
    platform.setAudio(std::move(opened));
    engine::WorldConfig config = bench::FreshWorldConfig(7, "game-bench-audio-rt");
    config.platform = &platform;
    auto world = std::make_unique<engine::World>(config);
    bench::StartPlayingRestaurant(*world, true);
    engine::SoundService::Of(*world).finishPending();
    for (int i = 0; i < 30 * 60 * 60; ++i) world->step(kFrame);
    for (auto _ : state) {
        const double mixerBefore = device->mixerCpuSeconds();
        const auto started = std::chrono::steady_clock::now();
        double gameCpu = 0;
        const int frames = 600;
        for (int i = 0; i < frames; ++i) {
            std::this_thread::sleep_until(started + std::chrono::duration<double>(i * kFrame));
            const double t = threadCpuSeconds();
            world->step(kFrame);
            gameCpu += threadCpuSeconds() - t;
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        state.counters["gameUsPerFrame"] = gameCpu / frames * 1e6;
        state.counters["mixerShare%"] = (device->mixerCpuSeconds() - mixerBefore) / wall * 100.0;
        state.counters["voices"] = device->playingVoices();
    }
    world.reset();
}

}  // namespace audio_bench

BENCHMARK(audio_bench::BM_FullLoadFrameSound)->Arg(0)->Arg(1)->Iterations(5 * 60 * 60)->Unit(benchmark::kMicrosecond);
BENCHMARK(audio_bench::BM_FullLoadRealTimeMixer)->Iterations(1)->Unit(benchmark::kMillisecond);
