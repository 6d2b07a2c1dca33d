/*
 * Reads the UI theme JSON into a UiKit and hands that look to the widgets and to the world's UI
 * painter. Read takes every value through the content file by its dotted path, so a bad value is
 * reported under the field it came from. Of asks the loaded content for the kit and supplies Read
 * as the way to make it, and Get does the same for the current content. InstallUiPainter fills in
 * the painter's fonts, theme and icon shapes, then attaches it to the world.
 */
#include "content/ui/UiKit.h"

#include "content/common/ContentFile.h"
#include "content/common/LoadedContent.h"
#include "content/ui/UiIcons.h"
#include "engine/core/World.h"
#include "engine/io/FileSystem.h"
#include "engine/ui/UiPainter.h"

namespace content {

namespace {

// Alpha starts at 1, so [1, 0.5, 0] gives the opaque colour {1, 0.5, 0, 1}. The code after each
// check relies on f.fail not returning.
engine::Color color(const ContentFile& f, const std::string& path) {
    const nlohmann::json& v = f.at(path);
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) f.fail(path, "must be [r, g, b] or [r, g, b, a]");
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) f.fail(path, "must hold numbers");
        c[i] = v[i].get<float>();
        // Written as a negated range test so that a NaN, which fails every comparison, is refused
        // as well.
        if (!(c[i] >= 0 && c[i] <= 1)) f.fail(path, "must hold values from 0 to 1");
    }
    return {c[0], c[1], c[2], c[3]};
}

engine::Vec2 vec2(const ContentFile& f, const std::string& path) {
    const nlohmann::json& v = f.at(path);
    // The size test has to come before v[0] and v[1], because indexing a const JSON array past its
    // end is undefined.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) f.fail(path, "must be [x, y]");
    // The index is added to the path so that a conversion error can point at one element, such as
    // "painter.shadowOffset[1]".
    return {f.toFloat(v[0], path + "[0]"), f.toFloat(v[1], path + "[1]")};
}

}  // namespace

UiKit UiKit::Read(const ContentFile& f) {
    UiKit k;
    k.regularFont = f.text("fonts.regular");
    k.boldFont = f.text("fonts.bold");
    // Pairs each colour member with its key under "colors". A colour added to UiKit needs a row
    // here, or Read leaves it at its default.
    const std::pair<engine::Color UiKit::*, const char*> colors[] = {
        {&UiKit::primary, "primary"}, {&UiKit::onPrimary, "onPrimary"}, {&UiKit::secondary, "secondary"},
        {&UiKit::onSecondary, "onSecondary"}, {&UiKit::danger, "danger"}, {&UiKit::onDanger, "onDanger"},
        {&UiKit::success, "success"}, {&UiKit::onSuccess, "onSuccess"}, {&UiKit::card, "card"},
        {&UiKit::onCard, "onCard"}, {&UiKit::cardOutline, "cardOutline"}, {&UiKit::plate, "plate"},
        {&UiKit::onPlate, "onPlate"}, {&UiKit::accent, "accent"}, {&UiKit::page, "page"}, {&UiKit::onPage, "onPage"},
        {&UiKit::row, "row"}, {&UiKit::scrim, "scrim"}, {&UiKit::coin, "coin"},
        {&UiKit::patienceFull, "patienceFull"}, {&UiKit::patienceHalf, "patienceHalf"},
        {&UiKit::patienceEmpty, "patienceEmpty"}, {&UiKit::bubble, "bubble"},
    };
    for (const auto& [field, name] : colors) k.*field = color(f, std::string("colors.") + name);
    k.buttonRadius = f.number("sizes.buttonRadius");
    k.cardRadius = f.number("sizes.cardRadius");
    k.plateRadius = f.number("sizes.plateRadius");
    k.outline = f.number("sizes.outline");
    // A reference into k, so the values set below travel with the returned kit.
    engine::UiTheme& t = k.painter;
    t.pressedShade = f.number("painter.pressedShade");
    t.pressedOffset = f.number("painter.pressedOffset");
    t.disabledShade = f.number("painter.disabledShade");
    t.disabledSaturation = f.number("painter.disabledSaturation");
    t.shadowOffset = vec2(f, "painter.shadowOffset");
    t.shadowColor = color(f, "painter.shadowColor");
    t.sliderTrack = color(f, "painter.sliderTrack");
    t.sliderFill = color(f, "painter.sliderFill");
    t.sliderKnob = color(f, "painter.sliderKnob");
    t.toggleOn = color(f, "painter.toggleOn");
    t.toggleOff = color(f, "painter.toggleOff");
    t.fieldText = color(f, "painter.fieldText");
    t.caret = color(f, "painter.caret");
    t.fieldFocusOutline = color(f, "painter.fieldFocusOutline");
    return k;
}

const UiKit& UiKit::Of(LoadedContent& content) {
    return content.once<UiKit>([](LoadedContent& c) { return Read(c.file("data/ui_theme.json")); });
}

const UiKit& UiKit::Get() { return Of(LoadedContent::Current()); }

// Neutral has no colour of its own and borrows the plate's, as on() does with onPlate.
engine::Color UiKit::fill(ButtonStyle style) const {
    switch (style) {
    case ButtonStyle::Primary: return primary;
    case ButtonStyle::Secondary: return secondary;
    case ButtonStyle::Danger: return danger;
    case ButtonStyle::Success: return success;
    case ButtonStyle::Neutral: return plate;
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return primary;
}

// Must cover the same styles as fill(). A style added to only one of them would mix its own colour
// with the primary fallback of the other.
engine::Color UiKit::on(ButtonStyle style) const {
    switch (style) {
    case ButtonStyle::Primary: return onPrimary;
    case ButtonStyle::Secondary: return onSecondary;
    case ButtonStyle::Danger: return onDanger;
    case ButtonStyle::Success: return onSuccess;
    case ButtonStyle::Neutral: return onPlate;
    }
    return onPrimary;
}

// Returns an empty string when the executable's folder is unknown, instead of joining the font
// directory to an empty base.
std::string FontFolder() {
    const std::string exe = engine::FontLibrary::executableFolder();
    return exe.empty() ? std::string() : engine::fs::join(exe, GAME_FONT_DIR_FROM_BIN);
}

void InstallUiPainter(engine::World& world) {
    world.subsystem<engine::RenderAssets>();  // first, so it outlives the painter's registration
    engine::UiPainter& painter = world.subsystem<engine::UiPainter>();
    const UiKit& kit = UiKit::Of(LoadedContent::Of(world));
    painter.fonts().setSearchFolders({FontFolder()});
    painter.fonts().setFile("", kit.regularFont);
    painter.fonts().setFile(kBoldFont, kit.boldFont);
    painter.theme = kit.painter;
    RegisterIconShapes(painter);
    // Attached last, once the fonts, theme and icon shapes are in place.
    painter.attach(world);
}

}  // namespace content
