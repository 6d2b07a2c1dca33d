/*
 * A click flips the state through setIsOn, which stores it before raising the event.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.raise(on);
}

bool Toggle::click() {
    if (!isInteractable()) return false;
    setIsOn(!isOn_);
    return true;
}

}  // namespace engine
