/*
 * Collects input events in a queue and turns them, once a frame, into the state the game polls.
 * The public queue methods build events and pass them to queue, which shows them to the tap and
 * stores them; beginFrame clears the last frame's edges and replays the events in order. Touches
 * are not stored but derived from mouse button 0. The static methods forward to the current
 * world's Input and report nothing pressed when there is no world.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace engine {
namespace {
// Guards each array index taken from a caller or an event.
bool validButton(int button) { return button >= 0 && button < Input::kMouseButtons; }
std::size_t keyIndex(KeyCode key) { return static_cast<std::size_t>(key); }
bool validKey(KeyCode key) { return key != KeyCode::None && keyIndex(key) < kKeyCodeCount; }
}  // namespace

void Input::queue(const QueuedEvent& event) {
    // Touch mode changes at once instead of waiting for beginFrame. setTouchScreen calls the tap
    // itself, so returning here keeps the tap from hearing the event twice.
    if (event.kind == EventKind::TouchMode) {
        setTouchScreen(event.down);
        return;
    }
    if (tap_) tap_(event);
    queue_.push_back(event);
}

void Input::setTouchScreen(bool on) {
    // The tap hears changes only, with the new mode in the event's down field; passing such an
    // event back to queue sets the same mode.
    if (on != touchScreen_ && tap_) tap_({EventKind::TouchMode, {0, 0}, 0, KeyCode::None, on, {}});
    touchScreen_ = on;
}

void Input::queuePointerDown(Vec2 position, int button) {
    queue({EventKind::PointerDown, position, button, KeyCode::None, true, {}});
}

void Input::queuePointerMove(Vec2 position) { queue({EventKind::PointerMove, position, 0, KeyCode::None, false, {}}); }

void Input::queuePointerUp(Vec2 position, int button) {
    queue({EventKind::PointerUp, position, button, KeyCode::None, false, {}});
}

void Input::queueKey(KeyCode key, bool down) { queue({EventKind::Key, {0, 0}, 0, key, down, {}}); }

void Input::queueText(std::string_view characters) {
    if (!characters.empty()) queue({EventKind::Text, {0, 0}, 0, KeyCode::None, false, std::string(characters)});
}

void Input::queueScroll(float lines) {
    // beginFrame adds the amounts up, so a single NaN would spoil the whole frame's scroll. The
    // lines travel in position.y.
    if (std::isfinite(lines) && lines != 0) queue({EventKind::Scroll, {0, lines}, 0, KeyCode::None, false, {}});
}

void Input::beginFrame(World&) {
    // down and up last for one frame, while held carries over until a release arrives.
    for (auto& b : buttons_) b.down = b.up = false;
    for (auto& k : keys_) k.down = k.up = false;
    // Saved before the events are replayed, so a touch's delta covers all the movement of this
    // frame.
    previousPosition_ = position_;
    inputString_.clear();
    scrollDelta_ = 0;
    // Events queued by the handlers below wait for the next frame.
    std::vector<QueuedEvent> events;
    events.swap(queue_);
    for (const QueuedEvent& e : events) {
        switch (e.kind) {
        case EventKind::PointerDown:
            position_ = e.position;
            if (!validButton(e.button)) break;
            // A repeated press of a held button makes no new edge and leaves pressPosition_ alone.
            // A press and release in the same frame leave held false but both down and up true, so
            // a quick click is still seen.
            if (!buttons_[e.button].held) {
                buttons_[e.button].held = true;
                buttons_[e.button].down = true;
                if (e.button == 0) pressPosition_ = e.position;
            }
            break;
        case EventKind::PointerMove:
            position_ = e.position;
            break;
        case EventKind::PointerUp:
            position_ = e.position;
            if (!validButton(e.button)) break;
            // A release without a press before it moves the pointer but makes no up edge.
            if (buttons_[e.button].held) {
                buttons_[e.button].held = false;
                buttons_[e.button].up = true;
            }
            break;
        case EventKind::Key: {
            if (!validKey(e.key)) break;
            ButtonState& k = keys_[keyIndex(e.key)];
            bool& swallowed = swallowed_[keyIndex(e.key)];
            // Capture matters only at the moment of the press: a key already held when capture
            // begins still gets its normal release.
            if (e.down && !k.held && (swallowed || textCapture_)) {
                swallowed = true;  // typed into a text field: no key for the game, up to its release
            } else if (!e.down && swallowed) {
                // Uses up the release without an up edge. A key pressed during capture and let go
                // after it ends therefore shows no down, held or up.
                swallowed = false;
            } else if (e.down && !k.held) {
                k.held = true;
                k.down = true;
            } else if (!e.down && k.held) {
                k.held = false;
                k.up = true;
            }
            break;
        }
        case EventKind::Text:
            // Several text events in one frame are joined in the order they were queued.
            inputString_ += e.text;
            break;
        case EventKind::Scroll:
            scrollDelta_ += e.position.y;
            break;
        case EventKind::TouchMode:  // applied when it was queued
            break;
        }
    }
}

bool Input::getMouseButtonDown(int button) const { return validButton(button) && buttons_[button].down; }
bool Input::getMouseButton(int button) const { return validButton(button) && buttons_[button].held; }
bool Input::getMouseButtonUp(int button) const { return validButton(button) && buttons_[button].up; }

int Input::touchCount() const {
    if (!touchScreen_) return 0;
    const ButtonState& b = buttons_[0];
    // The touch still counts in the frame of its release, so that its Ended phase can be read; it
    // is gone in the next frame.
    return b.held || b.up ? 1 : 0;
}

Touch Input::getTouch(int index) const {
    Touch t;
    if (index != 0 || touchCount() == 0) return t;
    const ButtonState& b = buttons_[0];
    t.position = position_;
    // A new touch may start far from where the last one ended; that jump is not movement, so the
    // delta is 0.
    t.deltaPosition = b.down ? Vec2(0, 0) : position_ - previousPosition_;
    // up is tested first, so a touch that starts and ends within one frame reports Ended.
    if (b.up)
        t.phase = TouchPhase::Ended;
    else if (b.down)
        t.phase = TouchPhase::Began;
    else if (t.deltaPosition != Vec2(0, 0))
        t.phase = TouchPhase::Moved;
    else
        t.phase = TouchPhase::Stationary;
    return t;
}

bool Input::getKey(KeyCode key) const { return validKey(key) && keys_[keyIndex(key)].held; }
bool Input::getKeyDown(KeyCode key) const { return validKey(key) && keys_[keyIndex(key)].down; }
bool Input::getKeyUp(KeyCode key) const { return validKey(key) && keys_[keyIndex(key)].up; }

// Mouse buttons count as keys here and in anyKeyDown. A key swallowed by text capture does not, as
// its held and down stay false.
bool Input::anyKey() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const ButtonState& k) { return k.held; }) ||
           std::any_of(buttons_.begin(), buttons_.end(), [](const ButtonState& b) { return b.held; });
}

bool Input::anyKeyDown() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const ButtonState& k) { return k.down; }) ||
           std::any_of(buttons_.begin(), buttons_.end(), [](const ButtonState& b) { return b.down; });
}

// Asks hasCurrent before current, so the static methods can be called with no world; they then
// return false, 0, (0, 0) or a default Touch.
const Input* Input::currentInput() {
    if (!World::hasCurrent()) return nullptr;
    return &World::current().subsystem<Input>();
}

bool Input::GetMouseButtonDown(int button) {
    const Input* in = currentInput();
    return in && in->getMouseButtonDown(button);
}
bool Input::GetMouseButton(int button) {
    const Input* in = currentInput();
    return in && in->getMouseButton(button);
}
bool Input::GetMouseButtonUp(int button) {
    const Input* in = currentInput();
    return in && in->getMouseButtonUp(button);
}
Vec2 Input::MousePosition() {
    const Input* in = currentInput();
    return in ? in->mousePosition() : Vec2(0, 0);
}
Vec2 Input::PressPosition() {
    const Input* in = currentInput();
    return in ? in->pressPosition() : Vec2(0, 0);
}
int Input::TouchCount() {
    const Input* in = currentInput();
    return in ? in->touchCount() : 0;
}
Touch Input::GetTouch(int index) {
    const Input* in = currentInput();
    return in ? in->getTouch(index) : Touch{};
}
bool Input::GetKey(KeyCode key) {
    const Input* in = currentInput();
    return in && in->getKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    const Input* in = currentInput();
    return in && in->getKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    const Input* in = currentInput();
    return in && in->getKeyUp(key);
}

}  // namespace engine
