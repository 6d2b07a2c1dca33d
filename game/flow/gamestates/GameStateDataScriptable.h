#pragma once
// The shared record of the game state: a data asset, so it outlives scene loads. The controller writes it
// on every change; it is the only place that knows which state the game is in.
#include "game/flow/gamestates/GameStateFactory.h"

namespace VornGames::GameStatesFactory {

class GameStateDataScriptable {
public:
    GameStateFactory::GameStates PrevGameState = GameStateFactory::GameStates::MAIN_MENU;
    GameStateFactory::GameStates CurrentGameState = GameStateFactory::GameStates::MAIN_MENU;
    // Picked by hand for TestState.
    GameStateFactory::GameStates TestGameState = GameStateFactory::GameStates::MAIN_MENU;

    // Records a change without notifying anyone.
    void ChangeState(GameStateFactory::GameStates state);
    // Hand-operated test aid: requests TestGameState through the factory, listeners and all.
    void TestState();
};

}  // namespace VornGames::GameStatesFactory
