#include "game/flow/GameLogic.h"

#include "engine/io/Log.h"
#include "engine/input/Input.h"
#include "game/flow/LevelManager.h"
#include "game/flow/gamestates/GameState.h"
#include "game/flow/gamestates/GameStateFacade.h"

using VornGames::GameStatesFactory::GameStateFactory;

namespace {

// Straight through the factory, as the state objects are meant to be used: one object, one request.
void RequestThroughFactory(GameStateFactory::GameStates state) {
    if (auto gameState = GameStateFactory::GetGameState(state)) gameState->ChangeGameState();
}

}  // namespace

void GameLogic::start() {
    RequestThroughFactory(GameStateFactory::GameStates::MAIN_MENU);
    _gameStateFacade = std::make_unique<VornGames::GameStatesFactory::GameStateFacade>();
}

void GameLogic::update() {
    using engine::Input;
    using engine::KeyCode;
    // State keys are a designer's tool; in a player's build one stray key must not end the level.
    if (!LevelManager::IsDevelopmentBuild()) return;
    // Only the first key of this list pressed in this frame counts.
    if (Input::GetKeyDown(KeyCode::A)) {
        RequestThroughFactory(GameStateFactory::GameStates::MAIN_MENU);
    } else if (Input::GetKeyDown(KeyCode::B)) {
        RequestThroughFactory(GameStateFactory::GameStates::PLAYING);
    } else if (Input::GetKeyDown(KeyCode::C)) {
        RequestThroughFactory(GameStateFactory::GameStates::LEVEL_COMPLETE);
    } else if (Input::GetKeyDown(KeyCode::D)) {
        RequestThroughFactory(GameStateFactory::GameStates::LEVEL_FAIL);
    } else if (Input::GetKeyDown(KeyCode::Space) && _gameStateFacade) {
        engine::Log::info(ToString(_gameStateFacade->GetCurrentGameState()));
        _gameStateFacade->ChangeGameState(GameStateFactory::GameStates::PLAYING);
    }
}
