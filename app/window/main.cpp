// The game in a window: SDL2 with an OpenGL 3.3 core context, real time, the display loop paced to the
// quality's target frame rate. A script can drive it as it drives the headless runner.
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "WindowOptions.h"
#include "WindowPlacementFile.h"
#include "WidgetMap.h"
#include "app/common/ProgramVersion.h"
#include "app/common/RunStart.h"
#include "app/common/StateDump.h"
#include "app/common/StopSignals.h"
#include "content/GameContent.h"
#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "engine/headless/ScriptPlayer.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/HeapSettings.h"
#include "engine/platform/mixer/MixerAudioDevice.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/DynamicResolution.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace {

constexpr const char* kTitle = "Idle Restaurant";
// A minimised window has nothing to show: it waits for events this long at a time instead of drawing.
constexpr double kMinimisedWait = 0.1;

int fail(const std::string& message, int code) {
    std::cerr << "game: " << message << "\n";
    return code;
}

int Run(const WindowOptions& options, RunStart& start, double startedAt) {
    const std::string& dataDir = start.dataDir();
    engine::WindowSettings settings;
    settings.title = kTitle;
    if (auto remembered = WindowPlacementFile::Load(dataDir)) settings.placement = *remembered;
    if (options.width > 0) settings.placement.width = options.width;
    if (options.height > 0) settings.placement.height = options.height;
    if ((options.width > 0) != (options.height > 0)) {
        // One side given: the other keeps the portrait shape.
        if (options.width > 0) settings.placement.height = options.width * settings.designHeight / settings.designWidth;
        else settings.placement.width = options.height * settings.designWidth / settings.designHeight;
    }
    settings.fullscreen = options.fullscreen;

    std::unique_ptr<engine::SdlPlatform> platform;
    try {
        platform = std::make_unique<engine::SdlPlatform>(settings, dataDir);
    } catch (const engine::WindowError& e) {
        return fail(e.what(), 1);
    }
    platform->setSystemMemoryMiB(start.MemoryMiB(platform->systemMemoryMiB()));
    // The window's context is current: the GL backend draws the restaurant. Without it (a driver that
    // lacks what the shaders need) the window still shows cleared frames.
    std::string glError;
    if (auto gl = engine::GlRenderBackend::create(&glError)) platform->setRenderer(std::move(gl));
    else engine::Log::error("No GL renderer, the window shows empty frames: " + glError);
    engine::Log::info("Renderer: " + platform->renderer().describe());
    // The game is heard through the machine's audio device; without one it runs silent (one log line).
    platform->setAudio(engine::MixerAudioDevice::openForGame());

    try {
        engine::World world(start.WorldConfig(platform.get()));
        const std::unique_ptr<RunRecording> recording = start.Begin(world, *platform);
        RunReplay* replay = start.replay();
        // On a replay the window only shows the run: its own input and focus stay out of the game, and the
        // recorded pointer is moved onto the window's screen.
        if (replay) {
            platform->setWatchOnly(true);
            replay->KeepOwnScreen();
        }
        world.subsystem<engine::RenderSystem>();  // every frame is drawn, meshes or not (the UI at least)
        platform->pumpEvents(world);  // the screen size before the first scene lays itself out
        world.loadSceneNow(content::kBootScene);

        engine::ScriptPlayer player(start.TakeScript());
        WidgetMapFile widgetMap(options.widgetMapPath);
        engine::FramePacer pacer(platform->clock());
        pacer.setDisplaySync(platform->window().syncRate());
        double elapsed = 0;
        std::optional<ReplayMismatch> mismatch;
        std::uint64_t replayed = 0;
        const float timeScale = start.timeScale();
        while (replay) {
            // The recorded frames at the pace they were recorded, drawn as they run.
            platform->pumpEvents(world);
            if (world.quitRequested() || app::StopSignals::Received() || replayed >= replay->frameCount()) break;
            if (platform->minimized()) {
                platform->waitForEvent(kMinimisedWait);
                continue;
            }
            pacer.beginFrame(world.subsystem<engine::QualitySettings>().targetFrameRate());
            const std::uint64_t frame = ++replayed;
            if (timeScale > 0) world.time().timeScale = timeScale;
            replay->ApplyBefore(world, frame);
            world.step(replay->frameTime(frame));
            platform->present();
            mismatch = replay->CheckAfter(world, frame);
            if (!mismatch && frame == replay->frameCount()) mismatch = replay->CheckEnd(world);
            if (mismatch) break;
        }
        bool menuDrawn = false;
        engine::DynamicResolution resolution;
        while (!replay) {
            platform->pumpEvents(world);
            if (world.quitRequested() || player.quitRequested() || player.failed() || app::StopSignals::Received()) break;
            if (options.timed && elapsed >= options.run.seconds) break;
            if (platform->minimized()) {
                platform->waitForEvent(kMinimisedWait);
                continue;
            }
            engine::QualitySettings& quality = world.subsystem<engine::QualitySettings>();
            const double dt = pacer.beginFrame(quality.targetFrameRate());
            const double frameStart = platform->clock().now();
            elapsed += dt;
            if (timeScale > 0) world.time().timeScale = timeScale;
            player.step(world, static_cast<float>(dt));  // draws the frame after LateUpdate
            // Frames drawn are timed from the end of the pacer's wait to the end of the swap: what the loop
            // cannot spend sleeping. A tier the device was sorted into trades resolution for frame rate.
            if (platform->present() && quality.adaptiveResolution() && !options.fixedResolution &&
                quality.targetFrameRate() > 0) {
                const double now = platform->clock().now();
                quality.setDynamicRenderScale(resolution.onFrame(now, now - frameStart, 1.0 / quality.targetFrameRate(),
                                                                 quality.currentPipeline().renderScale));
            }
            // The cold start's end mark: what a player waits for before the game can be played.
            if (!menuDrawn && CurrentStateName() == "MAIN_MENU") {
                menuDrawn = true;
                char seconds[32];
                std::snprintf(seconds, sizeof seconds, "%.3f", platform->clock().now() - startedAt);
                engine::Log::info(std::string("First frame of the main menu drawn ") + seconds + " s after start");
            }
            if (widgetMap.enabled() &&
                !widgetMap.update(world, {static_cast<float>(platform->window().pointWidth()),
                                          static_cast<float>(platform->window().pointHeight())}))
                engine::Log::once(engine::LogLevel::Warning, "Cannot write the widget map " + options.widgetMapPath);
        }

        if (world.subsystem<engine::QualitySettings>().adaptiveResolution() && !options.fixedResolution) {
            char scale[32];
            std::snprintf(scale, sizeof scale, "%.2f", world.subsystem<engine::QualitySettings>().renderScale());
            engine::Log::info("Dynamic resolution: " + std::to_string(resolution.stepsDown()) + " steps down, " +
                              std::to_string(resolution.stepsUp()) + " up, render scale " + scale + " at the end");
        }
        const engine::RedrawFilter& filter = platform->redrawFilter();
        engine::Log::info("Frames drawn: " + std::to_string(filter.framesDrawn()) + " (" +
                          std::to_string(filter.framesDrawnInPart()) + " only where something moved), unchanged and not drawn: " +
                          std::to_string(filter.framesSkipped()));
        int exitCode = start.FinishRecording(recording.get());
        if (mismatch) {
            std::cerr << "game: replay: " << mismatch->text() << "\n";
            exitCode = 1;
        } else if (replay) {
            std::cout << "Replay matched: " << replayed << " frames, " << replay->hashesChecked() << " state hashes\n";
        }

        WindowPlacementFile::Save(dataDir, platform->window().placement());
        // Closing the window, a script's quit and a stop signal all leave through the app's quit path.
        world.sendApplicationQuit();
        world.stats().add("applicationQuit");

        for (const std::string& e : player.errors()) std::cerr << "game: " << e << "\n";
        if (player.failed()) exitCode = 3;
        if (const int dumped = start.FinishDump(world)) exitCode = exitCode ? exitCode : dumped;
        // A stop signal ends the run as the signal would have, once the quit path has saved.
        if (app::StopSignals::Received()) return app::StopSignals::ExitStatus();
        return exitCode;
    } catch (const std::exception& e) {
        const std::string message = DescribeRunError(e);
        std::cerr << "game: " << message << "\n";
        // Nobody reads standard error of a windowed game: the message is shown too.
        engine::showErrorBox(kTitle, message, &platform->window());
        return kContentErrorExit;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const double startedAt = engine::SteadyClock().now();
    // Before the renderer's and the tunes' threads start.
    engine::keepLargeBlocksApart();
    const std::vector<std::string> args(argv + 1, argv + argc);
    WindowOptionsResult parsed = ParseWindowOptions(args);
    if (!parsed.options) return fail(parsed.error + " (see --help)", 2);
    const WindowOptions& options = *parsed.options;
    const std::string program = app::ProgramName(argv[0], "game");
    if (options.run.help) {
        std::cout << WindowUsage(program);
        return 0;
    }
    if (options.run.version) {
        std::cout << app::VersionLine(program);
        return 0;
    }
    // Everything that can be refused is refused before the window opens.
    RunStart start("game");
    std::string error;
    if (const int refused = start.Prepare(options.run, {{"--widget-map", options.widgetMapPath}}, &error)) {
        fail(error, refused);
        // A player who started a second copy of the game, or whose data files are bad, reads why it did not
        // open.
        if (start.dataFolderBusy() || start.contentBroken()) engine::showErrorBox(kTitle, "game: " + error);
        return refused;
    }
    return Run(options, start, startedAt);
}
