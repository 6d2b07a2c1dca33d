/*
 * Polls the settings' version each frame and goes on to the UI system only when it differs from
 * the one last applied.
 */
#include "game/flow/PlayerSettingsApplier.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "game/data/PlayerSettings.h"

void PlayerSettingsApplier::awake() { Apply(); }

void PlayerSettingsApplier::update() { Apply(); }

void PlayerSettingsApplier::Apply() {
    engine::World& world = sceneObject().scene().world();
    const PlayerSettings& settings = PlayerSettings::Of(world);
    // Empty until the first pass, so that pass gets through whatever the version is.
    if (applied_ && *applied_ == settings.Version()) return;
    applied_ = settings.Version();
    world.subsystem<engine::UiSystem>().setUserScale(settings.UiScale);
    // The palette is remembered separately: a new version that leaves it unchanged does not call
    // the hook again.
    if (!palette_ || *palette_ != settings.ColourBlindPalette) {
        palette_ = settings.ColourBlindPalette;
        if (PaletteHook) PaletteHook(world, settings.ColourBlindPalette);
    }
}
