#pragma once
// Reads the primary pointer once per frame. A quick second press speeds the game up (time scale 3) and
// every release lets it fall back in two steps (2, then 1); the first release in the main menu starts
// play; while playing, each press, drag and release goes to the player hook and the camera manager.
// Starting play, the speed-up and the camera's pan are player actions (game/actions), dispatched from here.
//
// Presses are timed in real time, so the speed-up does not shorten the double-tap window. A press and a
// release that land in the same frame are both handled, so a quick tap always starts the decay.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/input/Touch.h"
#include "engine/math/Math.h"
#include "game/flow/GameStateAdapter.h"

class PlayerController;

class InputManager : public engine::Behaviour<InputManager> {
public:
    static void describe(engine::TypeBuilder<InputManager>& t) {
        t.method("DisableTapToSpeed", &InputManager::DisableTapToSpeed);
    }

    // The touch input of the running scene (the last one awake); reads as none once it is destroyed.
    static inline engine::Ref<InputManager> Instance;

    InputManager() = default;
    // A copy looks its player up again on its own first frame and starts with no touch.
    InputManager(const InputManager& other)
        : engine::Behaviour<InputManager>(other), _doubleTapLimit(other._doubleTapLimit) {}

    void awake() override;
    void start() override;
    void update() override;

    void GetInputValues();
    // Stamps the press time (real time) and tells whether it follows the previous press closely enough.
    bool CheckDoubleTap();
    // Whether the pointer is over any user-interface element.
    bool IsPointerOverUIObject();
    // The speed-up of a double tap (the speed-up action's work): time scale 3, cancelling any slow-down,
    // a soft haptic and the hint hidden later; unless `held`, the slow-down starts at once.
    void SpeedUp(bool held);
    // Hides the tap-to-speed-up hint (run as a delayed call).
    void DisableTapToSpeed();
    // Time scale back to 2 after 0.5 s of game time, then to 1 after another 0.5 s.
    engine::Routine DelayResetTimer();

    // Largest gap in real seconds between two presses that still counts as a double tap.
    float DoubleTapLimit() const { return _doubleTapLimit; }
    // From a speed-up until its slow-down is back at normal speed (what the HUD shows as running).
    bool IsSpeedingUp() const { return speedingUp_; }

private:
    void HandlePress(const engine::Vec3& pointer);
    void HandleHeld(const engine::Vec3& pointer);
    void HandleRelease(const engine::Vec3& pointer);
    void Forward(const engine::Vec3& pointer, engine::TouchPhase phase);

    GameStateAdapter _gameStateAdapter;
    engine::Ref<PlayerController> _playerController;
    engine::Vec3 _inputInitialPosition{0, 0, 0};
    engine::Vec3 _inputPreviousPosition{0, 0, 0};
    float _currentTouchTime = 0;
    float _prevTouchTime = 0;
    float _doubleTapLimit = 0.3f;
    bool speedingUp_ = false;
    bool pressOnControl_ = false;  // the current touch began on a control that takes a click
};
