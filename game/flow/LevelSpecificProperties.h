#pragma once
// Placed with a level: when enabled, offers the level's zoom range to the cameras (OnLevelPlaced). The
// camera manager hands it to the scene's CameraFollow when the scene uses the free camera (largest
// first, then smallest, which also zooms fully out).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/flow/LevelSpecificPropertiesScriptable.h"

class LevelSpecificProperties : public engine::Behaviour<LevelSpecificProperties> {
public:
    // Raised with the level's properties as it is enabled.
    static inline engine::Event<const LevelSpecificPropertiesScriptable&> OnLevelPlaced;

    std::shared_ptr<LevelSpecificPropertiesScriptable> Properties;

    void onEnable() override;
};
