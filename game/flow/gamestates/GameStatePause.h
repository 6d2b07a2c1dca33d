/*
 * Ties the PAUSE value to its class: MyState() gives the factory its map key and ChangeGameState()
 * the value to hand over.
 */
#pragma once
// The PAUSE state: play held.
#include "game/flow/gamestates/GameState.h"

namespace VornGames::GameStatesFactory {

class GameStatePause : public GameState {
public:
    GameStateFactory::GameStates MyState() const override { return GameStateFactory::GameStates::PAUSE; }
    void ChangeGameState() override { HandToController(MyState()); }
};

}  // namespace VornGames::GameStatesFactory
