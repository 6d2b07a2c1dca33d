/*
 * Keeps the camera sliders and the stored camera values in step, in both directions.
 * SetCameraValues moves the sliders to the stored values, and the slider handlers come back
 * through Change into SetPosition or SetRotation. The shared flag loading_ tells Change whether a
 * value comes from such a load or from the player. Loading, resetting and setting each ask
 * CameraType first, so the rig is chosen anew on each call.
 */
#include "game/tools/CameraSettings.h"

#include "game/actions/ActionDispatcher.h"
#include "game/actions/CameraSettingAction.h"
#include "game/data/GlobalVariables.h"

namespace {

// Returns a reference so that a caller can assign straight into the record. 0 is X, 1 is Y and any
// other index falls to Z, so callers must keep axis within 0..2.
float& Axis(Vector3DataType& v, int axis) { return axis == 0 ? v.X : axis == 1 ? v.Y : v.Z; }

void Load(const engine::Ref<SliderBinder>& binder, float value) {
    if (SliderBinder* b = binder.get()) b->UpdateGivenValue(value);
}

}  // namespace

CameraManager::CameraTypes CameraSettings::CameraType() {
    const CameraManager* manager = CameraManager::Instance.get();
    return manager ? manager->CameraType : CameraManager::CameraTypes::FREE_CAMERA;
}

// Covers the seven Ref members; DefaultCameraState is a shared pointer and takes no part in the
// remap.
void CameraSettings::remapRefs(const engine::CloneMap& map) {
    map.remap(CameraPosX);
    map.remap(CameraPosY);
    map.remap(CameraPosZ);
    map.remap(CameraRotX);
    map.remap(CameraRotY);
    map.remap(CameraRotZ);
    map.remap(CameraFollow);
}

void CameraSettings::SetCameraValues() {
    // Must be set before the first slider moves, or Change would dispatch each loaded value as a
    // player action.
    loading_ = true;
    // Clears the flag in its destructor, so the early returns below end the loading state as well.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{loading_};
    if (CameraType() == CameraManager::CameraTypes::FREE_CAMERA) {
        const auto& data = GlobalVariables::GameData;
        if (!data) return;
        // Copies: each load runs the handlers, which write these same fields.
        const Vector3DataType offset = data->Settings.FreeCameraPositionOffset;
        const Vector3DataType angles = data->Settings.FreeCameraAngles;
        Load(CameraPosX, offset.X);
        Load(CameraPosY, offset.Y);
        Load(CameraPosZ, offset.Z);
        Load(CameraRotX, angles.X);
        Load(CameraRotY, angles.Y);
        return;
    }
    if (!DefaultCameraState) return;
    // Both offsets are copied before any slider moves, because each load writes back into this
    // same state.
    const engine::Vec3 position = DefaultCameraState->PosOffset();
    const engine::Vec3 look = DefaultCameraState->LookOffset();
    Load(CameraPosX, position.x);
    Load(CameraPosY, position.y);
    Load(CameraPosZ, position.z);
    Load(CameraRotX, look.x);
    Load(CameraRotY, look.y);
}

void CameraSettings::ResetCameraSettings() {
    const auto& data = GlobalVariables::GameData;
    if (CameraType() == CameraManager::CameraTypes::FREE_CAMERA) {
        if (!data) return;
        SettingsData& s = data->Settings;
        s.FreeCameraPositionOffset.X = s.FreeCameraPositionOffsetDefault.X;
        s.FreeCameraPositionOffset.Y = s.FreeCameraPositionOffsetDefault.Y;
        s.FreeCameraPositionOffset.Z = s.FreeCameraPositionOffsetDefault.Z;
        s.FreeCameraAngles.X = s.FreeCameraAnglesDefault.X;
        s.FreeCameraAngles.Y = s.FreeCameraAnglesDefault.Y;
        return;
    }
    // The target rig needs both objects: the state to write to and the record that holds the
    // defaults.
    if (!DefaultCameraState || !data) return;
    const SettingsData& s = data->Settings;
    DefaultCameraState->PosOffset(
        {s.TargetCameraPosOffsetDefault.X, s.TargetCameraPosOffsetDefault.Y, s.TargetCameraPosOffsetDefault.Z});
    DefaultCameraState->LookOffset(
        {s.TargetCameraLookOffsetDefault.X, s.TargetCameraLookOffsetDefault.Y, s.TargetCameraLookOffsetDefault.Z});
}

void CameraSettings::SetPosition(int axis, float value) {
    if (CameraType() == CameraManager::CameraTypes::FREE_CAMERA) {
        // Record and live camera are written independently, so if one is missing the other still
        // takes the value.
        if (const auto& data = GlobalVariables::GameData) Axis(data->Settings.FreeCameraPositionOffset, axis) = value;
        if (::CameraFollow* camera = CameraFollow.get()) camera->PositionOffset[axis] = value;
        return;
    }
    if (!DefaultCameraState) return;
    // The offset is read whole, changed in one component and handed back, so the other two
    // survive: (1, 2, 3) with axis 1 and value 5 becomes (1, 5, 3).
    engine::Vec3 offset = DefaultCameraState->PosOffset();
    offset[axis] = value;
    DefaultCameraState->PosOffset(offset);
}

void CameraSettings::SetRotation(int axis, float value) {
    if (CameraType() == CameraManager::CameraTypes::FREE_CAMERA) {
        if (const auto& data = GlobalVariables::GameData) Axis(data->Settings.FreeCameraAngles, axis) = value;
        if (::CameraFollow* camera = CameraFollow.get()) camera->Angles[axis] = value;
        return;
    }
    if (!DefaultCameraState) return;
    engine::Vec3 look = DefaultCameraState->LookOffset();
    look[axis] = value;
    DefaultCameraState->LookOffset(look);
}

void CameraSettings::Change(bool rotation, int axis, float value) {
    if (loading_) {
        if (rotation)
            SetRotation(axis, value);
        else
            SetPosition(axis, value);
        return;
    }
    ActionDispatcher::Current().Execute(CameraSettingAction::kName, CameraSettingAction::Words(rotation, axis, value));
}

void CameraSettings::OnCameraPosXUpdate(float value) { Change(false, 0, value); }
void CameraSettings::OnCameraPosYUpdate(float value) { Change(false, 1, value); }
void CameraSettings::OnCameraPosZUpdate(float value) { Change(false, 2, value); }
void CameraSettings::OnCameraRotXUpdate(float value) { Change(true, 0, value); }
void CameraSettings::OnCameraRotYUpdate(float value) { Change(true, 1, value); }
void CameraSettings::OnCameraRotZUpdate(float value) { Change(true, 2, value); }
