/*
 * Raises the level's properties to whoever is listening at the moment the object is enabled.
 */
#include "game/flow/LevelSpecificProperties.h"

#include "engine/core/SceneObject.h"
#include "engine/io/Log.h"

void LevelSpecificProperties::onEnable() {
    // Tested before the asset, so a missing asset is reported only when a listener would have
    // received it.
    if (OnLevelPlaced.empty()) return;
    if (!Properties) {
        engine::Log::warning("LevelSpecificProperties: no properties asset on " + sceneObject().name());
        return;
    }
    OnLevelPlaced.raise(*Properties);
}
