#include "game/flow/StageFailController.h"

#include "engine/core/Log.h"
#include "game/flow/LevelManager.h"

void StageFailController::OnLevelFailRetryButtonClicked() {
    if (LevelManager* levels = LevelManager::Instance.get()) {
        levels->RetryLevel();
        return;
    }
    engine::Log::warning("StageFailController: no LevelManager in the scene; retry ignored");
}
