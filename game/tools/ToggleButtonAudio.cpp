#include "game/tools/ToggleButtonAudio.h"

#include "game/data/ActionDispatcher.h"
#include "game/data/ActionWords.h"
#include "game/data/GlobalVariables.h"

namespace {

// Through the player action, and only when the setting changes: showing the stored value on enable
// writes nothing.
void Store(bool on) {
    const auto& data = GlobalVariables::GameData;
    if (!data || data->Settings.Sounds == on) return;
    ActionDispatcher::Current().Execute(ActionWords::kToggleSound, {on ? "on" : "off"});
}

}  // namespace

void ToggleButtonAudio::onEnable() {
    if (const auto& data = GlobalVariables::GameData) ShowStored(data->Settings.Sounds);
}

void ToggleButtonAudio::update() {
    if (const auto& data = GlobalVariables::GameData; data && isOn != data->Settings.Sounds)
        ShowStored(data->Settings.Sounds);
}

void ToggleButtonAudio::OnOnSelected() { Store(true); }

void ToggleButtonAudio::OnOffSelected() { Store(false); }
