#pragma once
// The widget kit every screen is built from: the colours and measures of content/data/ui_theme.json,
// the button styles, and the set-up of the world's UI painter (fonts, painter theme, icon shapes).
// Panels, buttons and labels made through UiBuilder take their look from here, so a new screen needs
// no drawing code of its own.
#include <string>

#include "engine/math/Math.h"

namespace engine {
class World;
}

namespace content {

enum class ButtonStyle { Primary, Secondary, Danger, Success, Neutral };

struct UiKit {
    engine::Color primary, onPrimary, secondary, onSecondary, danger, onDanger, success, onSuccess;
    engine::Color card, onCard, cardOutline, plate, onPlate, accent, page, onPage, row, scrim, coin;
    engine::Color patienceFull, patienceHalf, patienceEmpty, bubble;
    float buttonRadius = 28, cardRadius = 44, plateRadius = 30, outline = 5;
    std::string regularFont, boldFont;

    engine::Color fill(ButtonStyle style) const;
    engine::Color on(ButtonStyle style) const;

    // Read once from data/ui_theme.json; a bad file throws ContentError naming the file and field.
    static const UiKit& Get();
    // The same read afresh, not kept (the check of an edited file).
    static UiKit Read();
};

// The name the bold font goes by in Text::font.
inline constexpr const char* kBoldFont = "Bold";
// Where the font files are looked for, relative to the running executable.
std::string FontFolder();

// Sets up the world's UI painter once: fonts, the painter's theme and the icon shapes, and registers it
// as a frame contributor. Nothing is drawn or loaded until a renderer builds a frame.
void InstallUiPainter(engine::World& world);

}  // namespace content
