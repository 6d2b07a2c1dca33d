#pragma once
// Base of the UI elements a pointer can operate. A selectable takes input only while it is interactable and
// active-and-enabled. UiSystem routes pointer presses to the nearest selectable at or above the graphic
// that was hit.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/render/Rect.h"

namespace engine {

class RectTransform;

class Selectable : public Component {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // Interactable and active-and-enabled: it would act on a click now.
    bool isInteractable() const { return interactable_ && isActiveAndEnabled(); }

    // What a click does (a button fires, a toggle flips, an input field takes focus). Returns whether it
    // acted; nothing happens unless isInteractable().
    virtual bool click() { return false; }
    // Pointer went down on this element / moved while pressed on it (sliders follow the pointer).
    virtual void pointerDown(Vec2 screenPoint, Vec2 screenSize) {}
    virtual void pointerDrag(Vec2 screenPoint, Vec2 screenSize) {}

    // Cues of the world's sound service (engine/audio/SoundService.h) for a press that clicks this element
    // and for one that finds it not interactable (an upgrade the balance does not cover); empty: silent.
    std::string clickSound;
    std::string refusedSound;
    // Raised when a press finds it not interactable (a tap on an upgrade the balance does not cover), so
    // the element can answer why.
    Event<> onRefused;
    // Whether the keys of a KeyboardNavigation panel stop on it (off for a dimmed backdrop that only
    // catches taps).
    bool keyboardNavigable = true;

    RectTransform* rectTransform() const;
    Rect screenRect(Vec2 screenSize) const;

private:
    bool interactable_ = true;
};

}  // namespace engine
