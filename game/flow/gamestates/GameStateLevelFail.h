#pragma once
// The LEVEL_FAIL state: a lost level.
#include "game/flow/gamestates/GameState.h"

namespace VornGames::GameStatesFactory {

class GameStateLevelFail : public GameState {
public:
    GameStateFactory::GameStates MyState() const override { return GameStateFactory::GameStates::LEVEL_FAIL; }
    void ChangeGameState() override { HandToController(MyState()); }
};

}  // namespace VornGames::GameStatesFactory
