#pragma once
// Recorded runs for both programs (--record FILE, --replay FILE). A recording holds in its header the seed,
// a hash of the content data files, the options that shape the game, the device's memory, the service
// settings (the sheet key masked) and the data folder's files at the start; then every frame's unscaled
// time, what the player and the window did before each frame, the actions done, the wall-clock readings
// the game took, each network answer with the frame it was delivered in, and the state hash with its
// parts every 60 frames. A replay runs the game from the same start, puts the same things back at the
// same frames and stops at the first frame whose hash, or whose action, differs from the recording.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "content/GameContent.h"
#include "engine/io/ParseResult.h"
#include "engine/replay/ReplayFile.h"
#include "engine/replay/RunPlayer.h"
#include "engine/replay/RunRecorder.h"

namespace engine {
class HttpClient;
class World;
}  // namespace engine

// What a replay needs to build the game as it was recorded.
struct RecordedRunSetup {
    std::string program;  // "game-headless" or "game"
    std::uint64_t seed = 1;
    content::ContentOptions content;
    float timeScale = 0;  // > 0: the speed the run forced every frame
    double memoryMiB = 0;
};

class RunRecording {
public:
    static constexpr std::uint64_t kHashEvery = 60;

    // Starts recording `world`, whose data folder holds what the game starts from.
    RunRecording(engine::World& world, const RecordedRunSetup& setup);
    ~RunRecording();
    // Puts the recorder in front of the client that the platform is about to use (null: offline).
    std::unique_ptr<engine::HttpClient> wrapHttp(std::unique_ptr<engine::HttpClient> inner);
    // Ends the recording and writes it; false with `error` when the file cannot be written.
    bool write(const std::string& path, std::string* error);

private:
    engine::World& world_;
    engine::RunRecorder recorder_;
    int actionListener_ = 0;
};

// A mismatch between a replay and its recording.
struct ReplayMismatch {
    std::uint64_t frame = 0;
    std::string part;      // "record", "flow", "chef 2", "action", "frames"
    std::string recorded;  // what the recording says
    std::string replayed;  // what the replay did
    std::string text() const;
};

class RunReplay {
public:
    // The recording, checked whole (every line, every header field in its range); the error names the
    // file, the line and the field for a file that is not one (or not of this build's format).
    static engine::ParseResult<RunReplay> Load(const std::string& path);

    const RecordedRunSetup& setup() const { return setup_; }
    // Empty when the content data files are those recorded; otherwise what to tell the player.
    std::string ContentDifference() const;
    // Writes the data folder's starting files (the save, preferences, service settings) into `dir`, which
    // must hold nothing yet but its lock; false with `error` otherwise.
    bool PrepareDataDir(const std::string& dir, std::string* error) const;
    // Hooks the world: its network answers, clock readings and the action check. Call once, before the
    // first frame; the returned client replaces the platform's.
    std::unique_ptr<engine::HttpClient> Attach(engine::World& world);
    std::uint64_t frameCount() const { return player_->frameCount(); }
    float frameTime(std::uint64_t frame) const { return player_->frameTime(frame); }
    // Puts the outside events of `frame` into the world (before stepping it).
    void ApplyBefore(engine::World& world, std::uint64_t frame) { player_->applyBefore(world, frame); }
    // The world keeps its own screen (a window): recorded points are moved onto it in proportion.
    void KeepOwnScreen() { player_->setOwnScreen(true); }
    // After frame `frame` ran: the first mismatch, if any.
    std::optional<ReplayMismatch> CheckAfter(engine::World& world, std::uint64_t frame);
    // After the last frame: recorded actions that never came.
    std::optional<ReplayMismatch> CheckEnd(engine::World& world);
    std::uint64_t hashesChecked() const { return hashesChecked_; }

private:
    RunReplay() = default;
    struct State;

    std::shared_ptr<engine::ReplayFile> file_;
    std::shared_ptr<engine::RunPlayer> player_;
    RecordedRunSetup setup_;
    std::shared_ptr<State> state_;
    std::size_t nextHash_ = 0;
    std::uint64_t hashesChecked_ = 0;
};

// XXH3 of the content data files (data/ and LevelScriptable/ under the content root), by relative path.
std::string ContentDataHash();
