#pragma once
// The scene's entry point for state requests (LevelManager, UIManager...). Opens the scene in MAIN_MENU
// on its first frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/flow/GameStateAdapter.h"
#include "game/flow/GameStates.h"

class GameStateManager : public engine::Behaviour<GameStateManager> {
public:
    // The manager of the running scene (the last one created); reads as none once it is destroyed.
    static inline engine::Ref<GameStateManager> Instance;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void ChangeState(GameStates newGameState);
    bool CheckGameState(GameStates checkedGameState);
    GameStates GetCurrentGameState();

private:
    GameStateAdapter _gameStateAdapter;
};
