#pragma once
// Records a run as it is played: every frame's unscaled time, and everything the outside world did to the
// game before a frame (pointer, keys, text, wheel, widget presses, acts, pauses, screen size), each with
// the frame it reached. What the game does by itself inside a frame is not recorded: a replay makes it
// happen again. The app adds its own lines (actions, clock readings, answers, state hashes) with add().
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/replay/ReplayFile.h"

namespace engine {

class RunRecorder : public RunObserver {
public:
    // Starts recording `world` (taps on its input, widgets, acts and frames) until stop() or destruction.
    RunRecorder(World& world, nlohmann::json header);
    ~RunRecorder() override;
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // The frame an event from outside reaches now: the one running, or the next one between frames.
    std::uint64_t frameNow() const;
    // A line of the app's own at frameNow() (the "f" is filled in).
    void add(nlohmann::json line);
    // Called after each frame (state hashes and the like).
    void setAfterFrame(std::function<void(World&)> hook) { afterFrame_ = std::move(hook); }

    // Ends the recording (the last frame is its end) and returns the file.
    const ReplayFile& finish();
    nlohmann::json& header() { return file_.header; }

    void frameBegins(World& world, float unscaledDeltaTime) override;
    void frameEnded(World& world) override;
    void applicationPaused(World& world, bool paused) override;

private:
    void detach();
    void flushFrames();

    World* world_;
    ReplayFile file_;
    std::function<void(World&)> afterFrame_;
    // The run of frames with one frame time, not yet written.
    std::uint64_t runStart_ = 0;
    std::uint64_t runCount_ = 0;
    float runDt_ = 0;
    bool finished_ = false;
};

}  // namespace engine
