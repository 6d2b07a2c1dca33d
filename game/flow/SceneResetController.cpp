/*
 * Subscribes to the level manager's reset event in start and turns each raise into a scene load.
 * Both overrides call the base class first, so its own state listening is set up and taken down as
 * well.
 */
#include "game/flow/SceneResetController.h"

#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "game/flow/LevelManager.h"

namespace {
constexpr int kRestaurantScene = 1;
}

void SceneResetController::start() {
    GameStateDependency::start();
    LevelManager* levels = LevelManager::Instance.get();
    if (!levels) {
        engine::Log::once(engine::LogLevel::Warning,
                          "SceneResetController: no LevelManager on the first frame; scene resets are not heard");
        return;
    }
    _resetSource = levels;
    _resetSubscription = levels->OnResetScene.add([this] { OnSceneReset(); }, this);
}

void SceneResetController::onDestroy() {
    GameStateDependency::onDestroy();
    // Unsubscribes from the manager it subscribed to, as Instance may name a different one by now.
    if (LevelManager* levels = _resetSource.get()) levels->OnResetScene.remove(_resetSubscription);
    _resetSource.reset();
}

void SceneResetController::OnSceneReset() {
    engine::Log::info("LOADSCENE ");
    engine::World::current().loadScene(kRestaurantScene);
}
