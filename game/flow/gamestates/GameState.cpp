/*
 * Carries a state object's request to the running controller, which is looked up anew each time
 * and has recorded the state and run its listeners when the call returns.
 */
#include "game/flow/gamestates/GameState.h"

#include "engine/io/Log.h"
#include "game/flow/gamestates/GameStateController.h"

namespace VornGames::GameStatesFactory {

void GameState::HandToController(GameStateFactory::GameStates state) {
    if (GameStateController* controller = GameStateController::Instance.get()) {
        controller->InvokeOnGameStateChange(state);
        return;
    }
    engine::Log::warning("GameState: no GameStateController is running; request for " + ToString(state) +
                         " dropped");
}

}  // namespace VornGames::GameStatesFactory
