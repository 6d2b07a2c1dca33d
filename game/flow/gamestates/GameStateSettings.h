#pragma once
// The SETTINGS state: the tuning panel open.
#include "game/flow/gamestates/GameState.h"

namespace VornGames::GameStatesFactory {

class GameStateSettings : public GameState {
public:
    GameStateFactory::GameStates MyState() const override { return GameStateFactory::GameStates::SETTINGS; }
    void ChangeGameState() override { HandToController(MyState()); }
};

}  // namespace VornGames::GameStatesFactory
