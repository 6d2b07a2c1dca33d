// content/data/ui_theme.json: the widget kit and the UI painter's theme, as a world's painter is set up.
// A theme that reads holds colours of channels 0 to 1 and finite measures.
#include <cmath>
#include <string>

#include "content/common/ContentFile.h"
#include "content/ui/UiKit.h"
#include "engine/core/World.h"
#include "engine/ui/UiPainter.h"
#include "fuzz/ContentChecks.h"
#include "fuzz/ContentCopy.h"
#include "fuzz/FuzzTarget.h"

namespace fuzz {

// The theme is checked along two paths: first the kit read straight from the file, then the theme
// that the painter of a new world holds once it is installed. Either path may reject a value that
// the other does not look at.
void UiThemeFile(std::string_view input) {
    ReadAsContent("data/ui_theme.json", input, [] {
        const content::UiKit kit = content::UiKit::Read(content::ContentFile::Load("data/ui_theme.json"));
        for (const engine::Color* c : {&kit.primary, &kit.onPrimary, &kit.card, &kit.scrim, &kit.coin, &kit.bubble})
            RequireColour(*c, "kit");
        // Only finiteness is asked of these measures, so a radius of -3 passes here while a NaN or
        // an infinity fails.
        for (float v : {kit.buttonRadius, kit.cardRadius, kit.plateRadius, kit.outline})
            Require(std::isfinite(v), "a kit measure that is not finite");
        engine::World world;
        content::InstallUiPainter(world);
        // The painter must be installed before this line, or the checks would not see the file's
        // theme. The reference points into the world, which has to outlive it.
        const engine::UiTheme& t = world.subsystem<engine::UiPainter>().theme;
        Require(std::isfinite(t.shadowOffset.x) && std::isfinite(t.shadowOffset.y), "a shadow offset that is not finite");
        for (float v : {t.pressedShade, t.pressedOffset, t.disabledShade, t.disabledSaturation})
            Require(std::isfinite(v), "a painter measure that is not finite");
        for (const engine::Color* c : {&t.shadowColor, &t.sliderTrack, &t.sliderFill, &t.sliderKnob, &t.toggleOn,
                                       &t.toggleOff, &t.fieldText, &t.caret, &t.fieldFocusOutline})
            RequireColour(*c, "painter");
    });
}

}  // namespace fuzz
