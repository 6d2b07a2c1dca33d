/*
 * Switches the canvases as the game state changes and passes button clicks on. Each state callback
 * hides all four canvases and shows its own; entering play, completing and failing also play a
 * haptic and send a progression event. Clicks go the other way, as state requests or player
 * actions, and the canvases follow once the state has changed. The vibration icons are kept in
 * step with the game record by a check in update.
 */
#include "game/flow/UIManager.h"

#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "engine/platform/Haptics.h"
#include "game/data/ActionDispatcher.h"
#include "game/data/ActionWords.h"
#include "game/data/GlobalVariables.h"
#include "game/flow/ConfirmDialog.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/PlayerSettingsScreen.h"
#include "game/flow/LevelManager.h"
#include "game/services/EventManager.h"
#include "game/services/VibrationController.h"

namespace {

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    // An unwired or destroyed object is skipped, so a scene may leave out any canvas or icon.
    if (engine::SceneObject* o = object.get()) o->setActive(active);
}

void PlayHaptic(engine::HapticType type) {
    if (VibrationController* vibration = VibrationController::Instance.get()) vibration->Haptic(type);
}

void SendProgression(EventManager::ProgressionTypes type, int levelNumber) {
    if (EventManager* events = EventManager::Instance.get()) events->SendProgressionEvent(type, levelNumber);
}

void RequestState(GameStates state) {
    if (GameStateManager* states = GameStateManager::Instance.get()) {
        states->ChangeState(state);
        return;
    }
    engine::Log::warning("UIManager: no GameStateManager; request for " + ToString(state) + " dropped");
}

}  // namespace

void UIManager::remapRefs(const engine::CloneMap& map) {
    map.remap(MainMenuCanvas);
    map.remap(GamePlayCanvas);
    map.remap(StageCompleteCanvas);
    map.remap(StageFailCanvas);
    map.remap(LevelNumberText);
    map.remap(HapticOnImageGO);
    map.remap(HapticOffImageGO);
    map.remap(PlayerSettingsButtonGO);
}

int UIManager::LevelNumber() {
    const LevelManager* levels = LevelManager::Instance.get();
    // Real levels count from 1, so 0 in the label or in a progression event means that no level
    // manager is running.
    return levels ? levels->_levelNumber : 0;
}

// Clears all four and not just the previous one, so a callback need not know which state the game
// comes from.
void UIManager::DisableAllCanvases() {
    SetActive(MainMenuCanvas, false);
    SetActive(GamePlayCanvas, false);
    SetActive(StageCompleteCanvas, false);
    SetActive(StageFailCanvas, false);
}

void UIManager::OnStateChangeCallback(VornGames::GameStatesFactory::GameStateFactory::GameStates state) {
    // The label is written only here, so a new level number shows from the next state change on.
    if (engine::Text* label = LevelNumberText.get()) label->setText(_levelStaticText + std::to_string(LevelNumber()));
    using States = VornGames::GameStatesFactory::GameStateFactory::GameStates;
    // The settings button has its own rule because DisableAllCanvases does not touch it: it is
    // hidden on the complete and fail screens.
    ShowPlayerSettingsButton(state == States::MAIN_MENU || state == States::PLAYING);
}

void UIManager::ShowPlayerSettingsButton(bool shown) {
    if (engine::SceneObject* button = PlayerSettingsButtonGO.get(); button && button->activeSelf() != shown)
        button->setActive(shown);
}

void UIManager::OnStateChangeMainMenuCallback() {
    DisableAllCanvases();
    SetActive(MainMenuCanvas, true);
}

void UIManager::OnStateChangePlayingCallback() {
    DisableAllCanvases();
    SetActive(GamePlayCanvas, true);
    PlayHaptic(engine::HapticType::SoftImpact);
    const auto& data = GlobalVariables::GameData;
    // A missing record counts as vibration off.
    ShowHapticIcons(data && data->Settings.Vibration);
    // Sent each time this callback runs, so entering PLAYING again reports another start.
    SendProgression(EventManager::ProgressionTypes::START, LevelNumber());
}

void UIManager::OnStateChangeLevelCompleteCallback() {
    DisableAllCanvases();
    SetActive(StageCompleteCanvas, true);
    PlayHaptic(engine::HapticType::Success);
    SendProgression(EventManager::ProgressionTypes::COMPLETE, LevelNumber());
}

void UIManager::OnStateChangeLevelFailCallback() {
    DisableAllCanvases();
    SetActive(StageFailCanvas, true);
    PlayHaptic(engine::HapticType::Failure);
    SendProgression(EventManager::ProgressionTypes::FAIL, LevelNumber());
}

void UIManager::update() {
    const auto& data = GlobalVariables::GameData;
    // Follows changes made elsewhere, such as on the settings screen. Until icons have been shown
    // once, shownVibration_ is empty and nothing is compared.
    if (shownVibration_ && data && data->Settings.Vibration != *shownVibration_) ShowHapticIcons(data->Settings.Vibration);
}

void UIManager::ShowHapticIcons(bool vibrationOn) {
    shownVibration_ = vibrationOn;
    // Hide first, then show, so the two icons are never both visible.
    SetActive(vibrationOn ? HapticOffImageGO : HapticOnImageGO, false);
    SetActive(vibrationOn ? HapticOnImageGO : HapticOffImageGO, true);
}

void UIManager::OnReloadButtonClicked() {
    // One tap a thumb can make by mistake must not wipe the run: the retry waits for a Confirm.
    ConfirmDialog::Ask(sceneObject().scene().world(), kRetryQuestion, [] {
        // Runs after the player's answer and captures nothing, so it does not rely on this manager
        // still existing then.
        if (!ActionDispatcher::Current().Execute(ActionWords::kRetry).ok())
            engine::Log::warning("UIManager: no LevelManager in the scene; retry ignored");
    });
}

void UIManager::OnHapticButtonClicked() {
    const auto& data = GlobalVariables::GameData;
    // Tested first because the record is read again after the action, to set the icons.
    if (!data) {
        engine::Log::warning("UIManager: no game record; the vibration setting cannot change");
        return;
    }
    // Stored with the record at the next save point; the icons follow it.
    ActionDispatcher::Current().Execute(ActionWords::kToggleVibration);
    // Reads the record back and does not flip the icon itself, so a refused toggle leaves the
    // icons as they were. Doing it here saves waiting for update.
    ShowHapticIcons(data->Settings.Vibration);
}

void UIManager::OnPlayerSettingsButtonClicked() { PlayerSettingsScreen::Open(sceneObject().scene().world()); }

// Only asks for the state; the canvas, haptic and progression event come from the state callback.
void UIManager::OnWinButtonClicked() { RequestState(GameStates::LEVEL_COMPLETE); }

void UIManager::OnFailButtonClicked() { RequestState(GameStates::LEVEL_FAIL); }
