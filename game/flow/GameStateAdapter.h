#pragma once
// Reaches the state-machine package for game code: forwards each operation to a facade of its own.
// Holds no state, so every adapter sees the same controller.
#include "game/flow/IGameStateFacade.h"
#include "game/flow/gamestates/GameStateFacade.h"

class GameStateAdapter : public IGameStateFacade {
public:
    GameStates GetCurrentGameState() override { return Facade.GetCurrentGameState(); }
    void ChangeGameState(GameStates newState) override { Facade.ChangeGameState(newState); }
    bool CheckGameState(GameStates checkedGameState) override { return Facade.CheckGameState(checkedGameState); }

private:
    VornGames::GameStatesFactory::GameStateFacade Facade;
};
