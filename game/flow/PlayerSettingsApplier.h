#pragma once
// Puts the player's settings that shape what is drawn into effect, on the scene's first frame and again
// whenever they change: the UI scale on every canvas, and the colour-blind palette (through the content's
// palette hook, which knows the looks it changes). Quality is applied by its action at once, sound by the
// audio.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Component.h"

namespace engine {
class World;
}

class PlayerSettingsApplier : public engine::Behaviour<PlayerSettingsApplier> {
public:
    // Switches the looks of the world between the standard and the colour-blind palette.
    static inline std::function<void(engine::World&, bool colourBlind)> PaletteHook;

    void awake() override;
    void update() override;

private:
    void Apply();
    std::optional<std::uint64_t> applied_;
    std::optional<bool> palette_;
};
