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
#include "app/common/RunRecording.h"
#include "WidgetMap.h"
#include "app/common/RunSetup.h"
#include "app/common/StateDump.h"
#include "app/common/StopSignals.h"
#include "content/GameContent.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/headless/ScriptPlayer.h"
#include "engine/io/FileSystem.h"
#include "engine/platform/Clock.h"
#include "engine/platform/CurlHttpClient.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "game/services/ServiceSettings.h"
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

int Run(const WindowOptions& options, engine::Script script, const std::string& dataDir, double startedAt,
        RunReplay* replay) {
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
    if (options.run.memoryGiB > 0) platform->setSystemMemoryMiB(options.run.memoryGiB * 1024.0);
    // The window's context is current: the GL backend draws the restaurant. Without it (a driver that
    // lacks what the shaders need) the window still shows cleared frames.
    std::string glError;
    if (auto gl = engine::GlRenderBackend::create(&glError)) platform->setRenderer(std::move(gl));
    else engine::Log::error("No GL renderer, the window shows empty frames: " + glError);
    engine::Log::info("Renderer: " + platform->renderer().describe());

    try {
        engine::WorldConfig config;
        config.seed = replay ? replay->setup().seed : options.run.seed;
        config.dataDir = dataDir;
        config.platform = platform.get();
        engine::World world(config);
        content::ContentOptions contentOptions;
        contentOptions.checkInvariants = options.run.checkInvariants;
        contentOptions.autoOwner = options.run.autoOwner;
        contentOptions.fullRecord = options.run.fullRecord;
        contentOptions.targetCamera = options.run.targetCamera;
        contentOptions.quality = options.run.quality;
        contentOptions.autosaveSeconds = options.run.autosaveSeconds;
        contentOptions.level = options.run.level;
        if (replay) contentOptions = replay->setup().content;
        std::unique_ptr<RunRecording> recording;
        if (!options.run.recordPath.empty())
            recording = std::make_unique<RunRecording>(world, RecordedRunSetup{"game", options.run.seed, contentOptions,
                                                                               options.run.timeScale,
                                                                               platform->systemMemoryMiB()});
        // Requests leave the process only when a service is configured; a replay meets the recorded answers.
        std::unique_ptr<engine::HttpClient> http;
        if (replay) http = replay->Attach(world);
        else if (ServiceSettings::Load(world.dataDir()).AnyGameService()) http = std::make_unique<engine::CurlHttpClient>();
        if (recording) http = recording->wrapHttp(std::move(http));
        if (http) platform->setHttp(std::move(http));
        // On a replay the window only shows the run: its own input and focus stay out of the game, and the
        // recorded pointer is moved onto the window's screen.
        if (replay) {
            platform->setWatchOnly(true);
            replay->KeepOwnScreen();
        }
        content::RegisterGameContent(world, contentOptions);
        world.subsystem<engine::RenderSystem>();  // every frame is drawn, meshes or not (the UI at least)
        platform->pumpEvents(world);  // the screen size before the first scene lays itself out
        world.loadSceneNow(content::kBootScene);

        engine::ScriptPlayer player(std::move(script));
        WidgetMapFile widgetMap(options.widgetMapPath);
        engine::FramePacer pacer(platform->clock());
        pacer.setDisplaySync(platform->window().syncRate());
        double elapsed = 0;
        std::optional<ReplayMismatch> mismatch;
        std::uint64_t replayed = 0;
        const float timeScale = replay ? replay->setup().timeScale : options.run.timeScale;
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
        while (!replay) {
            platform->pumpEvents(world);
            if (world.quitRequested() || player.quitRequested() || player.failed() || app::StopSignals::Received()) break;
            if (options.timed && elapsed >= options.run.seconds) break;
            if (platform->minimized()) {
                platform->waitForEvent(kMinimisedWait);
                continue;
            }
            const double dt = pacer.beginFrame(world.subsystem<engine::QualitySettings>().targetFrameRate());
            elapsed += dt;
            if (options.run.timeScale > 0) world.time().timeScale = options.run.timeScale;
            player.step(world, static_cast<float>(dt));  // draws the frame after LateUpdate
            platform->present();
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

        int exitCode = 0;
        if (recording) {
            std::string error;
            if (!recording->write(options.run.recordPath, &error)) {
                std::cerr << "game: cannot write recording " << options.run.recordPath << (error.empty() ? "" : ": " + error) << "\n";
                exitCode = 4;
            }
        }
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
        if (!options.run.dumpPath.empty()) {
            const std::string text = BuildStateDump(world).dump(2) + "\n";
            if (!engine::fs::writeFileAtomic(options.run.dumpPath, text)) {
                std::cerr << "game: cannot write dump " << options.run.dumpPath << "\n";
                exitCode = exitCode ? exitCode : 4;
            }
        }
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
    const std::vector<std::string> args(argv + 1, argv + argc);
    WindowOptionsResult parsed = ParseWindowOptions(args);
    if (!parsed.options) return fail(parsed.error + " (see --help)", 2);
    const WindowOptions& options = *parsed.options;
    if (options.run.help) {
        std::cout << WindowUsage();
        return 0;
    }
    ScriptLoad loaded = LoadScriptFile(options.run.scriptPath);
    if (!loaded.script) return fail(loaded.error, 2);

    // A replay is checked whole before the window opens and plays in a data folder of its own.
    std::optional<RunReplay> replay;
    std::optional<ScratchDataDir> replayDir;
    std::string dataDir = options.run.dataDir.empty() ? engine::World::defaultDataDir() : options.run.dataDir;
    if (!options.run.replayPath.empty()) {
        std::string error;
        replay = RunReplay::Load(options.run.replayPath, &error);
        if (!replay) return fail(error, 2);
        if (const std::string difference = replay->ContentDifference(); !difference.empty()) return fail("replay: " + difference, 1);
        if (options.run.dataDir.empty()) {
            replayDir.emplace();
            dataDir = replayDir->path();
            if (dataDir.empty()) return fail("replay: cannot make a data folder", 2);
        }
        if (!replay->PrepareDataDir(dataDir, &error)) return fail("replay: " + error, 2);
    }
    if (dataDir.empty())
        return fail("no data folder: HOME is unset and the password database gives this user no home; "
                    "pass --data-dir",
                    2);
    LogFile logFile;
    engine::Log::setEcho(false);
    if (std::string error; !logFile.open(options.run.logPath, &error))
        return fail("cannot write log file " + options.run.logPath + (error.empty() ? "" : ": " + error), 2);
    app::StopSignals::Install();
    return Run(options, std::move(*loaded.script), dataDir, startedAt, replay ? &*replay : nullptr);
}
