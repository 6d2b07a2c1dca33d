/*
 * Connects level placement, game state and pointer input to the scene's camera rigs. Zoom limits
 * arrive through a static event, saved offsets are applied in start, and pointer phases pass
 * through CameraInput to the free rig's controller, which start must have found first.
 */
#include "game/camera/CameraManager.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/camera/CameraParentController.h"
#include "game/camera/CameraOffsets.h"
#include "game/camera/CameraFollow.h"
#include "game/data/GlobalVariables.h"
#include "game/flow/LevelSpecificProperties.h"

void CameraManager::awake() {
    Instance = this;
    LevelSpecificProperties::OnLevelPlaced.add(
        [this](const LevelSpecificPropertiesScriptable& properties) { LevelPlaced(properties); }, this);
}

void CameraManager::LevelPlaced(const LevelSpecificPropertiesScriptable& properties) {
    // An older manager stays subscribed until it is destroyed, so only the current Instance may
    // act on the event.
    if (Instance.get() != this || CameraType != CameraTypes::FREE_CAMERA) return;
    CameraFollow* follow = sceneObject().scene().world().findObjectOfType<CameraFollow>();
    if (!follow) return;
    // The smallest value last: setting it also zooms fully out within the new range.
    follow->SetCameraZoomMaxValue(properties.CameraZoomMaxValue);
    follow->SetCameraZoomMinValue(properties.CameraZoomMinValue);
}

void CameraManager::start() {
    GameStateDependency::start();
    _freeCameraScript = sceneObject().scene().world().findObjectOfType<CameraParentController>();
    CameraOffsets::Of(this).ApplySaved(GlobalVariables::GameData.get());
}

void CameraManager::onDestroy() {
    LevelSpecificProperties::OnLevelPlaced.removeOwner(this);
    GameStateDependency::onDestroy();
    // A newer manager may already have taken Instance; clearing it unconditionally would drop that
    // one.
    if (Instance.get() == this) Instance.reset();
}

void CameraManager::remapRefs(const engine::CloneMap& map) {
    map.remap(FreeCamera);
    map.remap(TargetCamera);
}

void CameraManager::CameraState(::CameraState value) {
    _cameraState = value;
    if (!OnCameraStateChange.empty()) OnCameraStateChange.raise(value);
}

void CameraManager::CameraInput(engine::TouchPhase touchPhase, const engine::Vec3& mousePosition, bool zoomInput) {
    CameraParentController* rig = _freeCameraScript.get();
    if (CameraType != CameraTypes::FREE_CAMERA || !rig) return;
    const int touchCount = engine::Input::TouchCount();
    // When the finger count changes, the phase is replaced by Began. Going from two fingers to one
    // thus moves the drag anchor to the remaining finger, and the rig does not jump by the
    // distance between them.
    if (touchCount <= 1 && !zoomInput)
        rig->MoveWithTouch(touchCount == _previousTouchCount ? touchPhase : engine::TouchPhase::Began,
                           {mousePosition.x, mousePosition.y});
    // Stored even when no pan was passed on, so that the end of a two-finger gesture is noticed as
    // a change.
    _previousTouchCount = touchCount;
}

void CameraManager::ActivateDeactivateCamera(CameraTypes camType) {
    if (camType == CameraTypes::FREE_CAMERA) {
        // The other rig goes off first, so the switch does not have both active at once.
        if (engine::SceneObject* target = TargetCamera.get()) target->setActive(false);
        if (engine::SceneObject* free = FreeCamera.get()) free->setActive(true);
    } else if (camType == CameraTypes::TARGET_CAMERA && CameraType == CameraTypes::TARGET_CAMERA) {
        if (engine::SceneObject* free = FreeCamera.get()) free->setActive(false);
        if (engine::SceneObject* target = TargetCamera.get()) target->setActive(true);
    }
}
