/*
 * Publishes the newest registry through the static instance and passes its seven widget references
 * through the clone map.
 */
#include "game/flow/MyUiManager.h"

void MyUiManager::awake() { instance = this; }

void MyUiManager::remapRefs(const engine::CloneMap& map) {
    map.remap(BubbleCanvas);
    map.remap(mergerButton);
    map.remap(addButton);
    map.remap(kitchenButton);
    map.remap(restarauntButton);
    map.remap(incomeButton);
    map.remap(taptospeedup);
}
