#pragma once
// The control page of the tuning panel: one slider for the stored player speed (Player.PlayerSpeed),
// loaded from the record every time the page is enabled, and shown again while the page is open when
// the record's value changes.
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/tools/SliderBinder.h"

class ControlSettings : public engine::Behaviour<ControlSettings> {
public:
    engine::Ref<SliderBinder> PlayerSpeedSliderBinder;

    void onEnable() override;
    void update() override;
    void remapRefs(const engine::CloneMap& map) override { map.remap(PlayerSpeedSliderBinder); }

    void OnPlayerSpeedChanged(float value);
    // Moves the slider to the default speed; its change event stores it.
    void OnResetButtonClicked();

private:
    float _playerSpeedDefaultValue = 3.5f;
    float shown_ = 0;  // the speed the slider was last brought to
};
