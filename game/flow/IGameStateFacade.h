#pragma once
// The game's own copy of the state-machine facade interface; game code depends on this one, and
// GameStateAdapter connects it to the package.
#include "game/flow/GameStates.h"

class IGameStateFacade {
public:
    virtual ~IGameStateFacade() = default;

    virtual GameStates GetCurrentGameState() = 0;
    virtual void ChangeGameState(GameStates newState) = 0;
    virtual bool CheckGameState(GameStates checkedGameState) = 0;
};
