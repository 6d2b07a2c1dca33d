#pragma once
// Base of every game state listener. On its first frame a listener subscribes all eight callbacks to the
// running controller's events, and it stays subscribed until it is destroyed, active or not: a panel that
// hides itself must still hear the state that shows it again.
//
// Concrete listeners derive through engine::DerivedBehaviour<Self, GameStateDependency> and override the
// callbacks they need. One that needs its own first-frame or destroy work overrides start()/onDestroy()
// and calls this class's version first.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/flow/gamestates/GameStateFactory.h"

namespace VornGames::GameStatesFactory {

class GameStateController;

class GameStateDependency : public engine::Component {
public:
    GameStateDependency() = default;
    // A copy starts unsubscribed; it subscribes on its own first frame.
    GameStateDependency(const GameStateDependency& other) : engine::Component(other) {}

    void start() override;
    virtual void OnStateChangeCallback(GameStateFactory::GameStates state) {}
    virtual void OnStateChangeMainMenuCallback() {}
    virtual void OnStateChangePlayingCallback() {}
    virtual void OnStateChangeLevelCompleteCallback() {}
    virtual void OnStateChangeLevelFailCallback() {}
    virtual void OnStateChangeFinalMomentumCallback() {}
    virtual void OnStateChangePauseCallback() {}
    virtual void OnStateChangeSettingsCallback() {}
    void onDestroy() override;

private:
    // The controller subscribed to (none when there was none on the first frame) and the entries made.
    engine::Ref<GameStateController> subscribedTo_;
    std::array<engine::ListenerId, 8> subscriptions_{};
};

}  // namespace VornGames::GameStatesFactory
