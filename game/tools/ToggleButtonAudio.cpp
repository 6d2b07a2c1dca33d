#include "game/tools/ToggleButtonAudio.h"

#include "game/data/GlobalVariables.h"

void ToggleButtonAudio::onEnable() {
    if (const auto& data = GlobalVariables::GameData) ShowStored(data->Settings.Sounds);
}

void ToggleButtonAudio::OnOnSelected() {
    if (const auto& data = GlobalVariables::GameData) data->Settings.Sounds = true;
}

void ToggleButtonAudio::OnOffSelected() {
    if (const auto& data = GlobalVariables::GameData) data->Settings.Sounds = false;
}
