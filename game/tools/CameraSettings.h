#pragma once
// The camera page of the tuning panel: six sliders for the position offset and the angles of the rig the
// scene uses. With the free rig the sliders edit the record's FreeCameraPositionOffset / FreeCameraAngles
// and the live CameraFollow; with the target rig they edit the running camera-state asset (position and
// look offset), which keeps the edits for as long as it stays loaded. Which rig is in use is asked of the
// camera manager (the free rig when the scene has none).
//
// Loading values onto the sliders (SetCameraValues) moves them through UpdateGivenValue, so their change
// events run the handlers below and push the values into the camera: this is how saved free-camera
// values reach the camera after a restart (the camera manager calls it on its first frame).
#include <memory>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/camera/BaseCameraState.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraManager.h"
#include "game/tools/SliderBinder.h"

class CameraSettings : public engine::Behaviour<CameraSettings> {
public:
    engine::Ref<SliderBinder> CameraPosX;
    engine::Ref<SliderBinder> CameraPosY;
    engine::Ref<SliderBinder> CameraPosZ;
    // Free rig: Euler angles in degrees; target rig: look offset.
    engine::Ref<SliderBinder> CameraRotX;
    engine::Ref<SliderBinder> CameraRotY;
    engine::Ref<SliderBinder> CameraRotZ;
    std::shared_ptr<BaseCameraState> DefaultCameraState;
    engine::Ref<::CameraFollow> CameraFollow;

    void onEnable() override { SetCameraValues(); }
    void remapRefs(const engine::CloneMap& map) override;

    // Loads the current values onto five sliders (the z angle slider is left as it is).
    void SetCameraValues();
    // Free rig: the record's offset and x, y angles back to their defaults (z angle kept; the camera
    // follows on the next SetCameraValues). Target rig: the asset's offsets back to the record's defaults.
    void ResetCameraSettings();

    // A slider moved by the player goes through the player action `camera-setting`, which calls these.
    void OnCameraPosXUpdate(float value);
    void OnCameraPosYUpdate(float value);
    void OnCameraPosZUpdate(float value);
    void OnCameraRotXUpdate(float value);
    void OnCameraRotYUpdate(float value);
    void OnCameraRotZUpdate(float value);

    // Component 0..2 of the free rig's offset (record and camera) or of the asset's position offset.
    void SetPosition(int axis, float value);
    // Component 0..2 of the free rig's angles (record and camera) or of the asset's look offset.
    void SetRotation(int axis, float value);

private:
    static CameraManager::CameraTypes CameraType();
    // A slider's change: the player's, through the action; while loading values, straight in.
    void Change(bool rotation, int axis, float value);

    bool loading_ = false;  // SetCameraValues is moving the sliders
};
