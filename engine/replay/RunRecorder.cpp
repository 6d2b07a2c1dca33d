/*
 * Builds a ReplayFile while a world runs, through hooks on its frames, input, widgets and acts.
 * Frame times come in through frameBegins() and are gathered into runs of equal times; other lines
 * go through add(), which writes the pending run first so that `lines` stays in frame order.
 * finish() adds the end line and unhooks the recorder, and lines added after that are dropped. The
 * hooks capture `this`, so detach() has to clear them before the recorder is gone.
 */
#include "engine/replay/RunRecorder.h"

#include <algorithm>
#include <bit>

#include "engine/headless/ScriptActs.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RunRecorder::RunRecorder(World& world, nlohmann::json header) : world_(&world) {
    file_.header = std::move(header);
    // Set after the caller's header is taken over, so these two values win over any it brought.
    file_.header["replay"] = ReplayFile::kFormat;
    file_.header["version"] = ReplayFile::kVersion;
    world.setRunObserver(this);
    // Only what reaches the game from outside a frame; inside one, it is the game's own doing.
    world.subsystem<Input>().setTap([this](const Input::QueuedEvent& e) {
        if (world_->stepping()) return;
        nlohmann::json l;
        switch (e.kind) {
        case Input::EventKind::PointerDown:
        case Input::EventKind::PointerMove:
        case Input::EventKind::PointerUp:
            // These words must match the ones checkLine() accepts and RunPlayer::applyBefore()
            // reads.
            l["input"] = e.kind == Input::EventKind::PointerDown ? "down" : e.kind == Input::EventKind::PointerMove ? "move" : "up";
            l["x"] = e.position.x;
            l["y"] = e.position.y;
            l["button"] = e.button;
            break;
        case Input::EventKind::Key:
            l["input"] = "key";
            l["key"] = std::string(keyCodeName(e.key));
            l["down"] = e.down;
            break;
        case Input::EventKind::Text:
            l["input"] = "text";
            l["text"] = e.text;
            break;
        case Input::EventKind::Scroll:
            l["input"] = "scroll";
            l["lines"] = e.position.y;
            break;
        case Input::EventKind::TouchMode:
            l["input"] = "touch";
            l["on"] = e.down;
            break;
        }
        add(std::move(l));
    });
    UiSystem& ui = world.subsystem<UiSystem>();
    ui.setPressTap([this](const std::string& name) {
        if (!world_->stepping()) add({{"press", name}});
    });
    ui.setScreenTap([this](Vec2 size) {
        if (!world_->stepping()) add({{"screen", {size.x, size.y}}});
    });
    // The taps report only what happens from now on, so the screen size and touch mode already in
    // force are written as lines of their own.
    add({{"screen", {ui.screenSize().x, ui.screenSize().y}}});
    if (world.subsystem<Input>().touchScreen()) add({{"input", "touch"}, {"on", true}});
    world.subsystem<ScriptActs>().setTap([this](const std::string& name, const std::vector<std::string>& args) {
        if (!world_->stepping()) add({{"act", name}, {"args", args}});
    });
}

RunRecorder::~RunRecorder() { detach(); }

void RunRecorder::detach() {
    // Makes a second call harmless: finish() detaches, and the destructor calls this again.
    if (!world_) return;
    world_->setRunObserver(nullptr);
    if (Input* input = world_->findSubsystem<Input>()) input->setTap({});
    if (UiSystem* ui = world_->findSubsystem<UiSystem>()) {
        ui->setPressTap({});
        ui->setScreenTap({});
    }
    if (ScriptActs* acts = world_->findSubsystem<ScriptActs>()) acts->setTap({});
    world_ = nullptr;
}

// With ten frames done this gives 11 between frames. During a step frameCount already counts the
// running frame, so it is used as it is. After detach() the result is 0.
std::uint64_t RunRecorder::frameNow() const {
    if (!world_) return 0;
    const std::uint64_t done = world_->time().frameCount;
    return world_->stepping() ? done : done + 1;
}

void RunRecorder::add(nlohmann::json line) {
    if (finished_) return;
    // Frames run so far are written first, so the lines stay in frame order.
    flushFrames();
    nlohmann::json l;
    l["f"] = frameNow();
    // Copied after "f" is set, so an "f" inside `line` would replace it.
    for (auto& [key, value] : line.items()) l[key] = value;
    file_.lines.push_back(std::move(l));
}

void RunRecorder::flushFrames() {
    if (runCount_ == 0) return;
    // The float widens to a double without loss, so reading it back as a float gives the same
    // frame time.
    file_.lines.push_back({{"f", runStart_}, {"dt", runDt_}, {"n", runCount_}});
    runCount_ = 0;
}

void RunRecorder::frameBegins(World& world, float unscaledDeltaTime) {
    const std::uint64_t frame = world.time().frameCount + 1;
    // Compares bits, not values, so a run holds exactly one time: 0 and -0 are kept apart, and a
    // NaN matches itself. The frame must also follow on directly: a run from 5 with count 3 takes
    // only frame 8.
    if (runCount_ > 0 && std::bit_cast<std::uint32_t>(runDt_) == std::bit_cast<std::uint32_t>(unscaledDeltaTime) &&
        runStart_ + runCount_ == frame) {
        ++runCount_;
        return;
    }
    flushFrames();
    runStart_ = frame;
    runDt_ = unscaledDeltaTime;
    runCount_ = 1;
}

void RunRecorder::frameEnded(World& world) {
    if (afterFrame_) afterFrame_(world);
}

void RunRecorder::applicationPaused(World&, bool paused) { add({{"pause", paused}}); }

// Later calls skip the block and return the same file.
const ReplayFile& RunRecorder::finish() {
    if (!finished_) {
        flushFrames();
        std::uint64_t last = world_ ? world_->time().frameCount : 0;
        // What came in after the last frame (for a frame that never ran) is still in order.
        if (!file_.lines.empty()) last = std::max(last, ReplayFile::frameOf(file_.lines.back()));
        // parse() refuses frame 0, so a run without frames ends at 1. After ten frames and a key
        // event meant for frame 11, the end line carries 11, as 10 would step backwards.
        file_.lines.push_back({{"f", last == 0 ? 1 : last}, {"end", true}});
        finished_ = true;
        // Comes after frameCount has been read, because detach() clears world_.
        detach();
    }
    return file_;
}

}  // namespace engine
