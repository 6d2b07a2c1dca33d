#pragma once
// The player hook of the touch input: receives every forwarded pointer phase (and does nothing with it),
// logs its state changes and, as a scene-reset listener, reloads the scene on a reset.
#include "engine/input/Touch.h"
#include "engine/math/Math.h"
#include "engine/ui/DerivedBehaviour.h"
#include "game/flow/SceneResetController.h"

class PlayerController : public engine::DerivedBehaviour<PlayerController, SceneResetController> {
public:
    // Called by InputManager with the touch's press position, its position at the last frame and now.
    void InputInterpreter(const engine::Vec3& inputInitialPosition, const engine::Vec3& inputPreviousPosition,
                          const engine::Vec3& inputCurrentposition, engine::TouchPhase touchPhase);

    void OnSceneReset() override;

    void OnStateChangeMainMenuCallback() override;
    void OnStateChangePlayingCallback() override;
    void OnStateChangeLevelCompleteCallback() override;
    void OnStateChangeLevelFailCallback() override;
};
