#pragma once
// Common part of the one-panel-per-state listeners: every change hides the panel (general callback), and
// the listener of the new state shows its own again (state callback, which runs after all general ones).
// The panel is `Panel` when the scene builder sets it, else the listener's own scene object; the
// listener keeps hearing changes while its panel is hidden.
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/flow/gamestates/GameStateDependency.h"

class GameStatePanel : public VornGames::GameStatesFactory::GameStateDependency {
public:
    engine::Ref<engine::SceneObject> Panel;

    void OnStateChangeCallback(VornGames::GameStatesFactory::GameStateFactory::GameStates state) override {
        SetPanelActive(false);
    }
    void remapRefs(const engine::CloneMap& map) override { map.remap(Panel); }

protected:
    void SetPanelActive(bool active) {
        engine::SceneObject* panel = Panel.get();
        if (!panel && !Panel.rawUnchecked()) panel = &sceneObject();  // unset: the listener's own object
        if (panel) panel->setActive(active);
    }
};
