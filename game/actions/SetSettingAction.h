#pragma once
// Changes one of the player's own settings (PlayerSettings, kept in settings.json) or the window's full
// screen, as the settings screen does: `set-setting NAME VALUE` with
//   music on|off            effect-volume 0..1        music-volume 0..1
//   ui-scale 0.75..1.5      colour-blind on|off       quality auto|0|1|2|3
//   full-screen on|off      (only where the platform has a window that can fill its screen)
// A new quality takes effect at once (tier, render scale, frame rate); the UI scale and the palette from
// the next frame (PlayerSettingsApplier). Sound and vibration are the record's, changed by toggle-sound
// and toggle-vibration.
#include "game/data/ActionWords.h"
#include "game/data/PlayerAction.h"

class SetSettingAction : public PlayerAction {
public:
    static constexpr const char* kName = ActionWords::kSetSetting;
    static constexpr const char* kMusic = "music";
    static constexpr const char* kEffectVolume = "effect-volume";
    static constexpr const char* kMusicVolume = "music-volume";
    static constexpr const char* kUiScale = "ui-scale";
    static constexpr const char* kColourBlind = "colour-blind";
    static constexpr const char* kQuality = "quality";
    static constexpr const char* kFullScreen = "full-screen";

    const char* Name() const override { return kName; }
    const char* Usage() const override { return "NAME VALUE"; }
    ActionQuery Query(const GameState& state, const engine::World& world, const ActionArgs& args) const override;
    bool Apply(GameState& state, engine::World& world, const ActionArgs& args, const ActionQuery& answer) override;
};
