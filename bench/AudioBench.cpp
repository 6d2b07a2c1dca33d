// What sound costs at full load: the game's thread with the real device (cue look-ups and the mixer's
// requests), side by side with the same frames on the null device, and the mixer's own thread.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchRestaurant.h"
#include "content/audio/SoundBank.h"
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

// One cue asked for on the game's thread: the look-up by name, the limits, the variation and the mixer's
// request (a channel started under SDL's audio lock), cycling through every shipped cue; arg 1 asks for a
// cue that its minimum gap holds back (the look-up and the check alone).
void BM_CueRequest(benchmark::State& state) {
    auto device = openDevice();
    if (!device) {
        state.SkipWithError("no audio device");
        return;
    }
    engine::World world(bench::FreshWorldConfig(1, "game-bench-cues"));
    engine::SoundService& sound = engine::SoundService::Of(world);
    sound.setDevice(device.get());
    const content::SoundRecipes recipes = content::LoadSoundRecipes();
    const content::RenderedSounds made = content::RenderSounds(recipes, device->sampleRate());
    std::vector<std::string> names;
    for (const content::RenderedCue& c : made.cues) {
        sound.addCue(c.entry->recipe.name, c.entry->settings, c.variants, c.entry->recipe.loop);
        if (!c.entry->recipe.loop) names.push_back(c.entry->recipe.name);
    }
    const bool held = state.range(0) == 1;
    std::size_t i = 0;
    sound.play(names.front());
    for (auto _ : state) {
        if (!held) {
            // Far enough on that every limit lets the cue through, and the mixer's channels freed now and
            // then (outside the timing) so that each request starts a voice.
            if (i % 16 == 15) {
                state.PauseTiming();
                device->haltAll();
                state.ResumeTiming();
            }
            world.time().unscaledTime += 2.0;
            benchmark::DoNotOptimize(sound.play(names[i++ % names.size()]));
        } else {
            benchmark::DoNotOptimize(sound.play(names.front()));
        }
    }
    state.counters["heardShare"] = static_cast<double>(sound.counts().played) / static_cast<double>(state.iterations());
    sound.setDevice(nullptr);
}

// The full restaurant half an hour in, then played at real time for ten seconds: the game thread's CPU
// a frame with the null device (arg 0) and with the mixer (arg 1), the cues asked for a second, and the
// share of one core the mixer's thread takes while it mixes the room, the music and the sizzles.
void BM_FullLoadRealTime(benchmark::State& state) {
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
    engine::WorldConfig config = bench::FreshWorldConfig(7, "game-bench-audio-rt");
    config.platform = &platform;
    auto world = std::make_unique<engine::World>(config);
    bench::StartPlayingRestaurant(*world, true);
    engine::SoundService& sound = engine::SoundService::Of(*world);
    sound.finishPending();
    for (int i = 0; i < 30 * 60 * 60; ++i) world->step(kFrame);
    for (auto _ : state) {
        const double mixerBefore = device ? device->mixerCpuSeconds() : 0;
        const auto before = sound.counts();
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
        const auto after = sound.counts();
        const auto asked = [](const engine::SoundService::Counts& c) {
            return c.played + c.heldByGap + c.heldByVoices + c.heldByHeadroom;
        };
        state.counters["gameUsPerFrame"] = gameCpu / frames * 1e6;
        state.counters["cuesAskedPerS"] = static_cast<double>(asked(after) - asked(before)) / wall;
        state.counters["cuesHeardPerS"] = static_cast<double>(after.played - before.played) / wall;
        if (device) {
            state.counters["mixerShare%"] = (device->mixerCpuSeconds() - mixerBefore) / wall * 100.0;
            state.counters["voices"] = device->playingVoices();
        }
    }
    world.reset();
}

}  // namespace audio_bench

BENCHMARK(audio_bench::BM_CueRequest)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);
BENCHMARK(audio_bench::BM_FullLoadRealTime)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
