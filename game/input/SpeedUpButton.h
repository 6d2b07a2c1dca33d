#pragma once
// The HUD's speed-up button: a press dispatches the speed-up action, the same speed and slow-down as a
// double tap's (time scale 3, then 2 after half a second of game time, then 1), and the button is lit
// with its icon in the accent colour for as long as the game runs faster.
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/UiLook.h"

class SpeedUpButton : public engine::Behaviour<SpeedUpButton> {
public:
    engine::Ref<engine::UiLook> look;  // lit while running, its icon in iconRunning
    engine::Color iconIdle{1, 1, 1, 1};
    engine::Color iconRunning{1, 1, 1, 1};

    void OnSpeedUpButtonClicked();
    // Whether the game runs sped up now (the button is lit).
    static bool Running();
    void lateUpdate() override;
    void remapRefs(const engine::CloneMap& map) override { map.remap(look); }
};
