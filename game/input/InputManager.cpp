#include "game/input/InputManager.h"

#include "engine/io/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/UiSystem.h"
#include "game/data/ActionDispatcher.h"
#include "game/data/ActionWords.h"
#include "game/flow/ConfirmDialog.h"
#include "game/flow/MyUiManager.h"
#include "game/flow/PlayerSettingsScreen.h"
#include "game/input/EscapeKeyController.h"
#include "game/input/PlayerController.h"
#include "game/services/VibrationController.h"

namespace {

constexpr float kSpeedUpTimeScale = 3;
constexpr float kDecayTimeScale = 2;
constexpr float kNormalTimeScale = 1;
constexpr float kDecayStepSeconds = 0.5f;  // game time per decay step
constexpr float kHintHideDelay = 2;        // game time before the tap-to-speed-up hint goes

engine::Vec3 PointerPosition() {
    const engine::Vec2 p = engine::Input::MousePosition();
    return {p.x, p.y, 0};
}

}  // namespace

void InputManager::awake() {
    Instance = this;
    // A decay routine killed by the last scene unload may have left the game sped up.
    engine::Time::setTimeScale(kNormalTimeScale);
}

void InputManager::start() {
    _playerController = sceneObject().scene().world().findObjectOfType<PlayerController>();
}

void InputManager::update() { GetInputValues(); }

void InputManager::GetInputValues() {
    const bool pressed = engine::Input::GetMouseButtonDown(0);
    const bool released = engine::Input::GetMouseButtonUp(0);
    const bool held = engine::Input::GetMouseButton(0);
    const engine::Vec3 pointer = PointerPosition();

    if (pressed) {
        // The touch begins where the button went down, even when the pointer moved on within the same
        // (slow) frame: a drag that starts on a button stays the button's and never pans the camera.
        const engine::Vec2 at = engine::Input::PressPosition();
        // Both edges in one frame: held afterwards means the old touch ended before the new one began.
        if (released && held) HandleRelease(pointer);
        HandlePress({at.x, at.y, 0});
        if (released && !held) HandleRelease(pointer);  // a tap shorter than a frame
    } else if (held) {
        HandleHeld(pointer);
    } else if (released) {
        HandleRelease(pointer);
    }
}

void InputManager::HandlePress(const engine::Vec3& pointer) {
    // A tap on a control (the settings button, a dialog's answer) is the control's, never the menu's.
    pressOnControl_ = sceneObject().scene().world().subsystem<engine::UiSystem>().isPointerOverInteractable(
        {pointer.x, pointer.y});
    if (CheckDoubleTap() && !IsPointerOverUIObject())
        ActionDispatcher::Current().Execute(ActionWords::kSpeedUp, {ActionWords::kHeld});
    if (_gameStateAdapter.CheckGameState(GameStates::PLAYING)) {
        _inputInitialPosition = pointer;
        _inputPreviousPosition = pointer;
        Forward(pointer, engine::TouchPhase::Began);
    }
}

void InputManager::SpeedUp(bool held) {
    stopAllRoutines();  // cancels every pending decay
    engine::Time::setTimeScale(kSpeedUpTimeScale);
    speedingUp_ = true;
    if (VibrationController* vibration = VibrationController::Instance.get())
        vibration->Haptic(engine::HapticType::SoftImpact);
    const MyUiManager* hud = MyUiManager::instance.get();
    if (const engine::SceneObject* hint = hud ? hud->taptospeedup.get() : nullptr; hint && hint->activeInHierarchy())
        invoke("DisableTapToSpeed", kHintHideDelay);
    if (!held) startRoutine(DelayResetTimer());
}

void InputManager::HandleHeld(const engine::Vec3& pointer) {
    if (!_gameStateAdapter.CheckGameState(GameStates::PLAYING)) return;
    // Sent every frame while the pointer is down, moved or not.
    Forward(pointer, engine::TouchPhase::Moved);
    _inputPreviousPosition = pointer;
}

void InputManager::HandleRelease(const engine::Vec3& pointer) {
    startRoutine(DelayResetTimer());
    _prevTouchTime = _currentTouchTime;
    const EscapeKeyController* escape = EscapeKeyController::Instance.get();
    engine::World& world = sceneObject().scene().world();
    const ConfirmDialog* dialog = ConfirmDialog::Find(world);
    // The tap answers a question or works a control or the settings screen: it does not start play.
    const bool answering = (escape && escape->IsQuitConfirmOpen()) || (dialog && dialog->IsOpen()) ||
                           PlayerSettingsScreen::IsOpenIn(world) || pressOnControl_;
    pressOnControl_ = false;
    if (_gameStateAdapter.CheckGameState(GameStates::MAIN_MENU) && !answering)
        ActionDispatcher::Current().Execute(ActionWords::kStartPlay);
    else if (_gameStateAdapter.CheckGameState(GameStates::PLAYING))
        Forward(pointer, engine::TouchPhase::Ended);
    _inputInitialPosition = {0, 0, 0};
    _inputPreviousPosition = {0, 0, 0};
}

void InputManager::Forward(const engine::Vec3& pointer, engine::TouchPhase phase) {
    if (PlayerController* player = _playerController.get())
        player->InputInterpreter(_inputInitialPosition, _inputPreviousPosition, pointer, phase);
    const char* step = phase == engine::TouchPhase::Began   ? "began"
                       : phase == engine::TouchPhase::Ended ? "ended"
                                                            : "moved";
    ActionDispatcher::Current().Execute(ActionWords::kCameraDrag,
                                        {step, ActionWords::Number(pointer.x), ActionWords::Number(pointer.y)});
}

bool InputManager::CheckDoubleTap() {
    _currentTouchTime = engine::Time::unscaledTime();
    return _currentTouchTime - _prevTouchTime < _doubleTapLimit;
}

bool InputManager::IsPointerOverUIObject() {
    const engine::Vec2 p = engine::Input::MousePosition();
    return sceneObject().scene().world().subsystem<engine::UiSystem>().isPointerOverUi(p);
}

void InputManager::DisableTapToSpeed() {
    if (MyUiManager* hud = MyUiManager::instance.get())
        if (engine::SceneObject* hint = hud->taptospeedup.get()) hint->setActive(false);
}

engine::Routine InputManager::DelayResetTimer() {
    co_await engine::waitSeconds(kDecayStepSeconds);
    engine::Time::setTimeScale(kDecayTimeScale);
    co_await engine::waitSeconds(kDecayStepSeconds);
    engine::Time::setTimeScale(kNormalTimeScale);
    speedingUp_ = false;
}
