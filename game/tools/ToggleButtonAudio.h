#pragma once
// The sound switch of the settings record (Settings.Sounds) as an on/off button; shows the stored
// value every time it is enabled and whenever it changes while shown.
#include "engine/ui/DerivedBehaviour.h"
#include "game/tools/ToggleButtonBase.h"

class ToggleButtonAudio : public engine::DerivedBehaviour<ToggleButtonAudio, ToggleButtonBase> {
public:
    void onEnable() override;
    // Shows the setting again when something else changed it.
    void update() override;

protected:
    void OnOnSelected() override;
    void OnOffSelected() override;
};
