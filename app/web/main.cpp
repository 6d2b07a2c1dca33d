// The game in a browser: the page's canvas with WebGL 2, the browser's requestAnimationFrame as the display
// loop (paced down to the quality's target frame rate), the save folder in IndexedDB. The page
// (app/web/index.html) mounts and loads the save folder before this runs and holds the save's lock.
#include <emscripten.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "app/common/RunSetup.h"
#include "app/common/StateDump.h"
#include "app/window/WidgetMap.h"
#include "content/GameContent.h"
#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/web/WebAudioDevice.h"
#include "engine/platform/web/WebPlatform.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "game/services/ServiceSettings.h"

namespace {

// Where the page mounts the save folder it keeps in IndexedDB.
constexpr const char* kDataDir = "/data";
// The longest frame handed to the world (a tab that was in the background comes back with one frame).
constexpr double kMaxFrameTime = 0.25;

struct WebGame {
    std::unique_ptr<engine::DataFolderLock> dataFolderLock;
    std::unique_ptr<engine::WebPlatform> platform;
    std::unique_ptr<engine::World> world;
    double startedAt = 0;
    double lastFrame = -1;
    bool menuDrawn = false;
    std::string widgetMap;
    // The game's own share of a frame (the world's step, its draw calls handed to WebGL included).
    double stepMs = 0;
    double stepMsTotal = 0;
    unsigned long long frames = 0;
};

WebGame* g_game = nullptr;

// The page's own hooks, where it set them.
EM_JS(void, TellPageMainMenuDrawn, (double ms), {
    if (Module['onMainMenuDrawn']) Module['onMainMenuDrawn'](ms);
});
EM_JS(void, TellPageFailure, (const char* message), {
    if (Module['onFailure']) Module['onFailure'](UTF8ToString(message));
});

void Frame(void*) {
    WebGame& game = *g_game;
    engine::World& world = *game.world;
    engine::WebPlatform& platform = *game.platform;
    platform.pumpEvents(world);
    const double now = platform.clock().now();
    // requestAnimationFrame comes at the display's rate: a 30 fps tier draws every other one (within a
    // tenth of a frame, so a 60 Hz display does not drift onto a skipped beat).
    const int fps = world.subsystem<engine::QualitySettings>().targetFrameRate();
    if (game.lastFrame >= 0 && fps > 0 && now - game.lastFrame < 0.9 / fps) return;
    const double dt = game.lastFrame < 0 ? 1.0 / (fps > 0 ? fps : 60) : std::min(now - game.lastFrame, kMaxFrameTime);
    game.lastFrame = now;
    if (platform.hidden()) return;  // the browser stops animation frames for a hidden page anyway
    try {
        world.step(static_cast<float>(dt));
    } catch (const std::exception& e) {
        // Bad content met late, or a fault: the player is told, and the page stops drawing.
        const std::string message = DescribeRunError(e);
        std::cerr << "game: " << message << "\n";
        TellPageFailure(message.c_str());
        emscripten_cancel_main_loop();
        return;
    }
    game.stepMs = (platform.clock().now() - now) * 1000.0;
    game.stepMsTotal += game.stepMs;
    ++game.frames;
    platform.syncStorage();
    game.widgetMap.clear();
    if (!game.menuDrawn && CurrentStateName() == "MAIN_MENU") {
        game.menuDrawn = true;
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.3f", emscripten_get_now() / 1000.0);
        engine::Log::info(std::string("First frame of the main menu drawn ") + seconds + " s after the page started");
        TellPageMainMenuDrawn(emscripten_get_now());
    }
}

}  // namespace

