#pragma once
// On the parent object of the free rig: turns a one-finger drag into a horizontal move of the rig, with a
// speed that grows with the zoom distance, and keeps the rig inside the rectangle marked by four limit
// objects. No pan happens while the settings panel is open, nor for a touch that began over the UI (a
// drag on a panel, a slider or a button scrolls or presses it and leaves the restaurant where it is).
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/Touch.h"
#include "engine/math/Math.h"
#include "engine/ui/DerivedBehaviour.h"
#include "game/flow/GameStates.h"
#include "game/flow/gamestates/GameStateDependency.h"

class CameraFollow;

class CameraParentController
    : public engine::DerivedBehaviour<CameraParentController, VornGames::GameStatesFactory::GameStateDependency> {
public:
    // Copied into a fresh game record; the pan itself does not read it.
    float CameraMoveFactor = 0;
    bool IsSettingsPanelEnable = false;
    // World x of the upper and lower limit give the largest and smallest x of the rig; world z of the
    // other two its largest and smallest z.
    engine::Ref<engine::Transform> XUpperLimit;
    engine::Ref<engine::Transform> XLowerLimit;
    engine::Ref<engine::Transform> ZupperLimit;
    engine::Ref<engine::Transform> ZlowerLimit;

    // Subscribes to the game state, then finds the camera below this object.
    void start() override;
    void remapRefs(const engine::CloneMap& map) override;

    // Began anchors the drag at the pointer; moved and stationary move the rig against the pointer's
    // movement since the last applied move; ended and cancelled do nothing.
    void MoveWithTouch(engine::TouchPhase touchPhase);
    // The same at a given screen point (a pan that comes as a player action carries its own point).
    void MoveWithTouch(engine::TouchPhase touchPhase, engine::Vec2 pointer);
    // Pan speed from the zoom distance, fixed at each press.
    void SetCameraMoveFactor();
    void CheckMoveBoundry();
    void OnStateChangeCallback(GameStates state) override;

    float MoveFactor() const { return _moveFactor; }
    CameraFollow* CameraFollowScript() const { return _cameraFollow.get(); }
    engine::Vec2 PositionDifferenceTouch() const { return _positionDifferenceTouch; }
    engine::Vec3 PositionDifferenceTransform() const { return _positionDifferenceTransform; }

private:
    // The camera whose right and forward give the pan directions: the follow camera, else this object.
    const engine::Transform& ViewTransform() const;
    float ScreenWidth() const;

    engine::Ref<CameraFollow> _cameraFollow;
    bool _touchBeganOverUi = false;
    engine::Vec2 _currentTouchPosition{0, 0};
    engine::Vec2 _prevTouchPosition{0, 0};
    engine::Vec2 _positionDifferenceTouch{0, 0};
    engine::Vec3 _positionDifferenceTransform{0, 0, 0};
    float _moveFactor = 0.5f;
    float _xMin = 0;
    float _xMax = 0;
    float _yMin = 0;  // world z, despite the name
    float _yMax = 0;
    engine::Vec3 _cameraForwardDirection{0, 0, 0};
};
