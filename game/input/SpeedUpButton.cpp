/*
 * Sends a click out through the action dispatcher and separately polls InputManager in each late
 * update, so the button also lights for a speed-up begun by a double tap.
 */
#include "game/input/SpeedUpButton.h"

#include "engine/io/Log.h"
#include "game/data/ActionDispatcher.h"
#include "game/data/ActionWords.h"
#include "game/input/InputManager.h"

void SpeedUpButton::OnSpeedUpButtonClicked() {
    const ActionQuery r = ActionDispatcher::Current().Execute(ActionWords::kSpeedUp);
    if (!r.ok()) engine::Log::warning("SpeedUpButton: speed-up refused: " + r.text);
}

bool SpeedUpButton::Running() {
    const InputManager* input = InputManager::Instance.get();
    // With no live InputManager this gives false, so the button goes idle.
    return input && input->IsSpeedingUp();
}

void SpeedUpButton::lateUpdate() {
    const bool running = Running();
    if (engine::UiLook* l = look.get()) {
        l->lit = running;
        l->iconColor = running ? iconRunning : iconIdle;
    }
}
