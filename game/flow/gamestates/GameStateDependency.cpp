/*
 * Ties a listener's callbacks to the running controller's events. start() keeps the controller and
 * one id per event, and onDestroy() needs both to take the entries out again. A listener whose
 * start() finds no controller stays unsubscribed, since nothing here tries a second time.
 */
#include "game/flow/gamestates/GameStateDependency.h"

#include "engine/io/Log.h"
#include "game/flow/gamestates/GameStateController.h"

namespace VornGames::GameStatesFactory {

void GameStateDependency::start() {
    GameStateController* controller = GameStateController::Instance.get();
    if (!controller) {
        engine::Log::once(engine::LogLevel::Warning,
                          "GameStateDependency: no GameStateController on the first frame; listener "
                          "not subscribed");
        return;
    }
    // Each entry calls the most-derived override.
    subscribedTo_ = controller;
    // An id's position in this list is its only link to its event: onDestroy() removes by index,
    // so entry 0 must stay the general event and entry 7 the settings one. A further event needs
    // an entry here, a larger array and a matching remove.
    subscriptions_ = {
        controller->OnGameStateChange.add([this](GameStateFactory::GameStates s) { OnStateChangeCallback(s); }, this),
        controller->OnGameStateChangeMainMenu.add([this] { OnStateChangeMainMenuCallback(); }, this),
        controller->OnGameStateChangePlaying.add([this] { OnStateChangePlayingCallback(); }, this),
        controller->OnGameStateChangeLevelComplete.add([this] { OnStateChangeLevelCompleteCallback(); }, this),
        controller->OnGameStateChangeLevelFail.add([this] { OnStateChangeLevelFailCallback(); }, this),
        controller->OnGameStateChangeFinalMomentum.add([this] { OnStateChangeFinalMomentumCallback(); }, this),
        controller->OnGameStateChangePause.add([this] { OnStateChangePauseCallback(); }, this),
        controller->OnGameStateChangeSettings.add([this] { OnStateChangeSettingsCallback(); }, this),
    };
}

void GameStateDependency::onDestroy() {
    // With the controller already gone (scene unload) there is nothing left to unsubscribe from.
    GameStateController* controller = subscribedTo_.get();
    subscribedTo_.reset();
    // Also taken by a listener that never subscribed, whose ids are still the defaults, and by a
    // repeated call, since the reference was cleared just above.
    if (!controller) return;
    controller->OnGameStateChange.remove(subscriptions_[0]);
    controller->OnGameStateChangeMainMenu.remove(subscriptions_[1]);
    controller->OnGameStateChangePlaying.remove(subscriptions_[2]);
    controller->OnGameStateChangeLevelComplete.remove(subscriptions_[3]);
    controller->OnGameStateChangeLevelFail.remove(subscriptions_[4]);
    controller->OnGameStateChangeFinalMomentum.remove(subscriptions_[5]);
    controller->OnGameStateChangePause.remove(subscriptions_[6]);
    controller->OnGameStateChangeSettings.remove(subscriptions_[7]);
}

}  // namespace VornGames::GameStatesFactory