// The page's hooks (app/web/index.html).
extern "C" {

// The page is being left (pagehide): the app's quit path saves before the next frame would.
EMSCRIPTEN_KEEPALIVE void web_page_leaving() {
    if (!g_game) return;
    g_game->platform->notePageLeaving();
    g_game->platform->pumpNow();
}

// What the page shows and where (as the window's --widget-map gives it): JSON, in CSS pixels of the canvas.
EMSCRIPTEN_KEEPALIVE const char* web_widget_map() {
    if (!g_game) return "{}";
    if (g_game->widgetMap.empty()) {
        const engine::Vec2 css = g_game->platform->pageSize();
        g_game->widgetMap = BuildWidgetMap(*g_game->world, css).dump();
    }
    return g_game->widgetMap.c_str();
}

// The state as the runner's --dump writes it.
EMSCRIPTEN_KEEPALIVE const char* web_state_dump() {
    static std::string text;
    text = g_game ? BuildStateDump(*g_game->world).dump() : "{}";
    return text.c_str();
}

// Frames drawn and the game's mean milliseconds a frame (the benchmark's figure): JSON.
EMSCRIPTEN_KEEPALIVE const char* web_frame_stats() {
    static std::string text;
    if (!g_game) return "{}";
    const double mean = g_game->frames ? g_game->stepMsTotal / static_cast<double>(g_game->frames) : 0;
    text = "{\"frames\":" + std::to_string(g_game->frames) + ",\"meanStepMs\":" + std::to_string(mean) +
           ",\"lastStepMs\":" + std::to_string(g_game->stepMs) + "}";
    g_game->frames = 0;
    g_game->stepMsTotal = 0;
    return text.c_str();
}

}  // extern "C"

// The page is the player's build. Its address can ask for a run as the programs' options would:
// ?developer (the designers' build: the tuning panel, Win and Fail), ?seed=N, ?quality=0..3, ?full-record
// (a fully expanded restaurant, for a look at the late game and for the benchmark).
content::ContentOptions PageOptions(int argc, char** argv, std::uint64_t& seed) {
    content::ContentOptions options;
    options.release = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const std::string value = i + 1 < argc ? argv[i + 1] : "";
        if (arg == "--full-record") options.fullRecord = true;
        else if (arg == "--developer") options.release = false;
        else if (arg == "--release") options.release = true;
        else if (arg == "--quality" && value.size() == 1 && value[0] >= '0' && value[0] <= '3') options.quality = value[0] - '0', ++i;
        else if (arg == "--seed" && !value.empty() && value.find_first_not_of("0123456789") == std::string::npos && value.size() < 19)
            seed = std::stoull(value), ++i;
        else engine::Log::warning("Page option " + arg + " is not one the page takes");
    }
    return options;
}

int main(int argc, char** argv) {
    auto game = std::make_unique<WebGame>();
    try {
        game->platform = std::make_unique<engine::WebPlatform>("#canvas", kDataDir);
    } catch (const std::exception& e) {
        std::cerr << "game: " << e.what() << "\n";
        TellPageFailure(e.what());
        return 1;
    }
    engine::WebPlatform& platform = *game->platform;
    // The page holds the save's lock before it loads the game; this only confirms it.
    engine::DataFolderLock::Result locked = engine::DataFolderLock::Take(kDataDir);
    if (!locked.lock && !locked.unwritable) {
        TellPageFailure(("The game cannot start: " + locked.error + ".").c_str());
        return 1;
    }
    game->dataFolderLock = std::move(locked.lock);
    // Sound through Web Audio, heard from the player's first touch on (browsers start it suspended).
    platform.setAudio(engine::WebAudioDevice::openForGame());
    std::string glError;
    if (auto gl = engine::GlRenderBackend::create(&glError)) platform.setRenderer(std::move(gl));
    else engine::Log::error("No WebGL renderer, the page shows nothing: " + glError);
    engine::Log::info("Renderer: " + platform.renderer().describe());
    try {
        engine::WorldConfig config;
        std::uint64_t seed = config.seed;
        const content::ContentOptions options = PageOptions(argc, argv, seed);
        config.seed = seed;
        config.dataDir = kDataDir;
        config.platform = &platform;
        game->world = std::make_unique<engine::World>(config);
        engine::World& world = *game->world;
        if (ServiceSettings::Load(world.dataDir()).AnyGameService()) platform.setHttp(engine::makeNetworkClient());
        content::RegisterGameContent(world, options);
        world.subsystem<engine::RenderSystem>();
        platform.pumpEvents(world);  // the screen size before the first scene lays itself out
        world.loadSceneNow(content::kBootScene);
    } catch (const std::exception& e) {
        const std::string message = DescribeRunError(e);
        std::cerr << "game: " << message << "\n";
        TellPageFailure(message.c_str());
        return kContentErrorExit;
    }
    g_game = game.release();  // lives as long as the page
    platform.setPumpNow([] { g_game->platform->pumpEvents(*g_game->world); });
    emscripten_set_main_loop_arg(Frame, nullptr, 0, false);
    return 0;
}
