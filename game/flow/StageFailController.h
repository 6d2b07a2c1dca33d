#pragma once
// Button handler of the stage-fail screen.
#include "engine/core/Component.h"

class StageFailController : public engine::Behaviour<StageFailController> {
public:
    static void describe(engine::TypeBuilder<StageFailController>& t) {
        t.method("OnLevelFailRetryButtonClicked", &StageFailController::OnLevelFailRetryButtonClicked);
    }

    // Retries the run (LevelManager::RetryLevel).
    void OnLevelFailRetryButtonClicked();
};
