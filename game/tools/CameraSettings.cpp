/*
 * Keeps the camera sliders and the stored offsets in step, in two directions. Outward, update
 * compares the current offsets with the pair last shown and refreshes the sliders silently when
 * they differ. Inward, a slider callback writes nothing itself: it dispatches an action, and the
 * next update picks up whatever that changed. The rig is chosen anew on each read, so a switch of
 * camera type shows up as a change of values.
 */
#include "game/tools/CameraSettings.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/data/ActionDispatcher.h"
#include "game/data/ActionWords.h"
#include "game/data/GlobalVariables.h"

namespace {

// The value onto the slider and its text, without running the slider's handlers.
void Show(const engine::Ref<SliderBinder>& binder, float value) {
    SliderBinder* b = binder.get();
    if (!b) return;
    // Set silently, because a notifying set could send each shown value back as a player action;
    // the binder is then told the value directly.
    if (engine::Slider* s = b->FindSlider()) s->setValueWithoutNotify(value);
    b->ValueChange(value);
}

}  // namespace

CameraOffsets CameraSettings::Offsets() const {
    const CameraManager* manager = CameraManager::Instance.get();
    // With no camera manager the free rig is assumed.
    const auto type = manager ? manager->CameraType : CameraManager::CameraTypes::FREE_CAMERA;
    return {type, CameraFollow.get(), DefaultCameraState.get()};
}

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
    const CameraOffsets offsets = Offsets();
    const GameData* record = GlobalVariables::GameData.get();
    // Each rig needs its own source: the free one the record, any other the state asset. Returning
    // here leaves the shown pair unset on a page that has shown nothing yet, so its update tries
    // again every frame.
    if (offsets.Type() == CameraManager::CameraTypes::FREE_CAMERA ? !record : !DefaultCameraState) return;
    const engine::Vec3 position = offsets.Position(record);
    const engine::Vec3 rotation = offsets.Rotation(record);
    Show(CameraPosX, position.x);
    Show(CameraPosY, position.y);
    Show(CameraPosZ, position.z);
    Show(CameraRotX, rotation.x);
    Show(CameraRotY, rotation.y);
    shownPosition_ = position;
    shownRotation_ = rotation;
}

void CameraSettings::update() {
    const CameraOffsets offsets = Offsets();
    const GameData* record = GlobalVariables::GameData.get();
    const engine::Vec3 position = offsets.Position(record);
    const engine::Vec3 rotation = offsets.Rotation(record);
    // The z angle is not shown, so a change of it alone leaves the page as it is.
    const bool same = shownPosition_ && shownRotation_ && *shownPosition_ == position &&
                      shownRotation_->x == rotation.x && shownRotation_->y == rotation.y;
    if (!same) SetCameraValues();
}

void CameraSettings::ResetCameraSettings() {
    Offsets().Reset(GlobalVariables::GameData.get());
    SetCameraValues();
}

// The axis runs 0, 1, 2 for x, y, z: the y angle slider moved to 30 sends (true, 1, 30).
void CameraSettings::Change(bool rotation, int axis, float value) {
    ActionDispatcher::Of(sceneObject().scene().world())
        .Execute(ActionWords::kCameraSetting, ActionWords::CameraSetting(rotation, axis, value));
}

void CameraSettings::OnCameraPosXUpdate(float value) { Change(false, 0, value); }
void CameraSettings::OnCameraPosYUpdate(float value) { Change(false, 1, value); }
void CameraSettings::OnCameraPosZUpdate(float value) { Change(false, 2, value); }
void CameraSettings::OnCameraRotXUpdate(float value) { Change(true, 0, value); }
void CameraSettings::OnCameraRotYUpdate(float value) { Change(true, 1, value); }
void CameraSettings::OnCameraRotZUpdate(float value) { Change(true, 2, value); }
