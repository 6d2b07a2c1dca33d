#pragma once
// The camera page of the tuning panel: six sliders for the position offset and the angles of the rig the
// scene uses (CameraOffsets: with the free rig the record's FreeCameraPositionOffset / FreeCameraAngles
// and the live CameraFollow, with the target rig the running camera-state asset). The page shows the
// values as they stand, when it is enabled and whenever they change while it is open; a slider the
// player moves dispatches the player action `camera-setting`, which changes them.
#include <memory>
#include <optional>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/camera/BaseCameraState.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraOffsets.h"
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
    // Shows the values again when something else changed them while the page is open.
    void update() override;
    void remapRefs(const engine::CloneMap& map) override;

    // Shows the current values on five sliders (the z angle slider is left as it is); no handler runs.
    void SetCameraValues();
    // Free rig: the record's offset and x, y angles back to their defaults (z angle kept), and the camera
    // shows them. Target rig: the asset's offsets back to the record's defaults.
    void ResetCameraSettings();

    // A slider moved by the player: the player action `camera-setting` with that component.
    void OnCameraPosXUpdate(float value);
    void OnCameraPosYUpdate(float value);
    void OnCameraPosZUpdate(float value);
    void OnCameraRotXUpdate(float value);
    void OnCameraRotYUpdate(float value);
    void OnCameraRotZUpdate(float value);

private:
    CameraOffsets Offsets() const;
    void Change(bool rotation, int axis, float value);

    std::optional<engine::Vec3> shownPosition_;
    std::optional<engine::Vec3> shownRotation_;
};
