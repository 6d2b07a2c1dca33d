/*
 * Turns one Escape press into at most one step back. update() tries what may be open in a fixed
 * order and returns after the first match, so with a confirmation and a tuning page both open, one
 * press cancels just the confirmation. The quit question is shown when none of them is open and
 * the state is MAIN_MENU.
 */
#include "game/input/EscapeKeyController.h"

#include "engine/core/CloneMap.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/flow/ConfirmDialog.h"
#include "game/flow/PlayerSettingsScreen.h"
#include "game/tools/SettingsPanelController.h"

namespace {
// A reference that yields no object counts as closed, so unset panels are simply passed over.
bool IsOpen(const engine::Ref<engine::SceneObject>& panel) {
    const engine::SceneObject* o = panel.get();
    return o && o->activeInHierarchy();
}
}  // namespace

void EscapeKeyController::awake() { Instance = this; }

void EscapeKeyController::remapRefs(const engine::CloneMap& map) {
    map.remap(QuitConfirmPanel);
    map.remap(Settings);
}

bool EscapeKeyController::IsQuitConfirmOpen() const { return IsOpen(QuitConfirmPanel); }

void EscapeKeyController::update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    engine::World& world = sceneObject().scene().world();
    // The topmost question or screen first: a confirmation, then the player's settings.
    if (ConfirmDialog* dialog = ConfirmDialog::Find(world); dialog && dialog->IsOpen()) {
        dialog->OnCancelClicked();
        return;
    }
    if (PlayerSettingsScreen* screen = PlayerSettingsScreen::Find(world); screen && screen->IsOpen()) {
        screen->Close();
        return;
    }
    // Has to come before the MAIN_MENU check below: showing the question does not change the game
    // state, so without this return a second press would activate the panel again instead of
    // hiding it.
    if (IsQuitConfirmOpen()) {
        OnQuitCancelled();
        return;
    }
    if (SettingsPanelController* settings = Settings.get()) {
        // Both pages are tested before SettingsPanel, so when a page and the panel are active
        // together, the page's handler runs and the panel's does not.
        if (IsOpen(settings->CameraSettingsPanel)) {
            settings->OnCameraSettingsPanelClosed();
            return;
        }
        if (IsOpen(settings->ControlSettingsPanel)) {
            settings->OnControllSettingsPanelClosed();
            return;
        }
        if (IsOpen(settings->SettingsPanel)) {
            settings->OnSettingsButtonClosed();
            return;
        }
    }
    if (_gameStateAdapter.CheckGameState(GameStates::MAIN_MENU))
        if (engine::SceneObject* panel = QuitConfirmPanel.get()) panel->setActive(true);
}

void EscapeKeyController::OnQuitConfirmed() {
    if (engine::SceneObject* panel = QuitConfirmPanel.get()) panel->setActive(false);
    sceneObject().scene().world().requestQuit();
}

void EscapeKeyController::OnQuitCancelled() {
    if (engine::SceneObject* panel = QuitConfirmPanel.get()) panel->setActive(false);
}
