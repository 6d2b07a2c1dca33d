#include "game/flow/gamestates/GameStateController.h"

#include "engine/io/Log.h"

namespace VornGames::GameStatesFactory {

void GameStateController::awake() { Instance = this; }

void GameStateController::onDestroy() {
    // During a scene unload the object outlives this hook for a moment; requests made by components
    // destroyed after it must not reach a controller that is going away.
    if (Instance.get() == this) Instance.reset();
}

void GameStateController::InvokeOnGameStateChange(GameStateFactory::GameStates state) {
    using S = GameStateFactory::GameStates;
    if (GameStateData) {
        GameStateData->PrevGameState = GameStateData->CurrentGameState;
        GameStateData->CurrentGameState = state;
    } else {
        engine::Log::once(engine::LogLevel::Error,
                          "GameStateController: no state asset; state changes are not recorded");
    }

    OnGameStateChange.raise(state);

    switch (state) {
        case S::MAIN_MENU: OnGameStateChangeMainMenu.raise(); break;
        case S::PLAYING: OnGameStateChangePlaying.raise(); break;
        case S::LEVEL_COMPLETE: OnGameStateChangeLevelComplete.raise(); break;
        case S::LEVEL_FAIL: OnGameStateChangeLevelFail.raise(); break;
        case S::FINAL_MOMENTUM: OnGameStateChangeFinalMomentum.raise(); break;
        case S::PAUSE: OnGameStateChangePause.raise(); break;
        case S::SETTINGS: OnGameStateChangeSettings.raise(); break;
    }
}

}  // namespace VornGames::GameStatesFactory
