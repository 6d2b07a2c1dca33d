#pragma once
// The vibration switch of the settings record (Settings.Vibration) as an on/off button; shows the stored
// value every time it is enabled.
#include "engine/ui/DerivedBehaviour.h"
#include "game/tools/ToggleButtonBase.h"

class ToggleButtonVibration : public engine::DerivedBehaviour<ToggleButtonVibration, ToggleButtonBase> {
public:
    void onEnable() override;
    // Shows the setting again when something else changed it.
    void update() override;

protected:
    void OnOnSelected() override;
    void OnOffSelected() override;
};
