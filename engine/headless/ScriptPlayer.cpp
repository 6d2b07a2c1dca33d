/*
 * Plays a script into a world frame by frame: step() queues the input due by the end of the frame
 * and then advances the world. fire() starts an action, and what outlasts a frame is kept as
 * state: one pointer gesture, moved on by advanceGesture(), and the keys still to be released.
 * Presses and acts report back through callbacks, which add a refusal to errors_ or, for the try-
 * verbs, to a counter. Shots and quitting are only noted, not carried out.
 */
#include "engine/headless/ScriptPlayer.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "engine/headless/ScriptActs.h"
#include "engine/input/Input.h"
#include "engine/render/ScreenSpace.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
// Frame times are sums of floats; a time written as 1.5 must still fire in the frame that ends there.
constexpr double kTimeSlack = 1e-6;
}  // namespace

ScriptPlayer::ScriptPlayer(Script script) : script_(std::move(script)) {}

Vec2 ScriptPlayer::toScreen(Vec2 referencePoint, Vec2 screenSize) {
    // Rescaling comes first because fromTopLeft() is given the size of the real screen, not of the
    // reference one.
    return fromTopLeft(rescalePoint(referencePoint, kReferenceScreenSize, screenSize), screenSize);
}

// A script ending in a tap or key needs one more step after its last action, to send the release.
bool ScriptPlayer::finished() const {
    return next_ >= script_.actions().size() && !gesture_.active && keysToRelease_.empty();
}

void ScriptPlayer::step(World& world, float dt) {
    const double frameEnd = world.time().unscaledTime + std::max(0.0f, dt);
    shotsDue_.clear();
    Input& input = world.subsystem<Input>();
    // These keys went down in the previous step. Releasing them before new actions fire keeps a
    // key down for one whole frame.
    for (KeyCode key : keysToRelease_) input.queueKey(key, false);
    keysToRelease_.clear();
    // Runs before fire(), so a tap started in this step is not released until the next one.
    advanceGesture(world, frameEnd);

    const auto& actions = script_.actions();
    // Once a quit has fired, actions behind it stay unfired, even those with the same time.
    while (!quitRequested_ && next_ < actions.size() && actions[next_].time <= frameEnd + kTimeSlack) {
        fire(world, actions[next_], frameEnd);
        ++next_;
    }
    world.step(dt);
}

void ScriptPlayer::fire(World& world, const ScriptAction& action, double frameEnd) {
    Input& input = world.subsystem<Input>();
    UiSystem& ui = world.subsystem<UiSystem>();
    switch (action.verb) {
    case ScriptAction::Verb::Tap:
    case ScriptAction::Verb::Drag: {
        // There is one pointer, so a gesture still running is let go where it stands before the
        // next begins.
        if (gesture_.active) releaseGesture(world);
        const Vec2 p = toScreen(action.from, ui.screenSize());
        input.queuePointerDown(p);
        // The gesture starts at the frame's end, not at action.time, so a late frame does not
        // shorten a drag. `from` and `to` stay in reference coordinates; the last field is in
        // screen coordinates.
        gesture_ = Gesture{true, action.verb == ScriptAction::Verb::Drag, frameEnd, action.from, action.to,
                           action.duration, p};
        break;
    }
    case ScriptAction::Verb::Press:
    case ScriptAction::Verb::TryPress: {
        const int line = action.line;
        std::string name = action.name;
        const bool lenient = action.verb == ScriptAction::Verb::TryPress;
        // The callback holds `this` and a reference to the world, so both must still exist when
        // the result arrives.
        ui.queuePress(name, [this, line, name, lenient, &world](UiSystem::PressResult r) {
            if (r == UiSystem::PressResult::Clicked) return;
            if (lenient) {
                world.stats().add("scriptPressesSkipped");
                return;
            }
            std::string why = r == UiSystem::PressResult::NotFound
                                  ? "no active button or toggle named '" + name + "'"
                                  : "'" + name + "' is not interactable";
            errors_.push_back(scriptLinePlace(line) + ": press " + name + ": " + why);
        });
        break;
    }
    case ScriptAction::Verb::Act:
    case ScriptAction::Verb::TryAct: {
        const int line = action.line;
        const std::string name = action.name;
        const bool lenient = action.verb == ScriptAction::Verb::TryAct;
        auto report = [this, line, name, lenient, &world](const ScriptActs::Outcome& o) {
            if (o.done) return;
            if (lenient) {
                world.stats().add("scriptActsSkipped");
                return;
            }
            std::string error = scriptLinePlace(line) + ": act " + name + ": " + o.why;
            engine::Log::error(error);  // in the run's log at the frame it happened, not only at the end
            errors_.push_back(std::move(error));
        };
        world.subsystem<ScriptActs>().queue(name, action.args, std::move(report));
        break;
    }
    case ScriptAction::Verb::Key:
        input.queueKey(action.key, true);
        keysToRelease_.push_back(action.key);
        break;
    case ScriptAction::Verb::Pause:
        // Sent at once, while acts fired in the same step are still waiting in their queue.
        world.sendApplicationPause(true);
        break;
    case ScriptAction::Verb::Resume:
        world.sendApplicationPause(false);
        break;
    case ScriptAction::Verb::Quit:
        quitRequested_ = true;
        break;
    case ScriptAction::Verb::Shot:
        // The next step() clears this list, so the names must be picked up between steps.
        shotsDue_.push_back(action.name);
        break;
    }
}

void ScriptPlayer::advanceGesture(World& world, double frameEnd) {
    if (!gesture_.active) return;
    if (!gesture_.isDrag) {
        releaseGesture(world);
        return;
    }
    Input& input = world.subsystem<Input>();
    const Vec2 screen = world.subsystem<UiSystem>().screenSize();
    const double elapsed = frameEnd - gesture_.startTime;
    // Also ends a drag of zero seconds, so the division below never has a zero divisor.
    if (elapsed + kTimeSlack >= gesture_.duration) {
        const Vec2 end = toScreen(gesture_.to, screen);
        input.queuePointerMove(end);
        input.queuePointerUp(end);
        gesture_.active = false;
        return;
    }
    // A drag from y 960 to 600 over 0.5 seconds has t = 0.5 after 0.25 seconds and stands at y
    // 780, in reference coordinates.
    const float t = static_cast<float>(elapsed / gesture_.duration);
    gesture_.current = toScreen(gesture_.from + (gesture_.to - gesture_.from) * t, screen);
    input.queuePointerMove(gesture_.current);
}

void ScriptPlayer::releaseGesture(World& world) {
    world.subsystem<Input>().queuePointerUp(gesture_.current);
    gesture_.active = false;
}

}  // namespace engine
