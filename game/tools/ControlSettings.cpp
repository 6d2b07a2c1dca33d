/*
 * Ties one slider to the record's player speed. Changes made elsewhere reach the slider silently
 * through update, while a moved slider goes out as a tuning action and is not written to the
 * record here.
 */
#include "game/tools/ControlSettings.h"

#include "game/data/ActionDispatcher.h"
#include "game/data/ActionWords.h"
#include "game/data/GlobalVariables.h"

void ControlSettings::onEnable() {
    const auto& data = GlobalVariables::GameData;
    SliderBinder* binder = PlayerSpeedSliderBinder.get();
    if (data && binder) binder->UpdateGivenValue(data->Player.PlayerSpeed);
    if (data) shown_ = data->Player.PlayerSpeed;
}

void ControlSettings::update() {
    const auto& data = GlobalVariables::GameData;
    SliderBinder* binder = PlayerSpeedSliderBinder.get();
    if (!data || !binder || data->Player.PlayerSpeed == shown_) return;
    // Remembered so that the slider is touched again only when the record's speed next differs.
    shown_ = data->Player.PlayerSpeed;
    if (engine::Slider* slider = binder->FindSlider()) slider->setValueWithoutNotify(shown_);
    binder->ValueChange(shown_);
}

void ControlSettings::OnPlayerSpeedChanged(float value) {
    const auto& data = GlobalVariables::GameData;
    // Showing the stored speed on the slider hands it back unchanged: not a player's change.
    if (!data || data->Player.PlayerSpeed == value) return;
    ActionDispatcher::Current().Execute(ActionWords::kTune, ActionWords::Tune("PlayerSpeed", value));
}

void ControlSettings::OnResetButtonClicked() {
    // With 5 stored, the slider's move to 3.5 reaches OnPlayerSpeedChanged, which sees a different
    // value and dispatches it.
    if (SliderBinder* binder = PlayerSpeedSliderBinder.get()) binder->UpdateGivenValue(_playerSpeedDefaultValue);
}
