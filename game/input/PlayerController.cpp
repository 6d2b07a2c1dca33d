#include "game/input/PlayerController.h"

#include "game/flow/LevelManager.h"
#include "game/flow/LevelServices.h"

namespace {

void DebugLog(const std::string& text) {
    const LevelManager* levels = LevelManager::Instance.get();
    LevelServices::DebugLog(text, levels ? levels->BuildType : LevelManager::BuildTypes::DEVELOPMENT);
}

}  // namespace

void PlayerController::InputInterpreter(const engine::Vec3&, const engine::Vec3&, const engine::Vec3&,
                                        engine::TouchPhase) {}

void PlayerController::OnSceneReset() {
    DebugLog("Player is being Resetting");
    SceneResetController::OnSceneReset();
}

void PlayerController::OnStateChangeMainMenuCallback() { DebugLog("Player main menu state"); }

void PlayerController::OnStateChangePlayingCallback() { DebugLog("Player playing state"); }

void PlayerController::OnStateChangeLevelCompleteCallback() { DebugLog("Player level complete state"); }

void PlayerController::OnStateChangeLevelFailCallback() { DebugLog("Player level fail state"); }
