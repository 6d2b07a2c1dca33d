/*
 * Builds the settings part of a fresh game record: camera values come from the caller, the
 * per-level and per-dish tables from fixed starting numbers. The default constructor goes through
 * the full one, so both give tables of the same length.
 */
#include "game/data/SettingsData.h"

namespace {
constexpr int kLevels = 5;  // chef levels and dishes both run 1..5
}

// Each camera argument is stored twice, as the current value and as its Default twin, so the two
// are equal until something edits the current one.
SettingsData::SettingsData(float freeCameraCameraMoveFactor, float freeCameraMoveFactor,
                           const engine::Vec3& freeCameraPositionOffset, const engine::Vec3& freeCameraAngles,
                           float freeCameraSpeed, const engine::Vec3& targetCameraPosOffset,
                           const engine::Vec3& targetCameraLookOffset, float targetCameraFollowSpeed,
                           float targetCameraLookSpeed)
    : FreeCameraCameraMoveFactor(freeCameraCameraMoveFactor),
      FreeCameraCameraMoveFactorDefault(freeCameraCameraMoveFactor),
      FreeCameraMoveFactor(freeCameraMoveFactor),
      FreeCameraMoveFactorDefault(freeCameraMoveFactor),
      FreeCameraSpeed(freeCameraSpeed),
      FreeCameraSpeedDefault(freeCameraSpeed),
      FreeCameraPositionOffset(freeCameraPositionOffset),
      FreeCameraPositionOffsetDefault(freeCameraPositionOffset),
      FreeCameraAngles(freeCameraAngles),
      FreeCameraAnglesDefault(freeCameraAngles),
      TargetCameraPosOffset(targetCameraPosOffset),
      TargetCameraPosOffsetDefault(targetCameraPosOffset),
      TargetCameraLookOffset(targetCameraLookOffset),
      TargetCameraLookOffsetDefault(targetCameraLookOffset),
      TargetCameraFollowSpeed(targetCameraFollowSpeed),
      TargetCameraFollowSpeedDefault(targetCameraFollowSpeed),
      TargetCameraLookSpeed(targetCameraLookSpeed),
      TargetCameraLookSpeedDefault(targetCameraLookSpeed) {
    chefLvlSpeed.reserve(kLevels);
    foodCookTime.reserve(kLevels);
    sellPrice.reserve(kLevels);
    customerWaitTime.reserve(kLevels);
    // Level n lands at index n - 1: level 1 puts speed 1 at index 0, level 5 puts speed 5 at index
    // 4. The three dish tables start flat, with the same value for all five dishes.
    for (int level = 1; level <= kLevels; ++level) {
        chefLvlSpeed.push_back(static_cast<float>(level));
        foodCookTime.push_back(10);
        sellPrice.push_back(10);
        customerWaitTime.push_back(50);
    }
    manualTimeScale = 1;
}

// Delegating also fills the four tables and sets manualTimeScale, so a record is complete before
// saved fields are read into it.
SettingsData::SettingsData() : SettingsData(0, 0, {}, {}, 0, {}, {}, 0, 0) {}
