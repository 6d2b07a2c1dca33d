#pragma once
// The screen layer: follows the game state with one of four full-screen canvases (main menu, gameplay,
// stage complete, stage fail), keeps the level label current, plays a haptic and sends the progression
// event of the state, and keeps the vibration icons in step with the setting. Its handlers serve the
// screens' buttons. The HUD's retry asks first (ConfirmDialog); the fail screen's retry, chosen on a
// screen about retrying, does not.
#include <optional>
#include <string>

#include "game/flow/ConfirmDialog.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/DerivedBehaviour.h"
#include "engine/ui/Text.h"
#include "game/flow/gamestates/GameStateDependency.h"

class UIManager : public engine::DerivedBehaviour<UIManager, VornGames::GameStatesFactory::GameStateDependency> {
public:
    engine::Ref<engine::SceneObject> MainMenuCanvas;
    engine::Ref<engine::SceneObject> GamePlayCanvas;
    engine::Ref<engine::SceneObject> StageCompleteCanvas;
    engine::Ref<engine::SceneObject> StageFailCanvas;
    engine::Ref<engine::Text> LevelNumberText;
    engine::Ref<engine::SceneObject> HapticOnImageGO;
    engine::Ref<engine::SceneObject> HapticOffImageGO;
    // The player's settings button: shown on the main menu and while playing, hidden on the end screens
    // and under the tuning panel.
    engine::Ref<engine::SceneObject> PlayerSettingsButtonGO;

    static void describe(engine::TypeBuilder<UIManager>& t) {
        t.method("OnReloadButtonClicked", &UIManager::OnReloadButtonClicked);
        t.method("OnHapticButtonClicked", &UIManager::OnHapticButtonClicked);
        t.method("OnPlayerSettingsButtonClicked", &UIManager::OnPlayerSettingsButtonClicked);
        t.method("OnWinButtonClicked", &UIManager::OnWinButtonClicked);
        t.method("OnFailButtonClicked", &UIManager::OnFailButtonClicked);
    }

    void remapRefs(const engine::CloneMap& map) override;

    // Every change: the level label. Then the state's own screen.
    void OnStateChangeCallback(VornGames::GameStatesFactory::GameStateFactory::GameStates state) override;
    void OnStateChangeMainMenuCallback() override;
    void OnStateChangePlayingCallback() override;
    void OnStateChangeLevelCompleteCallback() override;
    void OnStateChangeLevelFailCallback() override;

    // What the HUD's retry asks before it wipes the run.
    static inline const ConfirmDialog::Question kRetryQuestion{
        "Start this level again?", "Your restaurant and money will be reset.", "Start again"};

    // Button handlers.
    void OnReloadButtonClicked();   // asks, and retries the run once confirmed
    void OnHapticButtonClicked();   // flips the vibration setting and its icons
    void OnPlayerSettingsButtonClicked();  // opens the player's settings
    void OnWinButtonClicked();      // requests LEVEL_COMPLETE
    void OnFailButtonClicked();     // requests LEVEL_FAIL

    void DisableAllCanvases();
    // The vibration icons follow the setting, whatever changed it.
    void update() override;

private:
    void ShowHapticIcons(bool vibrationOn);
    void ShowPlayerSettingsButton(bool shown);
    static int LevelNumber();

    std::string _levelStaticText = "Level ";
    std::optional<bool> shownVibration_;  // what the icons last showed
};
