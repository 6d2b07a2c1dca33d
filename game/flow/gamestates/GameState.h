#pragma once
// One game state as a small object: it knows the state it stands for and hands it to the controller.
// The factory makes a fresh one per request; it is used once and dropped.
#include "game/flow/gamestates/GameStateFactory.h"

namespace VornGames::GameStatesFactory {

class GameState {
public:
    virtual ~GameState() = default;

    virtual GameStateFactory::GameStates MyState() const = 0;
    virtual void ChangeGameState() = 0;

protected:
    // Passes `state` to the running controller; a request with no controller is logged and dropped.
    static void HandToController(GameStateFactory::GameStates state);
};

}  // namespace VornGames::GameStatesFactory
