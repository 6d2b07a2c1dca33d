#pragma once
// The scene's camera manager: which of the two rigs the scene uses, the camera state that follows the game
// state (announced through OnCameraStateChange on every set), and the way pointer input reaches the free
// rig's pan.
#include "engine/core/CloneMap.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Touch.h"
#include "engine/math/Math.h"
#include "engine/ui/DerivedBehaviour.h"
#include "game/camera/CameraState.h"
#include "game/flow/GameStates.h"
#include "game/flow/gamestates/GameStateDependency.h"

class CameraParentController;
class LevelSpecificPropertiesScriptable;

class CameraManager
    : public engine::DerivedBehaviour<CameraManager, VornGames::GameStatesFactory::GameStateDependency> {
public:
    enum class CameraTypes { FREE_CAMERA = 0, TARGET_CAMERA = 1 };

    // The manager of the running scene (the last one created); reads as none once it is destroyed.
    static inline engine::Ref<CameraManager> Instance;
    // Raised with the new value on every set of the camera state, also when it does not change.
    static inline engine::Event<::CameraState> OnCameraStateChange;

    engine::Ref<engine::SceneObject> FreeCamera;    // root of the free rig
    engine::Ref<engine::SceneObject> TargetCamera;  // root of the target rig
    CameraTypes CameraType = CameraTypes::FREE_CAMERA;

    void awake() override;
    // Subscribes to the game state, finds the free rig's controller and puts the saved camera values onto
    // the free rig's camera (CameraOffsets).
    void start() override;
    void onDestroy() override;
    void remapRefs(const engine::CloneMap& map) override;

    ::CameraState CameraState() const { return _cameraState; }
    void CameraState(::CameraState value);

    // One pointer phase of this frame (the pointer position is not used: the rig reads the pointer
    // itself). Only the free camera pans; a change in the number of touches re-anchors the drag.
    void CameraInput(engine::TouchPhase touchPhase, const engine::Vec3& mousePosition, bool zoomInput);
    // FREE_CAMERA shows the free rig; TARGET_CAMERA shows the target rig, but only in a scene that uses it.
    void ActivateDeactivateCamera(CameraTypes camType);

    void OnStateChangeMainMenuCallback() override { CameraState(::CameraState::MainMenu); }
    void OnStateChangePlayingCallback() override { CameraState(::CameraState::Running); }
    void OnStateChangeFinalMomentumCallback() override { CameraState(::CameraState::FinalMomentum); }
    void OnStateChangeLevelCompleteCallback() override { CameraState(::CameraState::Complete); }
    void OnStateChangeLevelFailCallback() override { CameraState(::CameraState::Fail); }

    CameraParentController* FreeCameraScript() const { return _freeCameraScript.get(); }

private:
    // A level placed with its zoom range: with the free camera, the scene's CameraFollow takes it.
    void LevelPlaced(const LevelSpecificPropertiesScriptable& properties);

    ::CameraState _cameraState = ::CameraState::MainMenu;
    int _previousTouchCount = 0;
    engine::Ref<CameraParentController> _freeCameraScript;
};
