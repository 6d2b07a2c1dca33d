#include "game/tools/ToggleButtonVibration.h"

#include "game/data/GlobalVariables.h"

void ToggleButtonVibration::onEnable() {
    if (const auto& data = GlobalVariables::GameData) ShowStored(data->Settings.Vibration);
}

void ToggleButtonVibration::OnOnSelected() {
    if (const auto& data = GlobalVariables::GameData) data->Settings.Vibration = true;
}

void ToggleButtonVibration::OnOffSelected() {
    if (const auto& data = GlobalVariables::GameData) data->Settings.Vibration = false;
}
