#include "game/flow/ProgressionManager.h"

void ProgressionManager::awake() { instance = this; }

void ProgressionManager::onDestroy() {
    // Clears the instance only if it is still this object, so a newer one stays registered.
    if (instance.get() == this) instance.reset();
}
