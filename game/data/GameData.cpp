/*
 * Builds a fresh record: the camera values go to the settings and the chef list gets its full
 * length.
 */
#include "game/data/GameData.h"

namespace {
// GameDataCheck resizes loaded lists to its own kLevels, so the two counts must agree.
constexpr int kChefLevels = 5;
}

GameData::GameData(float freeCameraCameraMoveFactor, float freeCameraMoveFactor,
                   const engine::Vec3& freeCameraPositionOffset, const engine::Vec3& freeCameraAngles,
                   float freeCameraSpeed, const engine::Vec3& targetCameraPosOffset,
                   const engine::Vec3& targetCameraLookOffset, float targetCameraFollowSpeed,
                   float targeteCameraLookSpeed)
    : Settings(freeCameraCameraMoveFactor, freeCameraMoveFactor, freeCameraPositionOffset, freeCameraAngles,
               freeCameraSpeed, targetCameraPosOffset, targetCameraLookOffset, targetCameraFollowSpeed,
               targeteCameraLookSpeed) {
    // Level 1 is counted at index 0 and level 5 at index 4.
    chefsListGlobal.assign(kChefLevels, 0);
}

// Delegates so that a default record also gets its five chef entries and not an empty list.
GameData::GameData() : GameData(0, 0, {}, {}, 0, {}, {}, 0, 0) {}
