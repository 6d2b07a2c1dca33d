#include "game/input/TestLogic.h"

#include "engine/io/Log.h"
#include "engine/input/Input.h"
#include "game/flow/LevelManager.h"

void TestLogic::update() {
    using engine::Input;
    using engine::KeyCode;
    // The test drivers' keys end or restart a level at once: a player's stray key must not.
    if (!LevelManager::IsDevelopmentBuild()) return;
    if (Input::GetKeyDown(KeyCode::R)) {
        if (LevelManager* levels = LevelManager::Instance.get())
            levels->ResetTheScene();
        else
            engine::Log::warning("TestLogic: no LevelManager; scene reset ignored");
    }
    if (Input::GetKeyDown(KeyCode::F)) _gameStateAdapter.ChangeGameState(GameStates::LEVEL_FAIL);
    if (Input::GetKeyDown(KeyCode::W)) _gameStateAdapter.ChangeGameState(GameStates::LEVEL_COMPLETE);
}
