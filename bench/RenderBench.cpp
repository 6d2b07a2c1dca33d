// What drawing costs: building the frame (walking the listed renderers, culling, sorting, batching, the
// UI) at the fully expanded restaurant, the software renderer's frame at 540x960, and the headless
// runner's frame with the null renderer next to the same frame with drawing switched off.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "content/GameContent.h"
#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Lights.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/EglOffscreenContext.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldLabel.h"
#include "game/flow/GameStateManager.h"
#include "game/services/QualitySettingsGeneral.h"
#include "game/restaurant/Stove.h"
#include "game/util/ObjectPooling.h"

namespace {

constexpr float kRenderBenchFrame = 1.0f / 60.0f;

struct DrawnRestaurant {
    engine::HeadlessPlatform platform;
    std::unique_ptr<engine::World> world;
};

// Mesa's renderer on an off-screen context drawing into a WxH target; no backend (and the benchmark
// skipped with the reason) where there is no GL.
struct SoftwareGl {
    std::unique_ptr<engine::EglOffscreenContext> context;
    std::unique_ptr<engine::GlRenderBackend> backend;
};
SoftwareGl openSoftwareGl(benchmark::State& state, int width, int height) {
    SoftwareGl gl;
    std::string error;
    gl.context = engine::EglOffscreenContext::create(&error);
    if (!gl.context) {
        state.SkipWithError(("no off-screen GL: " + error).c_str());
        return gl;
    }
    gl.backend = engine::GlRenderBackend::create(&error);
    if (!gl.backend || !gl.backend->beginOffscreen(width, height)) {
        state.SkipWithError(("no GL renderer: " + error).c_str());
        gl.backend.reset();
    }
    return gl;
}

std::unique_ptr<DrawnRestaurant> openDrawnRestaurant() {
    engine::Log::setEcho(false);
    auto r = std::make_unique<DrawnRestaurant>();
    engine::WorldConfig config;
    config.seed = 5;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "game-bench-render-data";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    config.dataDir = dir.string();
    config.platform = &r->platform;
    r->world = std::make_unique<engine::World>(config);
    content::ContentOptions options;
    options.autoOwner = true;
    options.fullRecord = true;
    content::RegisterGameContent(*r->world, options);
    r->world->loadSceneNow(content::kBootScene);
    for (int i = 0; i < 10; ++i) r->world->step(kRenderBenchFrame);
    if (GameStateManager* m = GameStateManager::Instance.get()) m->ChangeState(GameStates::PLAYING);
    for (int i = 0; i < 60 * 20; ++i) r->world->step(kRenderBenchFrame);
    r->world->subsystem<engine::RenderSystem>().setTargetSize(540, 960);
    return r;
}

void countRenderFrame(benchmark::State& state, const engine::RenderFrame& f, engine::RenderSystem& rs) {
    std::size_t instances = 0;
    for (const auto& b : f.opaque) instances += b.models.size();
    state.counters["renderers"] = static_cast<double>(rs.rendererCount());
    state.counters["visible"] = static_cast<double>(f.visibleRenderers);
    state.counters["culled"] = static_cast<double>(f.culledRenderers);
    // Draw calls of the frame: one per batch, again in the shadow pass for casters, one for the billboards
    // (one per run of equal textures), one per UI command.
    std::size_t casters = 0;
    for (const auto& b : f.opaque) casters += b.castShadows;
    const bool shadows = f.hasSun && f.shadows != engine::ShadowType::None;
    const std::size_t meshCalls =
        f.opaque.size() + f.transparent.size() + (shadows ? casters : 0) + (f.billboards.empty() ? 0 : 1);
    state.counters["meshCalls"] = static_cast<double>(meshCalls);
    state.counters["uiCalls"] = static_cast<double>(f.ui.commands.size());
    state.counters["drawCalls"] = static_cast<double>(meshCalls + f.ui.commands.size());
    state.counters["uiQuads"] = static_cast<double>(f.ui.vertices.size() / 4);
    state.counters["instances"] = static_cast<double>(instances);
}

// CPU time to build one frame: the walk over the listed renderers with cached matrices, culling against
// the camera, sorting and batching, and the UI painter's list.
void BM_FrameBuild_FullRestaurant(benchmark::State& state) {
    auto r = openDrawnRestaurant();
    engine::World& world = *r->world;
    auto& rs = world.subsystem<engine::RenderSystem>();
    for (auto _ : state) {
        // The game moves on between frames, so moved actors' matrices are computed again.
        state.PauseTiming();
        world.step(kRenderBenchFrame);
        state.ResumeTiming();
        benchmark::DoNotOptimize(rs.buildFrame(world).opaque.size());
    }
    countRenderFrame(state, rs.lastFrame(), rs);
}

// The same frame with every effect playing at once: smoke over every open stove, and coin bursts (with
// their floating amounts), poofs and star poofs over the dining room, a few of each started every sixth
// of a second so that about a dozen of each are alive in any frame.
void BM_FrameBuild_FullRestaurantAllEffects(benchmark::State& state) {
    auto r = openDrawnRestaurant();
    engine::World& world = *r->world;
    auto& rs = world.subsystem<engine::RenderSystem>();
    world.forEachActive<Stove>([](Stove& stove) { stove.PlaySmoke(true); });
    ObjectPooling* pools = ObjectPooling::instance.get();
    int frame = 0;
    std::size_t particlesMost = 0, labelsMost = 0;
    auto burst = [&] {
        if (!pools) return;
        for (const char* name : {"MoneyDollarbillBlast", "Poof", "StarPoof"})
            for (int i = 0; i < 2; ++i) {
                engine::SceneObject* fx = pools->GetPooledObject(name);
                if (!fx) continue;
                const float x = static_cast<float>((frame * 7 + i * 13) % 17) - 8.0f;
                const float z = static_cast<float>((frame * 5 + i * 11) % 13) - 2.0f;
                fx->transform().setPosition({x, 2.0f, z});
                if (auto* amount = fx->getComponentInChildren<engine::Text>()) amount->setText("195");
            }
    };
    for (auto _ : state) {
        state.PauseTiming();
        if (frame++ % 10 == 0) burst();
        world.step(kRenderBenchFrame);
        state.ResumeTiming();
        const engine::RenderFrame& f = rs.buildFrame(world);
        benchmark::DoNotOptimize(f.opaque.size());
        state.PauseTiming();
        particlesMost = std::max(particlesMost, f.billboards.size());
        std::size_t labels = 0;
        for (engine::WorldLabel* l : world.findObjectsOfType<engine::WorldLabel>()) labels += l->isActiveAndEnabled();
        labelsMost = std::max(labelsMost, labels);
        state.ResumeTiming();
    }
    countRenderFrame(state, rs.lastFrame(), rs);
    state.counters["particles"] = static_cast<double>(rs.lastFrame().billboards.size());
    state.counters["particlesMost"] = static_cast<double>(particlesMost);
    state.counters["amountsMost"] = static_cast<double>(labelsMost);
}

// Mesa's software renderer drawing that frame at 540x960 with a 2048 shadow map (soft shadows), read back.
void BM_SoftwareFrame_540x960(benchmark::State& state) {
    SoftwareGl gl = openSoftwareGl(state, 540, 960);
    if (!gl.backend) return;
    auto& backend = gl.backend;
    auto r = openDrawnRestaurant();
    engine::World& world = *r->world;
    auto& rs = world.subsystem<engine::RenderSystem>();
    engine::RenderFrame frame = rs.buildFrame(world);
    frame.shadowMapSize = 2048;
    frame.msaaSamples = 0;
    frame.renderScale = 1.0f;
    const auto& assets = world.subsystem<engine::RenderAssets>();
    engine::PixelImage image;
    backend->drawFrame(frame, assets);  // uploads
    for (auto _ : state) {
        backend->drawFrame(frame, assets);
        benchmark::DoNotOptimize(backend->readPixels(image));
    }
    state.counters["drawCalls"] = backend->lastDrawCalls();
    state.counters["triangles"] = static_cast<double>(backend->lastTriangles());
    state.SetLabel(backend->describe());
    backend.reset();
}

// The same restaurant drawn by Mesa's software renderer at 540x960 with each quality level's own frame:
// its render scale, shadows, anti-aliasing and the detail of its round meshes. Counts the triangles each
// level draws (the shadow pass included) and times the frame.
void BM_SoftwareFrameByQuality(benchmark::State& state) {
    SoftwareGl gl = openSoftwareGl(state, 540, 960);
    if (!gl.backend) return;
    auto& backend = gl.backend;
    auto r = openDrawnRestaurant();
    engine::World& world = *r->world;
    const int level = static_cast<int>(state.range(0));
    // The tier as the game applies it (the shadows of its light, its level), chosen as a player would.
    auto* general = QualitySettingsGeneral::Instance.get();
    if (!general) {
        state.SkipWithError("no quality manager in the restaurant");
        return;
    }
    general->ApplyTier(static_cast<QualitySettingsGeneral::DeviceCapabilities>(level));
    auto& rs = world.subsystem<engine::RenderSystem>();
    rs.buildFrame(world);  // the meshes follow the level's detail
    const engine::RenderFrame frame = rs.buildFrame(world);
    const auto& assets = world.subsystem<engine::RenderAssets>();
    engine::PixelImage image;
    backend->drawFrame(frame, assets);  // uploads
    for (auto _ : state) {
        backend->drawFrame(frame, assets);
        benchmark::DoNotOptimize(backend->readPixels(image));
    }
    state.counters["drawCalls"] = backend->lastDrawCalls();
    state.counters["triangles"] = static_cast<double>(backend->lastTriangles());
    state.counters["shadows"] = static_cast<double>(frame.shadows);
    state.counters["renderScale"] = frame.renderScale;
    state.counters["msaa"] = frame.msaaSamples;
    backend.reset();
}

// The headless runner's frame with the null renderer (the render system asks the backend and builds
// nothing) against the same frame with the render system switched off, as if drawing were compiled out.
void headlessRenderFrame(benchmark::State& state, bool drawingOn) {
    auto r = openDrawnRestaurant();
    engine::World& world = *r->world;
    world.subsystem<engine::RenderSystem>().setEnabled(drawingOn);
    for (auto _ : state) world.step(kRenderBenchFrame);
    state.counters["framesBuilt"] = static_cast<double>(world.subsystem<engine::RenderSystem>().framesBuilt());
}
void BM_HeadlessFrame_NullRenderer(benchmark::State& state) { headlessRenderFrame(state, true); }
void BM_HeadlessFrame_DrawingOff(benchmark::State& state) { headlessRenderFrame(state, false); }

}  // namespace

BENCHMARK(BM_FrameBuild_FullRestaurant)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameBuild_FullRestaurantAllEffects)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoftwareFrame_540x960)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_SoftwareFrameByQuality)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_HeadlessFrame_DrawingOff)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_HeadlessFrame_NullRenderer)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
