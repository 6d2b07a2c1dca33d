#pragma once
// The FINAL_MOMENTUM state, the game's own addition to the package's six; the factory serves it the same
// way because it registers itself like them.
#include "game/flow/gamestates/GameState.h"

class GameStateFinalMomentum : public VornGames::GameStatesFactory::GameState {
public:
    VornGames::GameStatesFactory::GameStateFactory::GameStates MyState() const override {
        return VornGames::GameStatesFactory::GameStateFactory::GameStates::FINAL_MOMENTUM;
    }
    void ChangeGameState() override { HandToController(MyState()); }
};
