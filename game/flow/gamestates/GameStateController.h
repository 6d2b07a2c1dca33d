#pragma once
// Records every game state change in the shared state asset and tells the listeners: first the general
// notification with the new state, then the one event of that state. The scene holds one.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/flow/gamestates/GameState.h"
#include "game/flow/gamestates/GameStateDataScriptable.h"
#include "game/flow/gamestates/GameStateFactory.h"

namespace VornGames::GameStatesFactory {

class GameStateController : public engine::Behaviour<GameStateController> {
public:
    // The controller of the running scene (the last one created); reads as none once it is destroyed.
    static inline engine::Ref<GameStateController> Instance;

    // The shared state asset (set by the scene builder, usually loaded from the resources).
    std::shared_ptr<GameStateDataScriptable> GameStateData;

    engine::Event<GameStateFactory::GameStates> OnGameStateChange;
    engine::Event<> OnGameStateChangeMainMenu;
    engine::Event<> OnGameStateChangePlaying;
    engine::Event<> OnGameStateChangeLevelComplete;
    engine::Event<> OnGameStateChangeLevelFail;
    engine::Event<> OnGameStateChangeFinalMomentum;
    engine::Event<> OnGameStateChangePause;
    engine::Event<> OnGameStateChangeSettings;

    // Free for authored use; the state machine itself never sets or reads it.
    std::shared_ptr<GameState> CurrentGameState;

    void awake() override;
    void onDestroy() override;

    // Called by the state objects: records `state` as current (the old one as previous), then raises the
    // general event and the event of `state`. Returns once every listener has run.
    void InvokeOnGameStateChange(GameStateFactory::GameStates state);
};

}  // namespace VornGames::GameStatesFactory
