/*
 * Passes state requests and queries on to the adapter, and publishes the manager through Instance
 * for callers elsewhere in the scene.
 */
#include "game/flow/GameStateManager.h"

void GameStateManager::awake() { Instance = this; }

void GameStateManager::start() { ChangeState(GameStates::MAIN_MENU); }

void GameStateManager::onDestroy() {
    // A manager that woke later may already hold Instance and must keep it.
    if (Instance.get() == this) Instance.reset();
}

void GameStateManager::ChangeState(GameStates newGameState) { _gameStateAdapter.ChangeGameState(newGameState); }

bool GameStateManager::CheckGameState(GameStates checkedGameState) {
    return _gameStateAdapter.CheckGameState(checkedGameState);
}

GameStates GameStateManager::GetCurrentGameState() { return _gameStateAdapter.GetCurrentGameState(); }
