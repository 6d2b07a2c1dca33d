#include "game/tools/ToggleButtonVibration.h"

#include "game/data/ActionDispatcher.h"
#include "game/data/ActionWords.h"
#include "game/data/GlobalVariables.h"

namespace {

// Through the player action, and only when the setting changes: showing the stored value on enable
// writes nothing.
void Store(bool on) {
    const auto& data = GlobalVariables::GameData;
    if (!data || data->Settings.Vibration == on) return;
    ActionDispatcher::Current().Execute(ActionWords::kToggleVibration, {on ? "on" : "off"});
}

}  // namespace

void ToggleButtonVibration::onEnable() {
    if (const auto& data = GlobalVariables::GameData) ShowStored(data->Settings.Vibration);
}

void ToggleButtonVibration::update() {
    if (const auto& data = GlobalVariables::GameData; data && isOn != data->Settings.Vibration)
        ShowStored(data->Settings.Vibration);
}

void ToggleButtonVibration::OnOnSelected() { Store(true); }

void ToggleButtonVibration::OnOffSelected() { Store(false); }
