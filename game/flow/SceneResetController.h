#pragma once
// A state listener that also answers the level manager's scene-reset event by reloading the restaurant
// scene. Subscribed from its first frame until it is destroyed.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/DerivedBehaviour.h"
#include "game/flow/gamestates/GameStateDependency.h"

class LevelManager;

class SceneResetController
    : public engine::DerivedBehaviour<SceneResetController, VornGames::GameStatesFactory::GameStateDependency> {
public:
    SceneResetController() = default;
    // A copy subscribes on its own first frame.
    SceneResetController(const SceneResetController& other) : Behaviour(other) {}

    void start() override;
    void onDestroy() override;

    // Logs "LOADSCENE " and reloads the restaurant scene (scene 1) at the end of the frame.
    virtual void OnSceneReset();

private:
    engine::Ref<LevelManager> _resetSource;
    engine::ListenerId _resetSubscription = 0;
};
