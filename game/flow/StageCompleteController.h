#pragma once
// Button handler of the stage-complete screen.
#include "engine/core/Component.h"

class StageCompleteController : public engine::Behaviour<StageCompleteController> {
public:
    static void describe(engine::TypeBuilder<StageCompleteController>& t) {
        t.method("OnLevelCompleteNextButtonClicked", &StageCompleteController::OnLevelCompleteNextButtonClicked);
    }

    // The next button has no effect in this game: a new level comes only through NextLevel.
    void OnLevelCompleteNextButtonClicked() {}
};
