/*
 * Gives one way to read and edit camera offsets for either rig. For the free rig the game record
 * holds the values and each edit is copied to the live camera; for the target rig the camera-state
 * asset itself is the store, and the record supplies only the reset defaults. The object holds
 * plain pointers that nothing here clears, so get a new one from Of instead of keeping it.
 */
#include "game/camera/CameraOffsets.h"

#include <cstddef>

#include "engine/core/SceneObject.h"
#include "game/camera/BaseCameraState.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraState.h"
#include "game/camera/SmoothCamera.h"
#include "game/data/GameData.h"

namespace {

// Every axis other than 0 and 1 selects Z here, but the setters also index a vector with the same
// number, so callers must keep to 0..2.
float& Axis(Vector3DataType& v, int axis) { return axis == 0 ? v.X : axis == 1 ? v.Y : v.Z; }
engine::Vec3 ToVec3(const Vector3DataType& v) { return {v.X, v.Y, v.Z}; }

}  // namespace

CameraOffsets CameraOffsets::Of(const CameraManager* manager) {
    if (!manager) return {CameraManager::CameraTypes::FREE_CAMERA, nullptr, nullptr};
    CameraFollow* follow = nullptr;
    BaseCameraState* target = nullptr;
    if (engine::SceneObject* free = manager->FreeCamera.get()) follow = free->getComponentInChildren<CameraFollow>(true);
    if (engine::SceneObject* rig = manager->TargetCamera.get())
        if (SmoothCamera* smooth = rig->getComponentInChildren<SmoothCamera>(true)) {
            const auto running = static_cast<std::size_t>(CameraState::Running);
            // The list is indexed by the camera state's number. A list too short to hold the
            // running state leaves the target null, and edits of the target rig then do nothing.
            if (running < smooth->cameraStates.size()) target = smooth->cameraStates[running].cameraState.get();
        }
    return {manager->CameraType, follow, target};
}

engine::Vec3 CameraOffsets::Position(const GameData* record) const {
    if (type_ == CameraManager::CameraTypes::FREE_CAMERA)
        return record ? ToVec3(record->Settings.FreeCameraPositionOffset) : engine::Vec3{0, 0, 0};
    return target_ ? target_->PosOffset() : engine::Vec3{0, 0, 0};
}

engine::Vec3 CameraOffsets::Rotation(const GameData* record) const {
    if (type_ == CameraManager::CameraTypes::FREE_CAMERA)
        return record ? ToVec3(record->Settings.FreeCameraAngles) : engine::Vec3{0, 0, 0};
    return target_ ? target_->LookOffset() : engine::Vec3{0, 0, 0};
}

void CameraOffsets::SetPosition(GameData* record, int axis, float value) {
    if (type_ == CameraManager::CameraTypes::FREE_CAMERA) {
        // Record and camera are written independently: without a record the edit still shows on
        // the camera, and without a camera it is still kept in the record.
        if (record) Axis(record->Settings.FreeCameraPositionOffset, axis) = value;
        if (follow_) follow_->PositionOffset[axis] = value;
        return;
    }
    if (!target_) return;
    // The asset hands out its offset as read-only, so one component is changed in a copy and the
    // whole vector is put back.
    engine::Vec3 offset = target_->PosOffset();
    offset[axis] = value;
    target_->PosOffset(offset);
}

void CameraOffsets::SetRotation(GameData* record, int axis, float value) {
    if (type_ == CameraManager::CameraTypes::FREE_CAMERA) {
        if (record) Axis(record->Settings.FreeCameraAngles, axis) = value;
        if (follow_) follow_->Angles[axis] = value;
        return;
    }
    if (!target_) return;
    engine::Vec3 look = target_->LookOffset();
    look[axis] = value;
    target_->LookOffset(look);
}

void CameraOffsets::Reset(GameData* record) {
    // The defaults of both rigs come from the record, so without one even the target rig is left
    // as it is.
    if (!record) return;
    SettingsData& s = record->Settings;
    if (type_ == CameraManager::CameraTypes::FREE_CAMERA) {
        s.FreeCameraPositionOffset.X = s.FreeCameraPositionOffsetDefault.X;
        s.FreeCameraPositionOffset.Y = s.FreeCameraPositionOffsetDefault.Y;
        s.FreeCameraPositionOffset.Z = s.FreeCameraPositionOffsetDefault.Z;
        s.FreeCameraAngles.X = s.FreeCameraAnglesDefault.X;
        s.FreeCameraAngles.Y = s.FreeCameraAnglesDefault.Y;
        // The lines above change only the record; this call brings the live camera into line with
        // it.
        ApplySaved(record);
        return;
    }
    if (!target_) return;
    target_->PosOffset(ToVec3(s.TargetCameraPosOffsetDefault));
    target_->LookOffset(ToVec3(s.TargetCameraLookOffsetDefault));
}

void CameraOffsets::ApplySaved(const GameData* record) {
    if (type_ != CameraManager::CameraTypes::FREE_CAMERA || !record || !follow_) return;
    const SettingsData& s = record->Settings;
    follow_->PositionOffset = ToVec3(s.FreeCameraPositionOffset);
    // The angles are set one by one to leave the camera's z angle alone; assigning the whole
    // vector would overwrite it.
    follow_->Angles.x = s.FreeCameraAngles.X;
    follow_->Angles.y = s.FreeCameraAngles.Y;
}
