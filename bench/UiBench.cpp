// The UI's start and per-frame costs: a font's glyph atlas (the printable ASCII set as distance fields;
// a start builds only the glyphs on screen), the first paint of the main menu of the restaurant, fonts
// included, and painting the HUD once the atlases are built.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/GameContent.h"
#include "content/ui/UiKit.h"
#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "engine/io/FileSystem.h"
#include "engine/ui/Font.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/GameStateManager.h"

namespace {

namespace fs = std::filesystem;

// Loads the font anew in each pass, so the time covers opening the file as well as drawing its
// glyphs into the atlas. A font that fails to load ends the run with the loader's message.
void BM_GlyphAtlasAscii(benchmark::State& state, const char* file) {
    const std::string path = engine::fs::join(content::FontFolder(), file);
    for (auto _ : state) {
        std::string error;
        auto font = engine::Font::load(path, &error);
        if (!font) {
            state.SkipWithError(error.c_str());
            return;
        }
        font->addCommonGlyphs();
        benchmark::DoNotOptimize(font->atlas().rgba.data());
    }
}
BENCHMARK_CAPTURE(BM_GlyphAtlasAscii, Regular, "DejaVuSans.ttf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GlyphAtlasAscii, Bold, "DejaVuSans-Bold.ttf")->Unit(benchmark::kMillisecond);

// The restaurant scene over a scratch data folder.
class Restaurant {
public:
    // The process id in the folder name keeps two runs at once from sharing data. The sixteen
    // steps, about 0.27 s of game time, let the loaded scene start up before anything is painted.
    Restaurant() : dir_(fs::temp_directory_path() / ("ui-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
        engine::Log::setEcho(false);
        engine::WorldConfig config;
        config.dataDir = dir_.string();
        world = std::make_unique<engine::World>(config);
        content::RegisterGameContent(*world, {});
        world->loadSceneNow(content::kRestaurantScene);
        for (int i = 0; i < 16; ++i) world->step(1.0f / 60);
    }
    ~Restaurant() {
        // The world goes first because its data folder is the one removed below. The error code
        // form of the removal reports a failure without throwing out of the destructor.
        world.reset();
        engine::Log::setEcho(true);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void paint(engine::UiDrawList& list) {
        world->subsystem<engine::UiPainter>().paint(*world, list, world->subsystem<engine::UiSystem>().screenSize());
    }
    fs::path dir_;
    std::unique_ptr<engine::World> world;
};

// Each pass paints a newly built world, since a second paint of the same one would find its glyphs
// ready. Building and tearing down happen with the timer paused.
void BM_FirstMainMenuPaint(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto r = std::make_unique<Restaurant>();
        engine::UiDrawList list;
        state.ResumeTiming();
        r->paint(list);
        benchmark::DoNotOptimize(list.vertices.data());
        state.PauseTiming();
        r.reset();
        state.ResumeTiming();
    }
}
// The count is fixed because the library would otherwise choose it from the timed paint alone, and
// each pass also pays for a whole untimed scene load.
BENCHMARK(BM_FirstMainMenuPaint)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_HudPaint(benchmark::State& state) {
    Restaurant r;
    GameStateManager::Instance->ChangeState(GameStates::PLAYING);
    // Steps the world so the HUD is painted after the change of state has had frames to take
    // effect.
    for (int i = 0; i < 2; ++i) r.world->step(1.0f / 60);
    engine::UiDrawList list;
    r.paint(list);  // atlases built
    for (auto _ : state) {
        r.paint(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    // Four vertices make a quad, so 400 vertices count as 100.
    state.counters["quads"] = static_cast<double>(list.vertices.size() / 4);
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_HudPaint)->Unit(benchmark::kMicrosecond);

}  // namespace
