#include "app/common/RunStart.h"

#include <algorithm>
#include <chrono>
#include <iostream>

#include "app/common/StateDump.h"
#include "app/common/StopSignals.h"
#include "content/common/ContentFile.h"
#include "content/common/LoadedContent.h"
#include "content/levels/LevelTemplates.h"
#include "engine/io/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/HttpClient.h"
#include "game/services/ServiceSettings.h"
#include "game/tools/tiles/LevelAssetStore.h"

RunStart::RunStart(std::string program) : program_(std::move(program)) {}

RunStart::~RunStart() = default;

void RunStart::Print(const std::string& message) const { std::cerr << program_ << ": " << message << "\n"; }

int RunStart::Prepare(const HeadlessOptions& options, const std::vector<Output>& outputs, std::string* error) {
    options_ = options;
    auto refuse = [&](const std::string& why, int status = 2) {
        if (error) *error = why;
        return status;
    };

    ScriptLoad loaded = LoadScriptFile(options.scriptPath);
    if (!loaded.script) return refuse(loaded.error);
    script_ = std::move(*loaded.script);

    // Refused before the run, so a long run never ends without what it was asked to write.
    std::vector<Output> checked{{"--dump", options.dumpPath}, {"--record", options.recordPath}};
    checked.insert(checked.end(), outputs.begin(), outputs.end());
    for (const Output& out : checked) {
        if (out.path.empty()) continue;
        if (const std::string bad = CheckOutputFile(out.path); !bad.empty()) return refuse(out.option + " " + bad);
    }
    if (!options.balanceReportPath.empty()) {
        if (const std::string bad = CheckOutputFile(options.balanceReportPath); !bad.empty())
            return refuse("--balance-report " + bad);
        // The report's own run starts play as a player does from the main menu, in either build.
        if (options.scriptPath.empty()) script_ = engine::Script::parse("at 1 act start-play\n").value();
    } else if (options.autoOwner && options.scriptPath.empty() && options.replayPath.empty()) {
        // An unattended owner with nobody to start play would sit in the main menu for the whole run:
        // it starts play the way a player does, with a tap.
        script_ = engine::Script::parse("at 0.5 tap 540 960\n").value();
    }

    // Every data file is read and checked once, before anything runs.
    engine::ParseResult<std::shared_ptr<content::LoadedContent>> loadedContent = content::LoadGameContent();
    if (!loadedContent) {
        contentBroken_ = true;
        return refuse(loadedContent.error().text(), kContentErrorExit);
    }
    loadedContent_ = std::move(*loadedContent);

    if (!options.level.empty()) {
        // A level must be one of the authored ones: a name the game would only fall back from.
        const std::vector<std::string>& names = content::LevelsContent::Of(*loadedContent_).settings.levelResourcePaths;
        if (std::find(names.begin(), names.end(), options.level) == names.end()) {
            std::string known;
            for (const std::string& n : names) known += (known.empty() ? "" : ", ") + n;
            return refuse("--level " + options.level + ": no such level (the levels are " + known + ")");
        }
    }

    // A replay is checked whole before anything runs, and plays in a data folder of its own.
    dataDir_ = options.dataDir;
    if (!options.replayPath.empty()) {
        engine::ParseResult<RunReplay> recording = RunReplay::Load(options.replayPath);
        if (!recording) return refuse(recording.error().text());
        replay_.emplace(std::move(*recording));
        if (const std::string difference = replay_->ContentDifference(); !difference.empty())
            return refuse("replay: " + difference, 1);
        if (dataDir_.empty()) {
            replayDir_.emplace();
            if (replayDir_->path().empty()) return refuse("replay: cannot make a data folder");
            dataDir_ = replayDir_->path();
        }
    }
    if (dataDir_.empty()) dataDir_ = engine::World::defaultDataDir();
    if (dataDir_.empty())
        return refuse("no data folder: HOME is unset and the password database gives this user no home; pass --data-dir");

    // The folder is this run's alone from here on: another program on it is refused before it touches a
    // file, and what a killed run of ours left half written is cleared away.
    // A folder nobody can write into needs no lock: the run goes on and its saves fail, as they say.
    engine::DataFolderLock::Result locked = engine::DataFolderLock::Take(dataDir_);
    if (!locked.lock && !locked.unwritable) {
        dataFolderBusy_ = locked.busy;
        return refuse(locked.error);
    }
    dataFolderLock_ = std::move(locked.lock);
    const int staleFiles = dataFolderLock_ ? engine::fs::removeStaleTemporaryFiles(dataDir_) : 0;
    if (replay_) {
        if (std::string why; !replay_->PrepareDataDir(dataDir_, &why)) return refuse("replay: " + why);
    }

    engine::Log::setEcho(false);
    if (std::string why; !logFile_.open(options.logPath, &why))
        return refuse("cannot write log file " + options.logPath + (why.empty() ? "" : ": " + why));
    if (!dataFolderLock_) engine::Log::warning(locked.error + ": nothing can be saved there");
    if (staleFiles > 0)
        engine::Log::info("Removed " + std::to_string(staleFiles) + " temporary file" + (staleFiles == 1 ? "" : "s") +
                          " left in the data folder by an earlier run cut short");
    app::StopSignals::Install();
    return 0;
}

