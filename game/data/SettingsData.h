#pragma once
// Economy tuning and camera values of the game record. Every camera value is kept twice: the current
// one, edited while playing, and its ...Default twin, which survives a reset of all progress.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/data/Vector3DataType.h"

class SettingsData {
public:
    bool Sounds = true;
    bool Vibration = true;
    float CameraMoveMin = 10;
    float CameraMoveMax = 50;
    float FreeCameraCameraMoveFactor = 0;
    float FreeCameraCameraMoveFactorDefault = 0;
    float FreeCameraMoveFactor = 0;
    float FreeCameraMoveFactorDefault = 0;
    float FreeCameraSpeed = 0;
    float FreeCameraSpeedDefault = 0;
    Vector3DataType FreeCameraPositionOffset;
    Vector3DataType FreeCameraPositionOffsetDefault;
    Vector3DataType FreeCameraAngles;
    Vector3DataType FreeCameraAnglesDefault;
    Vector3DataType TargetCameraPosOffset;
    Vector3DataType TargetCameraPosOffsetDefault;
    Vector3DataType TargetCameraLookOffset;
    Vector3DataType TargetCameraLookOffsetDefault;
    float TargetCameraFollowSpeed = 0;
    float TargetCameraFollowSpeedDefault = 0;
    float TargetCameraLookSpeed = 0;
    float TargetCameraLookSpeedDefault = 0;
    // Empty means none was ever received.
    std::string RemoteLevelOrder;
    float secIntervalBetweenSpawns = 0;
    float ingameSpawnInterval = 0;
    float delayTimerIncementer = 0;
    // Seconds taken off the spawn interval for every table bought, and for every customer served in the
    // level (word gets round), the latter at most delayServedMost in all (0: the chefs alone decide).
    float delayPerTable = 0;
    float delayPerServed = 0;
    float delayServedMost = 0;
    float cookTimeAdust = 0;
    float mEcoAdjust = 0;
    float kEcoAdjust = 0;
    float rEcoAdjust = 0;
    float cEcoAdjust = 0;
    float iEcoAdjust = 0;
    float incomeAdjust = 0;
    // Starts at 1, unlike the adjustments above, and the constructor sets it to 1 again.
    float manualTimeScale = 1;
    // The four tables start with five entries each. Levels and dishes count from 1, so subtract 1
    // before indexing: chef level 3 reads chefLvlSpeed[2], and a level of 0 would fall outside the
    // table.
    std::vector<float> chefLvlSpeed;      // by chef level - 1
    std::vector<float> foodCookTime;      // by dish index - 1
    std::vector<float> sellPrice;         // by dish index - 1
    std::vector<float> customerWaitTime;  // by dish index - 1

    // Several neighbouring arguments share a type, so a swapped pair compiles without complaint.
    // The first float goes to FreeCameraCameraMoveFactor and the second to FreeCameraMoveFactor.
    SettingsData(float freeCameraCameraMoveFactor, float freeCameraMoveFactor,
                 const engine::Vec3& freeCameraPositionOffset, const engine::Vec3& freeCameraAngles,
                 float freeCameraSpeed, const engine::Vec3& targetCameraPosOffset,
                 const engine::Vec3& targetCameraLookOffset, float targetCameraFollowSpeed,
                 float targetCameraLookSpeed);
    // All camera values zero; the loader starts from this before it fills in the saved fields.
    SettingsData();

    // On a mutable object the visitor gets references it can write through, as a load needs.
    template <class V>
    void visitFields(V& v) { visitAll(*this, v); }
    // On a const object the visitor gets const references, so saving cannot change the record.
    template <class V>
    void visitFields(V& v) const { visitAll(*this, v); }

private:
    template <class Self, class V>
    static void visitAll(Self& s, V& v) {
        v("Sounds", s.Sounds);
        v("Vibration", s.Vibration);
        v("CameraMoveMin", s.CameraMoveMin);
        v("CameraMoveMax", s.CameraMoveMax);
        v("FreeCameraCameraMoveFactor", s.FreeCameraCameraMoveFactor);
        v("FreeCameraCameraMoveFactorDefault", s.FreeCameraCameraMoveFactorDefault);
        v("FreeCameraMoveFactor", s.FreeCameraMoveFactor);
        v("FreeCameraMoveFactorDefault", s.FreeCameraMoveFactorDefault);
        v("FreeCameraSpeed", s.FreeCameraSpeed);
        v("FreeCameraSpeedDefault", s.FreeCameraSpeedDefault);
        v("FreeCameraPositionOffset", s.FreeCameraPositionOffset);
        v("FreeCameraPositionOffsetDefault", s.FreeCameraPositionOffsetDefault);
        v("FreeCameraAngles", s.FreeCameraAngles);
        v("FreeCameraAnglesDefault", s.FreeCameraAnglesDefault);
        v("TargetCameraPosOffset", s.TargetCameraPosOffset);
        v("TargetCameraPosOffsetDefault", s.TargetCameraPosOffsetDefault);
        v("TargetCameraLookOffset", s.TargetCameraLookOffset);
        v("TargetCameraLookOffsetDefault", s.TargetCameraLookOffsetDefault);
        v("TargetCameraFollowSpeed", s.TargetCameraFollowSpeed);
        v("TargetCameraFollowSpeedDefault", s.TargetCameraFollowSpeedDefault);
        v("TargetCameraLookSpeed", s.TargetCameraLookSpeed);
        v("TargetCameraLookSpeedDefault", s.TargetCameraLookSpeedDefault);
        v("RemoteLevelOrder", s.RemoteLevelOrder);
        v("secIntervalBetweenSpawns", s.secIntervalBetweenSpawns);
        v("ingameSpawnInterval", s.ingameSpawnInterval);
        v("delayTimerIncementer", s.delayTimerIncementer);
        v("delayPerTable", s.delayPerTable);
        v("delayPerServed", s.delayPerServed);
        v("delayServedMost", s.delayServedMost);
        v("cookTimeAdust", s.cookTimeAdust);
        v("mEcoAdjust", s.mEcoAdjust);
        v("kEcoAdjust", s.kEcoAdjust);
        v("rEcoAdjust", s.rEcoAdjust);
        v("cEcoAdjust", s.cEcoAdjust);
        v("iEcoAdjust", s.iEcoAdjust);
        v("incomeAdjust", s.incomeAdjust);
        v("manualTimeScale", s.manualTimeScale);
        v("chefLvlSpeed", s.chefLvlSpeed);
        v("foodCookTime", s.foodCookTime);
        v("sellPrice", s.sellPrice);
        v("customerWaitTime", s.customerWaitTime);
    }
};
