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
#include "app/common/ProgramVersion.h"
#include "AudioPace.h"
#include "app/common/RunStart.h"
#include "app/common/StopSignals.h"
#include "content/GameContent.h"
#include "content/common/ContentOptions.h"
#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "engine/headless/ScriptPlayer.h"
#include "engine/audio/SoundService.h"
#include "engine/platform/Platform.h"
#include "engine/platform/mixer/MixerAudioDevice.h"
#include "game/data/SaveLoadState.h"

namespace {

int fail(const std::string& message, int code) {
    std::cerr << "game-headless: " << message << "\n";
    return code;
}

}  // namespace

static int Run(RunStart& start, const HeadlessOptions& options) {
    engine::HeadlessPlatform platform;
    platform.setSystemMemoryMiB(start.MemoryMiB(platform.systemMemoryMiB()));
    // Sound only when asked for: the machine's device, or silence with one log line when there is none.
    if (options.audio) platform.setAudio(engine::MixerAudioDevice::openForGame());
    engine::World world(start.WorldConfig(&platform));
    const std::unique_ptr<RunRecording> recording = start.Begin(world, platform);
    // Another screen's shape, heard by a recording as any change of the screen is.
    if (options.screenWidth > 0)
        world.screen().setSize({static_cast<float>(options.screenWidth), static_cast<float>(options.screenHeight)});
    std::optional<AudioPace> audioPace;
    if (!platform.audio().isNull()) {
        engine::SoundService::Of(world).setCueLog(true);
        audioPace.emplace(platform.audio(), options.frameTime);
    }
    world.loadSceneNow(content::kBootScene);
    RunReplay* replay = start.replay();
    engine::Script script = start.TakeScript();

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
    if (!options.balanceReportPath.empty())
        report.emplace(options.balanceReportPath, content::CurrentContentOptions().habit, options.reportUntilLevels);
    const float timeScale = start.timeScale();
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
            if (audioPace) audioPace->waitFor(i);
            if (timeScale > 0) world.time().timeScale = timeScale;
            replay->ApplyBefore(world, frame);
            world.step(replay->frameTime(frame));
            if (report) report->observe(world);
            mismatch = replay->CheckAfter(world, frame);
            if (!mismatch && frame == replay->frameCount()) mismatch = replay->CheckEnd(world);
            if (mismatch || world.quitRequested() || app::StopSignals::Received()) break;
            continue;
        }
        if (audioPace) {
            audioPace->waitFor(i);
        } else if (platform.http().outstanding() > 0) {
            pace += frameWall;
            std::this_thread::sleep_until(pace);
        } else {
            pace = std::chrono::steady_clock::now();
        }
        if (timeScale > 0) world.time().timeScale = timeScale;
        player.step(world, options.frameTime);
        if (report) report->observe(world);
        if (drawing) {
            for (const std::string& name : player.shotsDue()) takeShot(name);
            const double now = world.time().unscaledTime;
            while (nextShotAt < options.shotsAt.size() && options.shotsAt[nextShotAt] <= now + 1e-9)
                takeShot(OffscreenShots::nameAt(options.shotsAt[nextShotAt++]));
        }
        if (player.failed() || player.quitRequested() || world.quitRequested() || app::StopSignals::Received()) break;
        if (report && report->done()) break;
    }
    if (const int signal = app::StopSignals::Received())
        engine::Log::info("Stopped by signal " + std::to_string(signal) + ": quitting");

    // The recording ends with the last frame played; the quit path after it is the same in a replay.
    int exitCode = start.FinishRecording(recording.get());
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
    if (drawing) {
        shots.finish(world);
        shotFailures += shots.failed();
    }

    for (const std::string& e : player.errors()) std::cerr << "game-headless: " << e << "\n";
    if (player.failed()) exitCode = 3;
    if (mismatch) exitCode = 1;

    if (const int dumped = start.FinishDump(world)) exitCode = exitCode ? exitCode : dumped;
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
    const std::string program = app::ProgramName(argv[0], "game-headless");
    if (options.help) {
        std::cout << HeadlessUsage(program);
        return 0;
    }
    if (options.version) {
        std::cout << app::VersionLine(program);
        return 0;
    }
    RunStart start("game-headless");
    std::string error;
    if (const int refused = start.Prepare(options, {}, &error)) return fail(error, refused);
    // Bad content (or any other failure while a scene is built) ends the run with one message.
    try {
        return Run(start, options);
    } catch (const std::exception& e) {
        return fail(DescribeRunError(e), kContentErrorExit);
    }
}
