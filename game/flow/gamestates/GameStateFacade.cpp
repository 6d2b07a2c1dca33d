/*
 * Turns a state value into a recorded and announced change, and reads the record back. A request
 * goes through a fresh state object to the controller, which writes the asset before raising its
 * events, so a listener that asks for the state in its callback already gets the new one.
 */
#include "game/flow/gamestates/GameStateFacade.h"

#include "engine/io/Log.h"
#include "game/flow/gamestates/GameState.h"
#include "game/flow/gamestates/GameStateController.h"

namespace VornGames::GameStatesFactory {

GameStateFactory::GameStates GameStateFacade::GetCurrentGameState() {
    const GameStateController* controller = GameStateController::Instance.get();
    if (controller && controller->GameStateData) return controller->GameStateData->CurrentGameState;
    engine::Log::once(engine::LogLevel::Warning,
                      "GameStateFacade: no GameStateController with a state asset; reading MAIN_MENU");
    return GameStateFactory::GameStates::MAIN_MENU;
}

void GameStateFacade::ChangeGameState(GameStateFactory::GameStates newState) {
    if (std::unique_ptr<GameState> state = GameStateFactory::GetGameState(newState)) {
        state->ChangeGameState();
        return;
    }
    engine::Log::warning("GameStateFacade: no state class for " + ToString(newState) + "; request dropped");
}

// With no record to read, this is false even for MAIN_MENU, although GetCurrentGameState() returns
// MAIN_MENU in that case.
bool GameStateFacade::CheckGameState(GameStateFactory::GameStates checkedGameState) {
    const GameStateController* controller = GameStateController::Instance.get();
    if (!controller || !controller->GameStateData) return false;  // no state is recorded anywhere
    return controller->GameStateData->CurrentGameState == checkedGameState;
}

}  // namespace VornGames::GameStatesFactory
