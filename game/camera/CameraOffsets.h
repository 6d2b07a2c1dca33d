#pragma once
// The camera values the tuning panel's camera page edits, on the rig the scene uses. With the free rig:
// the record's FreeCameraPositionOffset and FreeCameraAngles and the live CameraFollow that shows them.
// With the target rig: the running camera-state asset's position and look offset, which keep the edits
// for as long as the asset stays loaded. The camera manager applies the saved values on its first frame,
// the `camera-setting` action changes them, and the page shows them.
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/camera/CameraManager.h"

class BaseCameraState;
class CameraFollow;
class GameData;

class CameraOffsets {
public:
    CameraOffsets(CameraManager::CameraTypes type, CameraFollow* follow, BaseCameraState* target)
        : type_(type), follow_(follow), target_(target) {}
    // The rigs of a camera manager: its free rig's CameraFollow and its target rig's running state (the
    // free rig, with neither, when there is no manager).
    static CameraOffsets Of(const CameraManager* manager);

    CameraManager::CameraTypes Type() const { return type_; }
    // The offset (free rig) or position offset (target rig), and the angles (free rig, degrees) or look
    // offset (target rig), as they stand.
    engine::Vec3 Position(const GameData* record) const;
    engine::Vec3 Rotation(const GameData* record) const;
    // One component (0..2) of either.
    void SetPosition(GameData* record, int axis, float value);
    void SetRotation(GameData* record, int axis, float value);
    // Free rig: the record's offset and x, y angles back to their defaults (the z angle kept), and the
    // camera shows them. Target rig: the asset's offsets back to the record's defaults.
    void Reset(GameData* record);
    // Free rig: the camera shows the record's offset and x, y angles (the z angle is not saved).
    void ApplySaved(const GameData* record);

private:
    CameraManager::CameraTypes type_;
    CameraFollow* follow_;
    BaseCameraState* target_;
};
