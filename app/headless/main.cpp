// The game without a window: a fixed frame time, scripted input, a state dump and a summary at the end.

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <cstdio>
#include <unistd.h>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <chrono>
#include <vector>

#include "BalanceReport.h"
#include "OffscreenShots.h"
#include "RunSummary.h"
#include "app/common/HeadlessOptions.h"
#include "app/common/RunRecording.h"
#include "app/common/RunSetup.h"
#include "app/common/StateDump.h"
#include "app/common/StopSignals.h"
#include "content/GameContent.h"
#include "content/ContentFile.h"
#include "content/levels/LevelTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/headless/ScriptPlayer.h"
#include "engine/io/FileSystem.h"
#include "engine/platform/CurlHttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "game/data/SaveLoadState.h"
#include "game/services/ServiceSettings.h"
#include "game/tools/tiles/LevelAssetStore.h"

namespace {

int fail(const std::string& message, int code) {
    std::cerr << "game-headless: " << message << "\n";
    return code;
}

}  // namespace

static int Run(const HeadlessOptions& options, engine::Script script, RunReplay* replay) {
    app::StopSignals::Install();

    engine::HeadlessPlatform platform;
    if (options.memoryGiB > 0) platform.setSystemMemoryMiB(options.memoryGiB * 1024.0);
    if (replay) platform.setSystemMemoryMiB(replay->setup().memoryMiB);
    engine::WorldConfig config;
    config.seed = replay ? replay->setup().seed : options.seed;
    config.dataDir = options.dataDir;
    config.platform = &platform;
    engine::World world(config);
    content::ContentOptions contentOptions;
    contentOptions.checkInvariants = options.checkInvariants;
    contentOptions.autoOwner = options.autoOwner;
    contentOptions.fullRecord = options.fullRecord;
    contentOptions.targetCamera = options.targetCamera;
    contentOptions.quality = options.quality;
    contentOptions.autosaveSeconds = options.autosaveSeconds;
    contentOptions.level = options.level;
    if (replay) contentOptions = replay->setup().content;
    const float timeScale = replay ? replay->setup().timeScale : options.timeScale;
    std::unique_ptr<RunRecording> recording;
    if (!options.recordPath.empty()) {
        recording = std::make_unique<RunRecording>(
            world, RecordedRunSetup{"game-headless", options.seed, contentOptions, options.timeScale, platform.systemMemoryMiB()});
    }
    // Requests leave the process only when a service is configured; a replay sends none and meets the
    // recorded answers instead.
    const ServiceSettings services = ServiceSettings::Load(world.dataDir());
    std::unique_ptr<engine::HttpClient> http;
    if (services.AnyGameService() && !replay) http = std::make_unique<engine::CurlHttpClient>();
    if (replay) http = replay->Attach(world);
    if (recording) http = recording->wrapHttp(std::move(http));
    if (http) platform.setHttp(std::move(http));
    content::RegisterGameContent(world, contentOptions);
    if (!options.assetsDir.empty()) LevelAssetStore::WritableRoot = options.assetsDir;
    world.loadSceneNow(content::kBootScene);

    // Off-screen frames only when a shot is asked for; otherwise the null renderer draws nothing.
    const bool scriptShots = std::any_of(script.actions().begin(), script.actions().end(),
                                         [](const engine::ScriptAction& a) { return a.verb == engine::ScriptAction::Verb::Shot; });
    std::string shotsDir = options.shotsDir;
    if (shotsDir.empty() && !options.dumpPath.empty())
        shotsDir = std::filesystem::path(options.dumpPath).parent_path().string();
    OffscreenShots shots(shotsDir, options.renderWidth, options.renderHeight);
    const bool drawing = scriptShots || !options.shotsAt.empty();
    if (drawing) {
        std::string error;
        if (!shots.start(platform, world, &error)) {
            std::cerr << "game-headless: " << error << "\n";
            return 2;
        }
    }
    std::size_t nextShotAt = 0;
    int shotFailures = 0;
    auto takeShot = [&](const std::string& name) {
        std::string error;
        if (!shots.take(world, name, &error)) {
            std::cerr << "game-headless: shot " << name << ": " << error << "\n";
            ++shotFailures;
        }
    };

    engine::ScriptPlayer player(std::move(script));
    std::optional<BalanceReport> report;
    if (!options.balanceReportPath.empty()) report.emplace(options.balanceReportPath);
    const auto frames = replay ? static_cast<long long>(replay->frameCount())
                               : static_cast<long long>(std::llround(options.seconds / options.frameTime));
    std::optional<ReplayMismatch> mismatch;
    // While a request is out, game time runs no faster than wall time: answers arrive in wall time, so a
    // time-out or the boot's fallback means the same here as on a device.
    auto pace = std::chrono::steady_clock::now();
    const auto frameWall = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(options.frameTime));
    for (long long i = 0; i < frames; ++i) {
        if (replay) {
            // The recording says what each frame was: its time and what reached the game before it.
            const auto frame = static_cast<std::uint64_t>(i + 1);
            if (timeScale > 0) world.time().timeScale = timeScale;
            replay->ApplyBefore(world, frame);
            world.step(replay->frameTime(frame));
            if (report) report->observe(world);
            mismatch = replay->CheckAfter(world, frame);
            if (!mismatch && frame == replay->frameCount()) mismatch = replay->CheckEnd(world);
            if (mismatch || world.quitRequested() || app::StopSignals::Received()) break;
            continue;
        }
        if (platform.http().outstanding() > 0) {
            pace += frameWall;
            std::this_thread::sleep_until(pace);
        } else {
            pace = std::chrono::steady_clock::now();
        }
        if (options.timeScale > 0) world.time().timeScale = options.timeScale;
        player.step(world, options.frameTime);
        if (report) report->observe(world);
        if (drawing) {
            for (const std::string& name : player.shotsDue()) takeShot(name);
            const double now = world.time().unscaledTime;
            while (nextShotAt < options.shotsAt.size() && options.shotsAt[nextShotAt] <= now + 1e-9)
                takeShot(OffscreenShots::nameAt(options.shotsAt[nextShotAt++]));
        }
        if (player.failed() || player.quitRequested() || world.quitRequested() || app::StopSignals::Received()) break;
    }
    if (const int signal = app::StopSignals::Received())
        engine::Log::info("Stopped by signal " + std::to_string(signal) + ": quitting");

    // The recording ends with the last frame played; the quit path after it is the same in a replay.
    int exitCode = 0;
    if (recording) {
        std::string error;
        if (!recording->write(options.recordPath, &error)) {
            std::cerr << "game-headless: cannot write recording " << options.recordPath << (error.empty() ? "" : ": " + error) << "\n";
            exitCode = 4;
        }
    }
    if (replay) {
        if (mismatch)
            std::cerr << "game-headless: replay: " << mismatch->text() << "\n";
        else
            std::cout << "Replay matched: " << replay->frameCount() << " frames, " << replay->hashesChecked()
                      << " state hashes\n";
    }

    // Every way out of a run goes through the app's quit path, as closing the app would.
    world.sendApplicationQuit();
    world.stats().add("applicationQuit");

    for (const std::string& e : player.errors()) std::cerr << "game-headless: " << e << "\n";
    if (player.failed()) exitCode = 3;
    if (mismatch) exitCode = 1;

    if (!options.dumpPath.empty()) {
        const std::string text = BuildStateDump(world).dump(2) + "\n";
        if (!engine::fs::writeFileAtomic(options.dumpPath, text)) {
            std::cerr << "game-headless: cannot write dump " << options.dumpPath << "\n";
            exitCode = exitCode ? exitCode : 4;
        }
    }
    if (shotFailures > 0) exitCode = exitCode ? exitCode : 4;
    // The record in memory never reached the disk at the end: the run's progress is lost, which is a
    // failure whatever else went well.
    const SaveLoadState* saves = world.findSubsystem<SaveLoadState>();
    const bool saveFailed = saves && saves->lastSaveFailed;
    if (saveFailed) {
        std::cerr << "game-headless: the game could not be saved" << (saves->saveError.empty() ? "" : " (" + saves->saveError + ")")
                  << "; this run's progress is lost\n";
        exitCode = exitCode ? exitCode : 5;
    }
    if (options.summary) {
        std::cout << BuildRunSummary(world, options.seed);
        if (saveFailed) std::cout << "Saved: no, the last save failed\n";
    }
    if (report && !report->finish(world, std::cout, std::cerr)) exitCode = exitCode ? exitCode : 4;
    // The GL objects go while their context is still there, and the world goes before both.
    shots.stop(platform);
    // Ended by a signal: the game is saved, and the status says which signal ended it.
    if (app::StopSignals::Received()) return app::StopSignals::ExitStatus();
    return exitCode;
}

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    HeadlessOptionsResult parsed = ParseHeadlessOptions(args);
    if (!parsed.options) return fail(parsed.error + " (see --help)", 2);
    const HeadlessOptions& options = *parsed.options;
    if (options.help) {
        std::cout << HeadlessUsage();
        return 0;
    }

    ScriptLoad loaded = LoadScriptFile(options.scriptPath);
    if (!loaded.script) return fail(loaded.error, 2);
    engine::Script script = std::move(*loaded.script);
    // Refused before the run, so a long run never ends without its dump.
    if (!options.dumpPath.empty()) {
        if (const std::string bad = BalanceReport::CheckPath(options.dumpPath); !bad.empty())
            return fail("--dump " + bad, 2);
    }
    if (!options.balanceReportPath.empty()) {
        if (const std::string bad = BalanceReport::CheckPath(options.balanceReportPath); !bad.empty())
            return fail("--balance-report " + bad, 2);
        // The report's own run starts play the way the demo does.
        if (options.scriptPath.empty()) script = engine::Script(engine::Script::parse("at 1 key B\n").actions);
    } else if (options.autoOwner && options.scriptPath.empty()) {
        // An unattended owner with nobody to start play would sit in the main menu for the whole run:
        // it starts play the way a player does, with a tap.
        script = engine::Script(engine::Script::parse("at 0.5 tap 540 960\n").actions);
    }

    if (!options.level.empty()) {
        // A level must be one of the authored ones: a name the game would only fall back from.
        std::vector<std::string> names;
        try {
            names = content::LoadLevelSettings().levelResourcePaths;
        } catch (const content::ContentError& e) {
            return fail(e.what(), 2);
        }
        if (std::find(names.begin(), names.end(), options.level) == names.end()) {
            std::string known;
            for (const std::string& n : names) known += (known.empty() ? "" : ", ") + n;
            return fail("--level " + options.level + ": no such level (the levels are " + known + ")", 2);
        }
    }

    // A replay is checked whole before anything runs, and plays in a data folder of its own.
    std::optional<RunReplay> replay;
    HeadlessOptions runOptions = options;
    std::optional<ScratchDataDir> replayDir;
    if (!options.replayPath.empty()) {
        std::string error;
        replay = RunReplay::Load(options.replayPath, &error);
        if (!replay) return fail(error, 2);
        if (const std::string difference = replay->ContentDifference(); !difference.empty())
            return fail("replay: " + difference, 1);
        if (runOptions.dataDir.empty()) {
            replayDir.emplace();
            if (replayDir->path().empty()) return fail("replay: cannot make a data folder", 2);
            runOptions.dataDir = replayDir->path();
        }
        if (!replay->PrepareDataDir(runOptions.dataDir, &error)) return fail("replay: " + error, 2);
    }
    if (!options.recordPath.empty()) {
        if (const std::string bad = BalanceReport::CheckPath(options.recordPath); !bad.empty())
            return fail("--record " + bad, 2);
    }

    if (runOptions.dataDir.empty() && engine::World::defaultDataDir().empty())
        return fail("no data folder: HOME is unset and the password database gives this user no home; "
                    "pass --data-dir",
                    2);

    LogFile logFile;
    engine::Log::setEcho(false);
    if (std::string error; !logFile.open(options.logPath, &error))
        return fail("cannot write log file " + options.logPath + (error.empty() ? "" : ": " + error), 2);
    // Bad content (or any other failure while a scene is built) ends the run with one message.
    try {
        return Run(runOptions, std::move(script), replay ? &*replay : nullptr);
    } catch (const std::exception& e) {
        return fail(DescribeRunError(e), kContentErrorExit);
    }
}

