#pragma once
// The LEVEL_COMPLETE state: a won level.
#include "game/flow/gamestates/GameState.h"

namespace VornGames::GameStatesFactory {

class GameStateLevelComplete : public GameState {
public:
    GameStateFactory::GameStates MyState() const override { return GameStateFactory::GameStates::LEVEL_COMPLETE; }
    void ChangeGameState() override { HandToController(MyState()); }
};

}  // namespace VornGames::GameStatesFactory
