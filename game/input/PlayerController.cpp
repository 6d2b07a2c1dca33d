/*
 * Logs scene resets and four of the state changes, and accepts forwarded touches without acting on
 * them. The state callbacks are reached through the subscription made by the listener base.
 */
#include "game/input/PlayerController.h"

#include "game/services/LogManager.h"

namespace {

// Written only in development builds (the level manager's build type).
void DebugLog(const std::string& text) { LogManager::DebugLog(text); }

}  // namespace

// The parameters are unnamed because none is read.
void PlayerController::InputInterpreter(const engine::Vec3&, const engine::Vec3&, const engine::Vec3&,
                                        engine::TouchPhase) {}

void PlayerController::OnSceneReset() {
    DebugLog("Player is being Resetting");
    // The base version must still be called, since the reset itself happens there; this override
    // only adds the log line.
    SceneResetController::OnSceneReset();
}

void PlayerController::OnStateChangeMainMenuCallback() { DebugLog("Player main menu state"); }

void PlayerController::OnStateChangePlayingCallback() { DebugLog("Player playing state"); }

void PlayerController::OnStateChangeLevelCompleteCallback() { DebugLog("Player level complete state"); }

void PlayerController::OnStateChangeLevelFailCallback() { DebugLog("Player level fail state"); }
