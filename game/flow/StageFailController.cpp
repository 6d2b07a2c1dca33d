#include "game/flow/StageFailController.h"

#include "engine/io/Log.h"
#include "game/actions/ActionDispatcher.h"
#include "game/actions/LevelActions.h"

void StageFailController::OnLevelFailRetryButtonClicked() {
    if (ActionDispatcher::Current().Execute(RetryAction::kName).ok()) return;
    engine::Log::warning("StageFailController: no LevelManager in the scene; retry ignored");
}
