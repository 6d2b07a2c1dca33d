/*
 * Pans the free rig against the finger's movement and keeps it within the limits. A drag has to
 * start with Began, which sets the anchor, the over-UI flag and the pan speed that later phases
 * rely on. Each applied move shifts the rig along the camera's directions, clamps it, then moves
 * the anchor to the pointer.
 */
#include "game/camera/CameraParentController.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/core/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/camera/CameraFollow.h"
#include "game/data/GlobalVariables.h"

void CameraParentController::start() {
    GameStateDependency::start();
    _cameraFollow = sceneObject().getComponentInChildren<CameraFollow>();
}

void CameraParentController::remapRefs(const engine::CloneMap& map) {
    map.remap(XUpperLimit);
    map.remap(XLowerLimit);
    map.remap(ZupperLimit);
    map.remap(ZlowerLimit);
    map.remap(_cameraFollow);
}

void CameraParentController::OnStateChangeCallback(GameStates state) {
    IsSettingsPanelEnable = state == GameStates::SETTINGS;
}

const engine::Transform& CameraParentController::ViewTransform() const {
    // The rig itself moves, but the directions come from the camera, which has its own angles; a
    // drag then follows what the player sees.
    if (const CameraFollow* follow = _cameraFollow.get()) return follow->transform();
    return transform();
}

float CameraParentController::ScreenWidth() const {
    if (const CameraFollow* follow = _cameraFollow.get())
        if (const auto* camera = follow->sceneObject().getComponent<engine::Camera>())
            return camera->screenSize().x;
    return engine::Screen::size(sceneObject().scene().world()).x;
}

void CameraParentController::MoveWithTouch(engine::TouchPhase touchPhase) {
    MoveWithTouch(touchPhase, engine::Input::MousePosition());
}

void CameraParentController::MoveWithTouch(engine::TouchPhase touchPhase, engine::Vec2 pointer) {
    if (IsSettingsPanelEnable) return;
    switch (touchPhase) {
        case engine::TouchPhase::Began:
            // The flag is decided once per press, so a drag that starts on a panel stays blocked
            // after leaving it. Without a UI system it keeps its earlier value, false at first.
            if (const auto* ui = sceneObject().scene().world().findSubsystem<engine::UiSystem>())
                _touchBeganOverUi = ui->isPointerOverUi(pointer);
            _currentTouchPosition = pointer;
            _prevTouchPosition = pointer;
            SetCameraMoveFactor();
            return;
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Stationary: {
            if (_touchBeganOverUi) return;
            _currentTouchPosition = pointer;
            const engine::Vec2 delta = _currentTouchPosition - _prevTouchPosition;
            // The anchor is left where it was, so movements too small to apply add up until they
            // count.
            if (glm::dot(delta, delta) < 1e-10f) return;
            _positionDifferenceTouch = delta;
            // Both axes are divided by the width, so a drag covers the same ground either way.
            const float width = ScreenWidth();
            // With a move factor of 10 on a screen 1000 wide, a drag of 100 to the right gives 1,
            // and the rig moves one unit to the view's left.
            _positionDifferenceTransform = {delta.x * _moveFactor / width, 0.0f, delta.y * _moveFactor / width};
            engine::Transform& rig = transform();
            const engine::Transform& view = ViewTransform();
            rig.setPosition(rig.position() - _positionDifferenceTransform.x * view.right());
            const engine::Vec3 forward = view.forward();
            // Not normalised: a pitched camera pans forward and back by the cosine of its pitch.
            _cameraForwardDirection = {forward.x, 0.0f, forward.z};
            // The position is read again because it already contains the sideways step.
            rig.setPosition(rig.position() - _positionDifferenceTransform.z * _cameraForwardDirection);
            // Limits are read on each move, so a limit object that has been moved takes effect at
            // the next drag step.
            if (const engine::Transform* t = XLowerLimit.get()) _xMin = t->position().x;
            if (const engine::Transform* t = XUpperLimit.get()) _xMax = t->position().x;
            if (const engine::Transform* t = ZlowerLimit.get()) _yMin = t->position().z;
            if (const engine::Transform* t = ZupperLimit.get()) _yMax = t->position().z;
            if (!XLowerLimit || !XUpperLimit || !ZlowerLimit || !ZupperLimit)
                engine::Log::once(engine::LogLevel::Warning,
                                  "CameraParentController on \"" + sceneObject().name() +
                                      "\": a limit object is missing; its last bound stays in use");
            CheckMoveBoundry();
            // The anchor advances even when the limits held the rig back. Dragging on past an edge
            // builds up no hidden distance, and reversing moves the rig at once.
            _prevTouchPosition = _currentTouchPosition;
            return;
        }
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            return;
    }
}

void CameraParentController::SetCameraMoveFactor() {
    // Without a record the settings' own defaults apply.
    static const SettingsData defaults;
    const SettingsData& settings = GlobalVariables::GameData ? GlobalVariables::GameData->Settings : defaults;
    const float zoom = _cameraFollow ? _cameraFollow->ZoomOutOffsetCurrent() : 0.0f;
    // With CameraMoveMin 2 and CameraMoveMax 6, a zoom distance of 10 gives a factor of 4; from 20
    // upward it stays at 6. Without a follow camera the zoom counts as 0, which gives the minimum.
    const float t = std::clamp(zoom / 20.0f, 0.0f, 1.0f);
    _moveFactor = settings.CameraMoveMin + (settings.CameraMoveMax - settings.CameraMoveMin) * t;
}

void CameraParentController::CheckMoveBoundry() {
    engine::Transform& rig = transform();
    engine::Vec3 p = rig.position();
    // The upper bound is tested last and wins if the limits are crossed. Height is not limited.
    if (p.x < _xMin) p.x = _xMin;
    if (p.x > _xMax) p.x = _xMax;
    if (p.z < _yMin) p.z = _yMin;
    if (p.z > _yMax) p.z = _yMax;
    rig.setPosition(p);
}
