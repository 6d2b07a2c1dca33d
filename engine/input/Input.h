#pragma once
// Pointer and keyboard state of one world, frame by frame. The window or the headless script queues raw
// events at any time; beginFrame applies them in order, so every part of a frame sees the same state.
// A press and a release queued for the same frame are both visible in it (Down and Up both true, the
// button no longer held). Pointer positions are screen pixels, origin bottom-left, y up.
//
// The pointer is the mouse, or the first finger when touchScreen() is on: then touchCount() is 1 while
// the finger is down and in the frame it lifts, and getTouch(0) reports its phase. With a mouse
// touchCount() is always 0.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Math.h"

namespace engine {

class Input : public Subsystem {
public:
    static constexpr SubsystemPhase kPhase = SubsystemPhase::Input;
    static constexpr int kMouseButtons = 3;

    // Raw events, applied at the start of the next frame.
    void queuePointerDown(Vec2 position, int button = 0);
    void queuePointerMove(Vec2 position);
    void queuePointerUp(Vec2 position, int button = 0);
    void queueKey(KeyCode key, bool down);
    // Characters typed (as the keyboard layout produced them); '\b' stands for backspace, '\n' for return.
    void queueText(std::string_view characters);
    // A turn of the mouse wheel: positive lines away from the user (scrolls a list up to its start).
    void queueScroll(float lines);
    std::size_t queuedEventCount() const { return queue_.size(); }

    // A raw event as queued (TouchMode: the touch-screen switch, `down` its new value, applied at once).
    enum class EventKind { PointerDown, PointerMove, PointerUp, Key, Text, Scroll, TouchMode };
    struct QueuedEvent {
        EventKind kind;
        Vec2 position;
        int button;
        KeyCode key;
        bool down;
        std::string text;
    };
    // Queues an event as the queue functions above do (a replay puts recorded events back).
    void queue(const QueuedEvent& event);
    // Hears every event queued and every change of the touch-screen switch; null: none.
    void setTap(std::function<void(const QueuedEvent&)> tap) { tap_ = std::move(tap); }

    bool touchScreen() const { return touchScreen_; }
    void setTouchScreen(bool on);

    // Pointer state of this frame. Buttons outside 0..2 read as false.
    bool getMouseButtonDown(int button) const;
    bool getMouseButton(int button) const;
    bool getMouseButtonUp(int button) const;
    Vec2 mousePosition() const { return position_; }
    // Movement of the pointer during this frame.
    Vec2 mouseDelta() const { return position_ - previousPosition_; }
    // Where the latest press of button 0 went down (kept after the release).
    Vec2 pressPosition() const { return pressPosition_; }
    int touchCount() const;
    // The touch at `index` (only 0 exists); a default touch when there is none.
    Touch getTouch(int index) const;

    // Keyboard state of this frame.
    bool getKey(KeyCode key) const;
    bool getKeyDown(KeyCode key) const;
    bool getKeyUp(KeyCode key) const;
    bool anyKey() const;
    bool anyKeyDown() const;
    // The characters typed during this frame, in order.
    const std::string& inputString() const { return inputString_; }
    // Wheel lines turned during this frame.
    float scrollDelta() const { return scrollDelta_; }
    // While on (a text field has the keyboard), keys that go down reach only inputString: they read as
    // neither down, held nor up until they are released, even if the capture ends meanwhile.
    void setTextCapture(bool on) { textCapture_ = on; }
    bool textCapture() const { return textCapture_; }

    // Applies the queued events (frame step 1).
    void beginFrame(World& world) override;

    // Static access to the current world's input, for game code.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 MousePosition();
    // Where the left button last went down (pressPosition()).
    static Vec2 PressPosition();
    static int TouchCount();
    static Touch GetTouch(int index);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

private:
    struct ButtonState {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    static const Input* currentInput();

    std::vector<QueuedEvent> queue_;
    std::function<void(const QueuedEvent&)> tap_;
    std::array<ButtonState, kMouseButtons> buttons_{};
    std::array<ButtonState, kKeyCodeCount> keys_{};
    std::array<bool, kKeyCodeCount> swallowed_{};
    Vec2 position_{0, 0};
    Vec2 previousPosition_{0, 0};
    Vec2 pressPosition_{0, 0};
    std::string inputString_;
    float scrollDelta_ = 0;
    bool touchScreen_ = false;
    bool textCapture_ = false;
};

}  // namespace engine
