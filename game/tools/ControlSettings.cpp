#include "game/tools/ControlSettings.h"

#include "game/data/GlobalVariables.h"

void ControlSettings::onEnable() {
    const auto& data = GlobalVariables::GameData;
    SliderBinder* binder = PlayerSpeedSliderBinder.get();
    if (data && binder) binder->UpdateGivenValue(data->Player.PlayerSpeed);
}

void ControlSettings::OnPlayerSpeedChanged(float value) {
    if (const auto& data = GlobalVariables::GameData) data->Player.PlayerSpeed = value;
}

void ControlSettings::OnResetButtonClicked() {
    if (SliderBinder* binder = PlayerSpeedSliderBinder.get()) binder->UpdateGivenValue(_playerSpeedDefaultValue);
}
