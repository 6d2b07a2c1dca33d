#pragma once
// Switches a stored on/off setting of the record: sound ("toggle-sound") or vibration
// ("toggle-vibration"). Without an argument it flips the setting; "on" or "off" sets it. It is kept with
// the record at the next save point.
#include "game/data/ActionWords.h"
#include "game/data/PlayerAction.h"
#include "game/data/SettingsData.h"

class ToggleSettingAction : public PlayerAction {
public:
    static constexpr const char* kSound = ActionWords::kToggleSound;
    static constexpr const char* kVibration = ActionWords::kToggleVibration;

    ToggleSettingAction(const char* name, bool SettingsData::*field) : name_(name), field_(field) {}
    const char* Name() const override { return name_; }
    const char* Usage() const override { return "[on|off]"; }
    ActionQuery Query(const GameState& state, const engine::World& world, const ActionArgs& args) const override;
    bool Apply(GameState& state, engine::World& world, const ActionArgs& args, const ActionQuery& answer) override;

private:
    const char* name_;
    bool SettingsData::*field_;
};
