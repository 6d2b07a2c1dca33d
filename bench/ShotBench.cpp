// What an off-screen shot of the fully expanded restaurant at 1080x1920 costs the main thread: drawing it
// in Mesa's software renderer and reading it back, then either handing the pixels to the image writer
// (the PNG is encoded and written on its worker) or, as before, encoding it with stb's writer and writing
// it on the main thread. Both paths side by side in one run; thread CPU time and wall time.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include "BenchRestaurant.h"
#include "engine/io/FileSystem.h"
#include "engine/render/ImageWriter.h"
#include "engine/io/png/PngEncoder.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/EglOffscreenContext.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace shot_bench {

namespace fs = std::filesystem;

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void appendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// Argument: 1 the image writer (this build), 0 stb's writer on the main thread (the path before it).
void BM_ShotMainThread_1080x1920(benchmark::State& state) {
    const bool writer = state.range(0) == 1;
    std::string error;
    auto context = engine::EglOffscreenContext::create(&error);
    if (!context) {
        state.SkipWithError(("no off-screen GL: " + error).c_str());
        return;
    }
    const fs::path folder = fs::temp_directory_path() / "game-bench-shots";
    fs::remove_all(folder);
    {
        engine::HeadlessPlatform platform;
        auto gl = engine::GlRenderBackend::create(&error);
        if (!gl || !gl->beginOffscreen(1080, 1920)) {
            state.SkipWithError(("no GL renderer: " + error).c_str());
            return;
        }
        engine::GlRenderBackend* backend = gl.get();
        platform.setRenderer(std::move(gl));
        engine::WorldConfig config = bench::FreshWorldConfig(7, "game-bench-shot-data");
        config.platform = &platform;
        auto world = std::make_unique<engine::World>(config);
        bench::StartPlayingRestaurant(*world, true);
        auto& render = world->subsystem<engine::RenderSystem>();
        render.setEnabled(false);
        render.setTargetSize(1080, 1920);
        for (int i = 0; i < 60 * 30; ++i) world->step(1.0f / 60.0f);
        auto& assets = world->subsystem<engine::RenderAssets>();
        backend->drawFrame(render.buildFrame(*world), assets);  // uploads
        auto& pictures = world->subsystem<engine::ImageWriter>();
        double cpu = 0, wall = 0, bytes = 0;
        int n = 0;
        for (auto _ : state) {
            const double cpu0 = threadCpuSeconds();
            const auto wall0 = std::chrono::steady_clock::now();
            backend->drawFrame(render.buildFrame(*world), assets);
            engine::PixelImage image;
            backend->readPixels(image);
            const std::string name = "shot-" + std::to_string(n) + ".png";
            if (writer) {
                pictures.write(folder.string(), name, std::move(image), engine::png::Channels::Rgba);
            } else {
                std::string png;
                stbi_write_png_to_func(appendBytes, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4);
                bytes += static_cast<double>(png.size());
                engine::fs::createDirectories(folder.string());
                engine::fs::writeFileAtomic((folder / name).string(), png);
            }
            const double spent = threadCpuSeconds() - cpu0;
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
            state.SetIterationTime(elapsed);
            cpu += spent;
            wall += elapsed;
            ++n;
            // The worker's time is not the main thread's: let it finish between shots, off the clock.
            state.PauseTiming();
            pictures.wait();
            state.ResumeTiming();
        }
        if (writer)
            for (int i = 0; i < n; ++i)
                bytes += static_cast<double>(fs::file_size(folder / ("shot-" + std::to_string(i) + ".png")));
        state.counters["mainThreadCpuMs"] = n ? 1000.0 * cpu / n : 0;
        state.counters["mainThreadWallMs"] = n ? 1000.0 * wall / n : 0;
        state.counters["pngKiB"] = n ? bytes / n / 1024.0 : 0;
        state.SetLabel(writer ? engine::png::encoderName() + std::string(" off the main thread") : "stb on the main thread");
        world.reset();
        platform.setRenderer(nullptr);
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_ShotMainThread_1080x1920)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace shot_bench