engine::WorldConfig RunStart::WorldConfig(engine::Platform* platform) const {
    engine::WorldConfig config;
    config.seed = replay_ ? replay_->setup().seed : options_.seed;
    config.dataDir = dataDir_;
    config.platform = platform;
    return config;
}

double RunStart::MemoryMiB(double deviceMiB) const {
    if (replay_) return replay_->setup().memoryMiB;
    if (options_.memoryGiB > 0) return options_.memoryGiB * 1024.0;
    return deviceMiB;
}

std::optional<engine::Platform::WallTime> RunStart::FixedNow() const {
    if (!options_.now) return std::nullopt;
    const auto ms = std::chrono::milliseconds(static_cast<std::int64_t>(*options_.now * 1000.0));
    return engine::Platform::WallTime(std::chrono::duration_cast<engine::Platform::WallTime::duration>(ms));
}

std::unique_ptr<RunRecording> RunStart::Record(engine::World& world, double memoryMiB) {
    content_.checkInvariants = options_.checkInvariants;
    content_.autoOwner = options_.autoOwner;
    if (!options_.player.empty()) content_.habit = content::PlayerHabit::Parse(options_.player).value_or(content::PlayerHabit{});
    content_.fullRecord = options_.fullRecord;
    content_.targetCamera = options_.targetCamera;
    content_.quality = options_.quality;
    content_.autosaveSeconds = options_.autosaveSeconds;
    content_.level = options_.level;
    content_.release = options_.release.value_or(false);
    timeScale_ = options_.timeScale;
    if (replay_) {
        content_ = replay_->setup().content;
        timeScale_ = replay_->setup().timeScale;
    }
    if (options_.recordPath.empty()) return nullptr;
    return std::make_unique<RunRecording>(world,
                                          RecordedRunSetup{program_, options_.seed, content_, options_.timeScale, memoryMiB});
}

std::unique_ptr<engine::HttpClient> RunStart::Http(engine::World& world, RunRecording* recording) {
    // Requests leave the process only when a service is configured; a replay sends none and meets the
    // recorded answers instead.
    std::unique_ptr<engine::HttpClient> http;
    if (replay_) http = replay_->Attach(world);
    else if (ServiceSettings::Load(world.dataDir()).AnyGameService()) http = engine::makeNetworkClient();
    if (recording) http = recording->wrapHttp(std::move(http));
    return http;
}

void RunStart::RegisterContent(engine::World& world) {
    content::RegisterGameContent(world, content_, loadedContent_);
    if (!options_.assetsDir.empty()) LevelAssetStore::WritableRoot = options_.assetsDir;
}

int RunStart::FinishRecording(RunRecording* recording) {
    if (!recording) return 0;
    std::string error;
    if (recording->write(options_.recordPath, &error)) return 0;
    Print("cannot write recording " + options_.recordPath + (error.empty() ? "" : ": " + error));
    return 4;
}

int RunStart::FinishDump(engine::World& world) {
    if (options_.dumpPath.empty()) return 0;
    const std::string text = BuildStateDump(world).dump(2) + "\n";
    if (engine::fs::writeFileAtomic(options_.dumpPath, text)) return 0;
    Print("cannot write dump " + options_.dumpPath);
    return 4;
}
