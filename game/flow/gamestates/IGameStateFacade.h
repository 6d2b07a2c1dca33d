#pragma once
// The three operations through which the rest of the game asks for and reads the game state.
#include "game/flow/gamestates/GameStateFactory.h"

namespace VornGames::GameStatesFactory {

class IGameStateFacade {
public:
    virtual ~IGameStateFacade() = default;

    virtual GameStateFactory::GameStates GetCurrentGameState() = 0;
    virtual void ChangeGameState(GameStateFactory::GameStates newState) = 0;
    virtual bool CheckGameState(GameStateFactory::GameStates checkedGameState) = 0;
};

}  // namespace VornGames::GameStatesFactory
