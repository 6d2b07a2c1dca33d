#pragma once
// Switches a stored on/off setting of the record: sound ("toggle-sound") or vibration
// ("toggle-vibration"). Without an argument it flips the setting; "on" or "off" sets it. It is kept with
// the record at the next save point.
#include "game/actions/PlayerAction.h"
#include "game/data/SettingsData.h"

class ToggleSettingAction : public PlayerAction {
public:
    static constexpr const char* kSound = "toggle-sound";
    static constexpr const char* kVibration = "toggle-vibration";

    ToggleSettingAction(const char* name, bool SettingsData::*field) : name_(name), field_(field) {}
    const char* Name() const override { return name_; }
    const char* Usage() const override { return "[on|off]"; }
    ActionQuery Query(const ActionArgs& args) const override;
    bool Apply(const ActionArgs& args) override;

private:
    const char* name_;
    bool SettingsData::*field_;
};
