#pragma once
// Plays a recorded run back into a world: the frame time of each frame and, before it, what the outside
// world did then (pointer, keys, text, wheel, widget presses, acts, pauses, screen size). The lines the
// app checks (actions, hashes) and feeds (clock readings, answers) are handed out by kind.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/replay/ReplayFile.h"

namespace engine {

class World;

class RunPlayer {
public:
    explicit RunPlayer(const ReplayFile& file);

    // Frames in the run.
    std::uint64_t frameCount() const { return frameCount_; }
    // The unscaled time of frame `frame` (1-based, up to frameCount()).
    float frameTime(std::uint64_t frame) const;
    // Puts what reached the game before frame `frame` into the world.
    void applyBefore(World& world, std::uint64_t frame);
    // The world keeps its own screen size (a window showing the replay): pointer points are moved from the
    // recorded screen onto the world's, in proportion, instead of the recorded size being put back.
    void setOwnScreen(bool on) { ownScreen_ = on; }
    // The lines of one kind ("action", "hash", "net", "clock"), in file order.
    const std::vector<const nlohmann::json*>& linesOf(const std::string& kind) const;

private:
    // Frames first .. first+count-1 ran at time dt: kept as the file keeps them, never one per frame, so
    // a run of 2^53 frames takes no more room than one of a single frame.
    struct FrameRun {
        std::uint64_t first = 0;
        std::uint64_t count = 0;
        float dt = 0;
    };
    void addRun(std::uint64_t first, std::uint64_t count, float dt);

    std::vector<FrameRun> runs_;
    std::uint64_t frameCount_ = 0;
    mutable std::size_t lastRun_ = 0;  // where the previous look-up ended: frames are asked for in order
    std::map<std::uint64_t, std::vector<const nlohmann::json*>> outside_;
    std::map<std::string, std::vector<const nlohmann::json*>> byKind_;
    bool ownScreen_ = false;
    float recordedWidth_ = 0;
    float recordedHeight_ = 0;
};

}  // namespace engine
