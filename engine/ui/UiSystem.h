#pragma once
// The UI of a world: the enabled canvases, hit testing of screen points and the routing of pointer input to
// widgets. Screen points are pixels, origin bottom-left, y up (ScreenSpace.h converts from top-left).
//
// Parts of a graphic outside the rect of a RectMask above it are neither drawn nor hit.
// Draw order, which is also hit order reversed: root canvases by ascending sortOrder (equal orders by
// Canvas::wakeOrder), inside a canvas depth-first with an object before its children and
// later siblings over earlier ones. Only active-and-enabled graphics with raycastTarget are hit; a nested
// Canvas whose component is disabled hides its subtree.
//
// Pointer routing (after Update, so Update code sees the screen as it was when the pointer moved): a press
// picks the nearest active-and-enabled Selectable at or above the topmost graphic hit and calls its
// pointerDown; drags go to it while the pointer is held; a release over the same selectable clicks it.
// A press elsewhere ends the edit of a focused input field, which meanwhile takes the typed characters of
// Input::inputString ('\b' deletes, '\n' ends the edit). Queued presses by name run at the same point.
// While a field is focused the keyboard is its own: Input::setTextCapture keeps typed keys from the game.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Screen.h"
#include "engine/core/Subsystem.h"
#include "engine/math/Math.h"
#include "engine/render/ScreenSpace.h"
#include "engine/render/Rect.h"

namespace engine {

class Canvas;
class Component;
class Graphic;
class InputField;
class KeyboardNavigation;
class Selectable;

class UiSystem : public Subsystem {
public:
    static constexpr SubsystemPhase kPhase = SubsystemPhase::Ui;
    enum class PressResult { Clicked, NotFound, NotInteractable };

    explicit UiSystem(World& world);

    // The world's screen (World::screen()), which the UI is laid out for.
    Vec2 screenSize() const { return screen_->size(); }
    void setScreenSize(Vec2 size) { screen_->setSize(size); }
    // The part of the screen clear of a phone's notch, rounded corners and system bars, in screen pixels
    // (origin bottom-left): the screen less the insets the platform reports (none by default).
    Rect safeArea(Vec2 screen) const {
        return {safeInsets_.x, safeInsets_.y, std::max(0.0f, screen.x - safeInsets_.x - safeInsets_.width),
                std::max(0.0f, screen.y - safeInsets_.y - safeInsets_.height)};
    }
    // Insets in pixels: x left, y bottom, width right, height top.
    void setSafeInsets(const Rect& insets) { safeInsets_ = insets; }

    // The player's UI scale, set on every canvas (those enabled later too): 1 as laid out.
    float userScale() const { return userScale_; }
    void setUserScale(float scale);

    // Hear every press queued and every change of the screen size (a recorder of replays); null: none.
    void setPressTap(std::function<void(const std::string&)> tap) { pressTap_ = std::move(tap); }
    void setScreenTap(std::function<void(Vec2)> tap) { screen_->setTap(std::move(tap)); }

    // Graphics under the point, topmost first.
    std::vector<Graphic*> raycast(Vec2 screenPoint) const;
    // Any raycast target under the point.
    bool isPointerOverUi(Vec2 screenPoint) const { return !raycast(screenPoint).empty(); }
    // The topmost hit leads to a selectable that would take a click now.
    bool isPointerOverInteractable(Vec2 screenPoint) const;
    // The selectable that a press at the point goes to (interactable or not), or null.
    Selectable* selectableAt(Vec2 screenPoint) const;
    // Presses and clicks the selectable under the point if it is interactable; returns whether one took it.
    bool pointerClick(Vec2 screenPoint);

    // Root canvases that are active and enabled, in draw order.
    std::vector<Canvas*> canvases() const;
    // Active-and-enabled graphics and selectables under the enabled canvases, in draw order.
    std::vector<Component*> activeWidgets() const;
    // The first active-and-enabled Button or Toggle whose object has this name, in draw order.
    Selectable* findPressable(std::string_view objectName) const;
    // Clicks findPressable(objectName) now.
    PressResult press(std::string_view objectName);
    // Runs press(objectName) at the next pointer-routing point of the frame, then calls `done`.
    void queuePress(std::string objectName, std::function<void(PressResult)> done = {});
    static const char* pressResultName(PressResult result);

    // Whether pointer and text input are routed to widgets (on by default).
    bool pointerRouting() const { return pointerRouting_; }
    void setPointerRouting(bool on) { pointerRouting_ = on; }
    InputField* focusedInputField() const;
    // The selectable the pointer went down on and is still held over (drawn pressed), or null.
    Selectable* pressedSelectable() const { return pressed_.get(); }

    // Keyboard navigation (KeyboardNavigation.h): the panel that holds the keys now (the one opened last),
    // the control the keys act on, and whether a key was used since the last pointer press (the focus
    // ring shows only then).
    KeyboardNavigation* navigation() const;
    Selectable* keyboardFocus() const { return keyFocus_.get(); }
    void setKeyboardFocus(Selectable* target);
    bool keyboardFocusVisible() const { return keyFocusVisible_ && keyboardFocus(); }
    void openNavigation(KeyboardNavigation& panel);
    void closeNavigation(KeyboardNavigation& panel);
    // The interactable buttons, toggles and sliders under `panel`, in draw order.
    std::vector<Selectable*> navigableControls(const KeyboardNavigation& panel) const;

    // Called by Canvas when it is enabled / disabled.
    void registerCanvas(Canvas& canvas);
    void unregisterCanvas(Canvas& canvas);

    void afterUpdate(World& world) override;
    void sceneUnloaded(World& world) override;

private:
    struct QueuedPress {
        std::string name;
        std::function<void(PressResult)> done;
    };
    void routePointer(World& world);
    void routeText(World& world);
    void routeKeys(World& world);
    void moveFocus(int step);
    void scrollIntoView(Selectable& target);
    void placePendingFocus();
    // A press on anything but the focused input field ends its edit.
    void dropFocusUnless(const Selectable* target);
    void clickTracked(Selectable& target);
    // A press found `target` not interactable: its refused sound and its onRefused.
    void refuse(Selectable& target);

    ScreenState* screen_;
    std::function<void(const std::string&)> pressTap_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<QueuedPress> queuedPresses_;
    Ref<Selectable> pressed_;
    Ref<InputField> focused_;
    bool pointerRouting_ = true;
    float userScale_ = 1.0f;
    Rect safeInsets_{0, 0, 0, 0};
    std::vector<Ref<KeyboardNavigation>> navigation_;  // open panels, the last one holds the keys
    Ref<Selectable> keyFocus_;
    bool keyFocusVisible_ = false;
    bool focusPending_ = false;
};

}  // namespace engine
