#pragma once
// Static holder of the live game record and the few other values shared across the whole run.
#include <cstdint>
#include <memory>

#include "game/data/GameData.h"

class RemoteConfig;

class GlobalVariables {
public:
    GlobalVariables() = delete;

    // The live record; null until the save controller loads or creates it.
    static inline std::shared_ptr<::GameData> GameData;
    // Made by the quality-tier component; null until then.
    static inline std::shared_ptr<::RemoteConfig> RemoteConfig;
    static inline int32_t StartingLevelFromSettingsPanel = 0;
};
