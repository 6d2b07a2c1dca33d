/*
 * Keeps the last two game states, and lets a hand-picked state be requested through the factory.
 */
#include "game/flow/gamestates/GameStateDataScriptable.h"

#include "game/flow/gamestates/GameState.h"

namespace VornGames::GameStatesFactory {

void GameStateDataScriptable::ChangeState(GameStateFactory::GameStates state) {
    // Saved before the overwrite; requesting the current state again leaves both fields equal.
    PrevGameState = CurrentGameState;
    CurrentGameState = state;
}

void GameStateDataScriptable::TestState() {
    if (auto state = GameStateFactory::GetGameState(TestGameState)) state->ChangeGameState();
}

}  // namespace VornGames::GameStatesFactory
