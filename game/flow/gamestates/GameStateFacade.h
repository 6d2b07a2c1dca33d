#pragma once
// Requests and reads the game state through the running controller. Holds nothing itself, so any number
// of facades may exist and all see the same state.
#include "game/flow/gamestates/IGameStateFacade.h"

namespace VornGames::GameStatesFactory {

class GameStateFacade : public IGameStateFacade {
public:
    // The current state of the controller's asset; MAIN_MENU (with one log line) when there is no
    // controller or asset to read.
    GameStateFactory::GameStates GetCurrentGameState() override;
    // Makes the state object for `newState` and lets it hand the state to the controller; every listener
    // has run when this returns.
    void ChangeGameState(GameStateFactory::GameStates newState) override;
    // True when the current state is `checkedGameState`; false for every state when there is no
    // controller or asset.
    bool CheckGameState(GameStateFactory::GameStates checkedGameState) override;
};

}  // namespace VornGames::GameStatesFactory
