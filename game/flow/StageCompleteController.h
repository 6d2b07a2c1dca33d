#pragma once
// Button handler of the stage-complete screen: Next goes on to the next level (start-next-level).
#include "engine/core/Component.h"

class StageCompleteController : public engine::Behaviour<StageCompleteController> {
public:
    static void describe(engine::TypeBuilder<StageCompleteController>& t) {
        t.method("OnLevelCompleteNextButtonClicked", &StageCompleteController::OnLevelCompleteNextButtonClicked);
    }

    void OnLevelCompleteNextButtonClicked();
};
