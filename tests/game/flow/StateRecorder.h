#pragma once
// Test listeners for the game state machine: a recorder that writes every callback it receives into a
// shared list ("A general PLAYING", "A Playing"), and one that overrides only the general callback.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/DerivedBehaviour.h"
#include "game/flow/GameStates.h"
#include "game/flow/gamestates/GameStateController.h"
#include "game/flow/gamestates/GameStateDataScriptable.h"
#include "game/flow/gamestates/GameStateDependency.h"

namespace flowtest {

using CallList = std::vector<std::string>;

class StateRecorder
    : public engine::DerivedBehaviour<StateRecorder, VornGames::GameStatesFactory::GameStateDependency> {
public:
    std::string label;
    CallList* calls = nullptr;
    // Runs after each callback is written, with the callback's short name ("general", "Playing"...).
    std::function<void(StateRecorder&, const std::string&)> hook;

    void OnStateChangeCallback(GameStates state) override { note("general " + ToString(state), "general"); }
    void OnStateChangeMainMenuCallback() override { note("MainMenu", "MainMenu"); }
    void OnStateChangePlayingCallback() override { note("Playing", "Playing"); }
    void OnStateChangeLevelCompleteCallback() override { note("LevelComplete", "LevelComplete"); }
    void OnStateChangeLevelFailCallback() override { note("LevelFail", "LevelFail"); }
    void OnStateChangeFinalMomentumCallback() override { note("FinalMomentum", "FinalMomentum"); }
    void OnStateChangePauseCallback() override { note("Pause", "Pause"); }
    void OnStateChangeSettingsCallback() override { note("Settings", "Settings"); }

private:
    void note(const std::string& text, const std::string& callback) {
        if (calls) calls->push_back(label + " " + text);
        if (hook) hook(*this, callback);
    }
};

class GeneralOnlyListener
    : public engine::DerivedBehaviour<GeneralOnlyListener, VornGames::GameStatesFactory::GameStateDependency> {
public:
    std::string label;
    CallList* calls = nullptr;
    void OnStateChangeCallback(GameStates state) override {
        if (calls) calls->push_back(label + " general " + ToString(state));
    }
};

// A world holding one controller with its asset; listeners are added by the tests.
struct StateScene {
    engine::World world;
    std::shared_ptr<VornGames::GameStatesFactory::GameStateDataScriptable> asset =
        std::make_shared<VornGames::GameStatesFactory::GameStateDataScriptable>();
    VornGames::GameStatesFactory::GameStateController* controller = nullptr;
    CallList calls;

    StateScene() {
        controller = &world.createObject("GameStateController")
                          .addComponent<VornGames::GameStatesFactory::GameStateController>();
        controller->GameStateData = asset;
    }
    StateRecorder& addRecorder(const std::string& label) {
        StateRecorder& r = world.createObject("Listener " + label).addComponent<StateRecorder>();
        r.label = label;
        r.calls = &calls;
        return r;
    }
    void step() { world.step(1.f / 60); }
};

}  // namespace flowtest
