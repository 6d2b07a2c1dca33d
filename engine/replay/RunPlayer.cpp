/*
 * Sorts a checked recording into frame times, outside events by frame, and the remaining lines by
 * kind, then plays the events into a world. For each frame the caller takes frameTime() and calls
 * applyBefore() before running it, in rising order, because the recorded screen size carries over
 * from one frame to the next. The player keeps pointers into the ReplayFile's lines, so that file
 * must outlive it and its lines must not be changed meanwhile.
 */
#include "engine/replay/RunPlayer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/World.h"
#include "engine/headless/ScriptActs.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RunPlayer::RunPlayer(const ReplayFile& file) {
    for (const nlohmann::json& l : file.lines) {
        const std::string kind = ReplayFile::kindOf(l);
        const std::uint64_t f = ReplayFile::frameOf(l);
        if (kind == "dt") {
            // Frames the file skips (it never does when written by the recorder) run at the last time.
            const float dt = l["dt"].get<float>();
            // With 3 frames so far and f = 6, this adds 6 - 3 - 1 = 2 frames, 4 and 5. The test
            // before it keeps the unsigned subtraction from wrapping.
            if (f > frameCount_ + 1) addRun(frameCount_ + 1, f - frameCount_ - 1, runs_.empty() ? dt : runs_.back().dt);
            // A run that starts inside the frames already given (the file lets frames repeat) goes on from
            // the next frame; the file's check keeps every frame within 2^53.
            const std::uint64_t end = f + l["n"].get<std::uint64_t>();
            // `end` is one past the run's last frame. With 5 frames given, f = 4 and n = 3 make it
            // 7, so only frame 6 is added.
            if (end > frameCount_ + 1) addRun(frameCount_ + 1, end - frameCount_ - 1, dt);
        } else if (kind == "input" || kind == "press" || kind == "act" || kind == "pause" || kind == "screen") {
            // File order is kept within a frame, so a "screen" line placed before a pointer event
            // already counts for it.
            outside_[f].push_back(&l);
        } else {
            byKind_[kind].push_back(&l);
        }
    }
}

// `first` must be frameCount_ + 1, as both callers pass it: the runs then cover 1 to frameCount_
// without gaps, which frameTime() relies on. Neighbours with an equal time become one run.
void RunPlayer::addRun(std::uint64_t first, std::uint64_t count, float dt) {
    if (!runs_.empty() && runs_.back().dt == dt) {
        runs_.back().count += count;
    } else {
        runs_.push_back({first, count, dt});
    }
    frameCount_ += count;
}

// Tries the run used last, then the one after it, and searches only after a jump. Though const, it
// writes lastRun_, so threads must not call it on one player at the same time.
float RunPlayer::frameTime(std::uint64_t frame) const {
    if (frame == 0 || frame > frameCount_) throw std::out_of_range("frame " + std::to_string(frame) + " is not in the run");
    auto holds = [&](std::size_t i) { return frame >= runs_[i].first && frame - runs_[i].first < runs_[i].count; };
    if (lastRun_ >= runs_.size() || !holds(lastRun_)) {
        if (lastRun_ + 1 < runs_.size() && holds(lastRun_ + 1)) {
            ++lastRun_;
        } else {
            // Finds the first run starting after `frame`; the one before it holds the frame. Since
            // the first run starts at 1, there is always one before.
            const auto it = std::upper_bound(runs_.begin(), runs_.end(), frame,
                                             [](std::uint64_t f, const FrameRun& r) { return f < r.first; });
            lastRun_ = static_cast<std::size_t>(it - runs_.begin()) - 1;
        }
    }
    return runs_[lastRun_].dt;
}

// An unknown kind, or one the player uses itself such as "dt" or "input", gives the shared empty
// list.
const std::vector<const nlohmann::json*>& RunPlayer::linesOf(const std::string& kind) const {
    static const std::vector<const nlohmann::json*> none;
    auto it = byKind_.find(kind);
    return it == byKind_.end() ? none : it->second;
}

void RunPlayer::applyBefore(World& world, std::uint64_t frame) {
    auto it = outside_.find(frame);
    if (it == outside_.end()) return;
    for (const nlohmann::json* line : it->second) {
        const nlohmann::json& l = *line;
        if (l.contains("input")) {
            const std::string kind = l["input"].get<std::string>();
            Input::QueuedEvent e{Input::EventKind::PointerMove, {0, 0}, 0, KeyCode::None, false, {}};
            if (kind == "down" || kind == "move" || kind == "up") {
                e.kind = kind == "down" ? Input::EventKind::PointerDown
                         : kind == "move" ? Input::EventKind::PointerMove
                                          : Input::EventKind::PointerUp;
                e.position = {l["x"].get<float>(), l["y"].get<float>()};
                const Vec2 screen = world.subsystem<UiSystem>().screenSize();
                // A point at (400, 300) recorded on 800 x 600 lands at (800, 450) on a 1600 x 900
                // screen. Until a "screen" line has come, points stay as recorded.
                if (ownScreen_ && recordedWidth_ > 0 && recordedHeight_ > 0)
                    e.position = {e.position.x * screen.x / recordedWidth_, e.position.y * screen.y / recordedHeight_};
                e.button = l["button"].get<int>();
                e.down = kind == "down";
            } else if (kind == "key") {
                e.kind = Input::EventKind::Key;
                e.key = keyCodeFromName(l["key"].get<std::string>()).value_or(KeyCode::None);
                e.down = l["down"].get<bool>();
            } else if (kind == "text") {
                e.kind = Input::EventKind::Text;
                e.text = l["text"].get<std::string>();
            } else if (kind == "scroll") {
                e.kind = Input::EventKind::Scroll;
                // The wheel's lines travel in position.y and are not scaled to the screen.
                e.position = {0, l["lines"].get<float>()};
            } else {
                e.kind = Input::EventKind::TouchMode;
                e.down = l["on"].get<bool>();
            }
            world.subsystem<Input>().queue(e);
        } else if (l.contains("press")) {
            world.subsystem<UiSystem>().queuePress(l["press"].get<std::string>());
        } else if (l.contains("act")) {
            world.subsystem<ScriptActs>().queue(l["act"].get<std::string>(), l["args"].get<std::vector<std::string>>());
        } else if (l.contains("pause")) {
            world.sendApplicationPause(l["pause"].get<bool>());
        } else if (l.contains("screen")) {
            // The size is remembered even when the world keeps its own, because scaling the
            // pointer needs it.
            recordedWidth_ = l["screen"][0].get<float>();
            recordedHeight_ = l["screen"][1].get<float>();
            if (!ownScreen_) world.subsystem<UiSystem>().setScreenSize({recordedWidth_, recordedHeight_});
        }
    }
}

}  // namespace engine
