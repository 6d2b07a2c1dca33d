/*
 * Turns the Retry click into the retry action; it keeps no state, and a refusal only leaves a
 * warning.
 */
#include "game/flow/StageFailController.h"

#include "engine/io/Log.h"
#include "game/data/ActionDispatcher.h"
#include "game/data/ActionWords.h"

void StageFailController::OnLevelFailRetryButtonClicked() {
    if (ActionDispatcher::Current().Execute(ActionWords::kRetry).ok()) return;
    engine::Log::warning("StageFailController: no LevelManager in the scene; retry ignored");
}
