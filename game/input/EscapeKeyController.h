#pragma once
// The Escape key of a desktop: it answers an open confirmation with Cancel, closes the player's settings,
// closes the open tuning page or panel (the deepest first, through the panel's own close handlers, so
// closing saves as a click would), and on the main menu it asks before quitting. A second Escape while the question is up takes it back. Keys typed into a text field never
// reach it (the input layer keeps them for the field).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/flow/GameStateAdapter.h"

class SettingsPanelController;

class EscapeKeyController : public engine::Behaviour<EscapeKeyController> {
public:
    static inline engine::Ref<EscapeKeyController> Instance;

    // The question "quit the game?" with its two buttons; inactive until asked.
    engine::Ref<engine::SceneObject> QuitConfirmPanel;
    engine::Ref<SettingsPanelController> Settings;

    void awake() override;
    void update() override;
    void remapRefs(const engine::CloneMap& map) override;

    // The question is on screen (a tap then answers it and does not start play).
    bool IsQuitConfirmOpen() const;
    void OnQuitConfirmed();
    void OnQuitCancelled();

private:
    GameStateAdapter _gameStateAdapter;
};
