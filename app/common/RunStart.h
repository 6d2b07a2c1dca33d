#pragma once
// The set-up the window and the headless runner share, so both start a run the same way: the script
// and the outputs checked before anything runs, a replay loaded with its data folder, the save folder,
// the log file and the stop signals (Prepare, before a window opens); then, with the world made, the
// content options, the recording, the HTTP client and the game content (Begin); and at the end the
// recording and the state dump written (Finish*). Each program keeps only what is its own: the headless
// runner's fixed frame time, shots and report, the window's display loop.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/common/HeadlessOptions.h"
#include "app/common/RunRecording.h"
#include "app/common/RunSetup.h"
#include "content/GameContent.h"
#include "engine/core/World.h"
#include "engine/headless/Script.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Platform.h"

class RunStart {
public:
    // `program` names the program in messages and in a recording ("game-headless", "game").
    explicit RunStart(std::string program);
    ~RunStart();
    RunStart(const RunStart&) = delete;
    RunStart& operator=(const RunStart&) = delete;

    // An output file of the program's own (the window's --widget-map), checked as --dump is.
    struct Output {
        std::string option;  // "--widget-map"
        std::string path;    // empty: not asked for
    };

    // Everything a run can be refused for before its platform exists: the script, the output files'
    // folders, the level, a replay (its header and content), the data folder (taken: locked for this run,
    // stale temporary files removed; a replay's starting files written into it), the log file.
    // Installs the stop-signal handler last. 0 when the run can go on; otherwise the exit status, with
    // the message in `error`.
    int Prepare(const HeadlessOptions& options, const std::vector<Output>& outputs, std::string* error);

    // Prepare refused the run because another program holds the data folder.
    bool dataFolderBusy() const { return dataFolderBusy_; }
    // Prepare refused the run because a data file of the game content is bad.
    bool contentBroken() const { return contentBroken_; }

    // The data folder of the run: --data-dir, a replay's own, or the per-user one; held by this run
    // from Prepare on.
    const std::string& dataDir() const { return dataDir_; }
    // The world on that folder with the run's seed (a replay's own).
    engine::WorldConfig WorldConfig(engine::Platform* platform) const;
    // The memory the device is taken to have: the recorded one, --memory-gib, or `deviceMiB` as it is.
    double MemoryMiB(double deviceMiB) const;

    // Starts the run in `world`, whose platform is `platform` (its memory already set): the content
    // options (a replay's own), the recording, the HTTP client (real only with a service configured; a
    // replay's recorded answers; behind the recorder), then the game content. The caller loads the first
    // scene. The recording (none when not asked for) is the caller's to keep beside the world, declared
    // after it: it must go before the world does.
    template <class PlatformT>
    [[nodiscard]] std::unique_ptr<RunRecording> Begin(engine::World& world, PlatformT& platform) {
        // Before the game reads the calendar clock (a replay gives back the recorded readings instead).
        if (const std::optional<engine::Platform::WallTime> now = FixedNow()) platform.fixWallClock(now);
        std::unique_ptr<RunRecording> recording = Record(world, platform.systemMemoryMiB());
        if (std::unique_ptr<engine::HttpClient> http = Http(world, recording.get())) platform.setHttp(std::move(http));
        RegisterContent(world);
        return recording;
    }

    engine::Script TakeScript() { return std::move(script_); }
    RunReplay* replay() { return replay_ ? &*replay_ : nullptr; }
    // > 0: the speed forced every frame (a replay's own).
    float timeScale() const { return timeScale_; }

    // The recording written at the end of the run (nothing when none was asked for): 0, or 4 with the
    // failure printed.
    int FinishRecording(RunRecording* recording);
    // The state dump written, if one was asked for: 0, or 4 with the failure printed.
    int FinishDump(engine::World& world);

private:
    // The calendar clock --now fixes, if it does.
    std::optional<engine::Platform::WallTime> FixedNow() const;
    std::unique_ptr<RunRecording> Record(engine::World& world, double memoryMiB);
    std::unique_ptr<engine::HttpClient> Http(engine::World& world, RunRecording* recording);
    void RegisterContent(engine::World& world);
    void Print(const std::string& message) const;

    std::string program_;
    HeadlessOptions options_;
    engine::Script script_;
    std::optional<RunReplay> replay_;
    std::optional<ScratchDataDir> replayDir_;
    std::string dataDir_;
    std::unique_ptr<engine::DataFolderLock> dataFolderLock_;
    bool dataFolderBusy_ = false;
    bool contentBroken_ = false;
    LogFile logFile_;
    content::ContentOptions content_;
    // Every data file, read and checked in Prepare; registered with the world in Begin.
    std::shared_ptr<content::LoadedContent> loadedContent_;
    float timeScale_ = 0;
};
