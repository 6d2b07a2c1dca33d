#pragma once
// The widget kit every screen is built from: the colours and measures of content/data/ui_theme.json,
// the button styles, and the set-up of the world's UI painter (fonts, painter theme, icon shapes).
// Panels, buttons and labels made through UiBuilder take their look from here, so a new screen needs
// no drawing code of its own.
#include <string>

#include "engine/math/Math.h"
#include "engine/ui/UiTheme.h"

namespace engine {
class World;
}

namespace content {

class ContentFile;
class LoadedContent;

enum class ButtonStyle { Primary, Secondary, Danger, Success, Neutral };

struct UiKit {
    engine::Color primary, onPrimary, secondary, onSecondary, danger, onDanger, success, onSuccess;
    engine::Color card, onCard, cardOutline, plate, onPlate, accent, page, onPage, row, scrim, coin;
    engine::Color patienceFull, patienceHalf, patienceEmpty, bubble;
    float buttonRadius = 28, cardRadius = 44, plateRadius = 30, outline = 5;
    std::string regularFont, boldFont;
    engine::UiTheme painter;  // the painter's shades, shadow and widget colours

    engine::Color fill(ButtonStyle style) const;
    engine::Color on(ButtonStyle style) const;

    // data/ui_theme.json as read and checked (a ContentError naming the file and field when bad).
    static UiKit Read(const ContentFile& file);
    static const UiKit& Of(LoadedContent& content);
    // The current world's.
    static const UiKit& Get();
};

// The name the bold font goes by in Text::font.
inline constexpr const char* kBoldFont = "Bold";
// Where the font files are looked for, relative to the running executable.
std::string FontFolder();

// Sets up the world's UI painter once: fonts, the painter's theme and the icon shapes, and registers it
// as a frame contributor. Nothing is drawn or loaded until a renderer builds a frame.
void InstallUiPainter(engine::World& world);

}  // namespace content
