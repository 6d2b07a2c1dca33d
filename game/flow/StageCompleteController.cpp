/*
 * Turns the Next click into the start-next-level action and logs the reason if it is refused; no
 * level state is changed here.
 */
#include "game/flow/StageCompleteController.h"

#include "engine/io/Log.h"
#include "game/data/ActionDispatcher.h"
#include "game/data/ActionWords.h"

void StageCompleteController::OnLevelCompleteNextButtonClicked() {
    const ActionQuery done = ActionDispatcher::Current().Execute(ActionWords::kStartNextLevel);
    if (!done.ok()) engine::Log::warning("StageCompleteController: Next refused: " + done.text);
}
