#pragma once
// Placed with a level: when enabled under the free camera, hands the level's zoom range to the scene's
// CameraFollow (largest first, then smallest, which also zooms fully out).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/flow/LevelSpecificPropertiesScriptable.h"

class CameraFollow;

class LevelSpecificProperties : public engine::Behaviour<LevelSpecificProperties> {
public:
    std::shared_ptr<LevelSpecificPropertiesScriptable> Properties;

    LevelSpecificProperties() = default;
    // A copy finds the camera again when it is enabled.
    LevelSpecificProperties(const LevelSpecificProperties& other)
        : engine::Behaviour<LevelSpecificProperties>(other), Properties(other.Properties) {}

    void onEnable() override;

private:
    engine::Ref<CameraFollow> _cameraFollow;
};
