#pragma once
// The PLAYING state: the restaurant running.
#include "game/flow/gamestates/GameState.h"

namespace VornGames::GameStatesFactory {

class GameStatePlaying : public GameState {
public:
    GameStateFactory::GameStates MyState() const override { return GameStateFactory::GameStates::PLAYING; }
    void ChangeGameState() override { HandToController(MyState()); }
};

}  // namespace VornGames::GameStatesFactory
