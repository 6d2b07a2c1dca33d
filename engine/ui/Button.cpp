/*
 * Turns an interactable button's click into an onClick event for listeners.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::click() {
    if (!isInteractable()) return false;
    onClick.raise();
    return true;
}

}  // namespace engine
