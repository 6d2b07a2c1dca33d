#pragma once
// The MAIN_MENU state: the start screen.
#include "game/flow/gamestates/GameState.h"

namespace VornGames::GameStatesFactory {

class GameStateMainMenu : public GameState {
public:
    GameStateFactory::GameStates MyState() const override { return GameStateFactory::GameStates::MAIN_MENU; }
    void ChangeGameState() override { HandToController(MyState()); }
};

}  // namespace VornGames::GameStatesFactory
