// The real screens as the UI painter draws them: every drawn button is hit where it is drawn, every
// label reads against its own panel, and a label drawn on the CPU shows glyphs.
#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/ui/TuningPanelBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/economy/MoneyManager.h"
#include "tests/game/ui/UiScreensWorld.h"
#include "tests/support/Contrast.h"

namespace screenstest {

using engine::Color;
using engine::DrawnWidget;

struct Screen {
    const char* name;
    std::function<void(uitest::ScreensWorld&)> open;
    int controls = 1;  // at least this many drawn controls (a tap anywhere leaves the main menu)
};
void PrintTo(const Screen& c, std::ostream* os) { *os << c.name; }

void Press(uitest::ScreensWorld& s, const char* name) {
    ASSERT_EQ(s.ui().press(name), engine::UiSystem::PressResult::Clicked) << name;
    s.step(2);
}

const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens{
        {"MainMenu", [](uitest::ScreensWorld&) {}, 0},
        {"Playing",
         [](uitest::ScreensWorld& s) {
             s.goTo(GameStates::PLAYING);
             // Enough money for some upgrades, so both looks are on screen.
             MoneyManager::instance->AddMoney(160);
             s.step(2);
         }},
        {"Tuning",
         [](uitest::ScreensWorld& s) {
             s.goTo(GameStates::PLAYING);
             Press(s, content::kSettingsButtonName);
         }},
        {"CameraPage",
         [](uitest::ScreensWorld& s) {
             s.goTo(GameStates::PLAYING);
             Press(s, content::kSettingsButtonName);
             Press(s, content::kCameraPageButtonName);
         }},
        {"ControlPage",
         [](uitest::ScreensWorld& s) {
             s.goTo(GameStates::PLAYING);
             Press(s, content::kSettingsButtonName);
             Press(s, content::kControlPageButtonName);
         }},
        {"LevelComplete", [](uitest::ScreensWorld& s) { s.goTo(GameStates::LEVEL_COMPLETE); }},
        {"LevelFail", [](uitest::ScreensWorld& s) { s.goTo(GameStates::LEVEL_FAIL); }},
        {"Boot", [](uitest::ScreensWorld& s) { s.world->loadSceneNow(content::kBootScene); }, 0},
    };
    return screens;
}

std::vector<DrawnWidget> Drawn(uitest::ScreensWorld& s) {
    std::vector<DrawnWidget> drawn;
    s.painter().setRecorder(&drawn);
    s.paint();
    s.painter().setRecorder(nullptr);
    return drawn;
}

using contrast::Contrast;
using contrast::Over;

class EachScreen : public ::testing::TestWithParam<Screen> {};

TEST_P(EachScreen, TheCentreOfEveryDrawnControlHitsThatControl) {
    uitest::ScreensWorld s;
    GetParam().open(s);
    const std::vector<DrawnWidget> drawn = Drawn(s);
    int checked = 0;
    for (const DrawnWidget& d : drawn) {
        const auto* image = dynamic_cast<const engine::Image*>(d.widget);
        if (!image) continue;
        const engine::SceneObject& o = image->sceneObject();
        const engine::Selectable* control = o.getComponent<engine::Selectable>();
        if (!control || !control->isActiveAndEnabled()) continue;
        // Scrolled out of its list: not drawn, not pressable.
        const engine::Vec2 centre = d.rect.center();
        const engine::Rect clip = engine::maskClip(o, s.ui().screenSize());
        if (clip.width > 0 && !clip.contains(centre)) continue;
        SCOPED_TRACE(o.name());
        EXPECT_EQ(s.ui().selectableAt(centre), control);
        ++checked;
    }
    EXPECT_GE(checked, GetParam().controls) << "too few controls drawn on " << GetParam().name;
}

TEST_P(EachScreen, EveryLabelKeepsFourAndAHalfToOneAgainstItsOwnPanel) {
    uitest::ScreensWorld s;
    GetParam().open(s);
    const std::vector<DrawnWidget> drawn = Drawn(s);
    // A label's own panel: the nearest image above it (or on it) drawn solid under the label's middle.
    auto backplateOf = [&](const engine::SceneObject& label, engine::Vec2 middle) -> const DrawnWidget* {
        for (const engine::Transform* t = &label.transform(); t; t = t->parent()) {
            for (const DrawnWidget& d : drawn) {
                const auto* image = dynamic_cast<const engine::Image*>(d.widget);
                if (image && &image->sceneObject() == &t->sceneObject() && image->sprite.empty() &&
                    d.color.a >= 0.85f && d.rect.contains(middle))
                    return &d;
            }
        }
        return nullptr;
    };
    int checked = 0;
    for (const DrawnWidget& d : drawn) {
        const auto* text = dynamic_cast<const engine::Text*>(d.widget);
        if (!text || text->text().empty()) continue;
        SCOPED_TRACE(text->sceneObject().name() + " \"" + text->text() + "\"");
        const DrawnWidget* plate = backplateOf(text->sceneObject(), d.rect.center());
        ASSERT_NE(plate, nullptr) << "a label with no panel or backplate of its own";
        // Whatever shows through a slightly see-through plate, from black to white.
        for (Color under : {Color{0, 0, 0, 1}, Color{1, 1, 1, 1}})
            EXPECT_GE(Contrast(text->color, Over(plate->color, under)), 4.5f)
                << "on " << plate->widget->sceneObject().name();
        ++checked;
    }
    EXPECT_GE(checked, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, EachScreen, ::testing::ValuesIn(Screens()), testsupport::CaseName());

using uitest::Ink;

TEST(ScreenText, TheBootScreenShowsTheGamesName) {
    uitest::ScreensWorld s;
    s.world->loadSceneNow(content::kBootScene);
    const std::vector<DrawnWidget> drawn = Drawn(s);
    bool named = false;
    for (const DrawnWidget& d : drawn)
        if (const auto* t = dynamic_cast<const engine::Text*>(d.widget); t && t->text() == "Idle Restaurant") named = true;
    EXPECT_TRUE(named);
    EXPECT_GE(drawn.size(), 4u);
}

TEST(ScreenText, ALabelDrawnOnTheCpuShowsItsGlyphsInsideItsRect) {
    uitest::ScreensWorld s;
    const std::vector<DrawnWidget> drawn = Drawn(s);
    const engine::PixelImage picture = s.picture();
    for (const char* name : {"TitleText", "LevelText", "TapToPlayText"}) {
        SCOPED_TRACE(name);
        const DrawnWidget* label = nullptr;
        for (const DrawnWidget& d : drawn)
            if (d.widget->sceneObject().name() == name && dynamic_cast<const engine::Text*>(d.widget)) label = &d;
        ASSERT_NE(label, nullptr);
        const auto& text = *static_cast<const engine::Text*>(label->widget);
        const Ink ink = uitest::InkIn(picture, label->rect, text.color, 0.2f);
        // Some of the rect is ink, most is not (a filled block or nothing both fail).
        EXPECT_GT(ink.pixels, ink.area / 50);
        EXPECT_LT(ink.pixels, ink.area / 2);
        // The letters stand apart: at least one run of ink columns per word's letter, less touching pairs.
        std::size_t letters = 0;
        for (char c : text.text()) letters += c != ' ' ? 1 : 0;
        EXPECT_GE(ink.columnRuns, static_cast<int>(letters) * 2 / 3);
        EXPECT_LE(ink.columnRuns, static_cast<int>(letters) + 2);
    }
}

}  // namespace screenstest
