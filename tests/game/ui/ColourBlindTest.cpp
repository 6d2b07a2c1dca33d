// No meaning carried by red against green alone: measured on pictures of the HUD as the painter draws it
// (on the CPU), through the standard simulations of the three colour-vision deficiencies at full
// severity. With the colour-blind palette the patience bar's full, half and nearly empty colours, and the
// upgrade buttons' ready, short of money, locked and done looks, stay at least 15 apart (CIEDE2000) for
// every kind of vision, the bar's shape changes as patience runs out, and the kit's text keeps a contrast
// of at least 4.5:1 on what it sits on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/ui/UiBuilder.h"
#include "content/ui/UiKit.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLook.h"
#include "game/data/PlayerSettings.h"
#include "tests/game/ui/UiScreensWorld.h"
#include "tests/support/ColourVision.h"
#include "tests/support/Contrast.h"

namespace {

using colourvision::Apart;
using colourvision::AllVisions;
using colourvision::NameOf;
using colourvision::Rgb;

constexpr double kApart = 15;

struct Named {
    std::string name;
    Rgb colour;
};

// Every pair at least kApart for every kind of vision; returns the closest pair's difference.
double ExpectAllApart(const std::vector<Named>& colours, const std::string& what) {
    double closest = 1e9;
    for (const colourvision::Vision v : AllVisions())
        for (std::size_t i = 0; i < colours.size(); ++i)
            for (std::size_t j = i + 1; j < colours.size(); ++j) {
                const double d = Apart(colours[i].colour, colours[j].colour, v);
                closest = std::min(closest, d);
                EXPECT_GE(d, kApart) << what << ": " << colours[i].name << " and " << colours[j].name << " under "
                                     << NameOf(v);
            }
    return closest;
}

Rgb PixelAt(const engine::PixelImage& image, engine::Vec2 at) {
    // The picture's rows run top to bottom; the UI's y points up.
    return colourvision::FromPixel(image.pixel(static_cast<int>(at.x), image.height - 1 - static_cast<int>(at.y)));
}

class ColourBlindHud : public ::testing::Test {
protected:
    void Palette(bool colourBlind) {
        PlayerSettings& settings = PlayerSettings::Of(*s.world);
        settings.ColourBlindPalette = colourBlind;
        settings.MarkChanged();
        s.step(2);
    }
    // Three patience bars in the look of the customers' (the template's own), at full, half and nearly
    // empty, on a canvas of their own.
    std::vector<engine::Image*> PatienceBars() {
        const engine::UiLook* authored = nullptr;
        s.world->forEachLiveObject([&](engine::SceneObject& o) {
            if (const auto* look = o.getComponent<engine::UiLook>(); look && look->tintByFill && !authored) authored = look;
        });
        engine::SceneObject* customer = s.world->resources().loadTemplate("Actors/Customer");
        EXPECT_NE(customer, nullptr);
        if (customer && !authored)
            if (auto* bar = customer->getComponentInChildren<engine::UiLook>(true); bar && bar->tintByFill) authored = bar;
        EXPECT_NE(authored, nullptr) << "the customer's bar colours itself by its fill";
        engine::SceneObject& canvas = content::MakeCanvas(*s.world, "PatienceCanvas", 50);
        std::vector<engine::Image*> bars;
        for (int i = 0; i < 3; ++i) {
            engine::Image& bar = content::MakeImage(canvas.transform(), "Bar" + std::to_string(i), {0.5f, 0.5f},
                                                    {600, 60}, {0, 200.0f - 200.0f * static_cast<float>(i)}, {1, 1, 1, 1});
            bar.type = engine::Image::Type::Filled;
            auto& look = bar.sceneObject().addComponent<engine::UiLook>();
            look.tintByFill = true;
            if (authored) {
                look.fillFull = authored->fillFull;
                look.fillHalf = authored->fillHalf;
                look.fillEmpty = authored->fillEmpty;
            }
            bars.push_back(&bar);
        }
        bars[0]->setFillAmount(1.0f);
        bars[1]->setFillAmount(0.5f);
        bars[2]->setFillAmount(0.1f);
        // The nearly empty bar blinks twice a second: paint it in the half-second's lit part.
        while (std::fmod(s.world->time().unscaledTime, 0.5) > 0.2) s.step();
        return bars;
    }
    // Pixels of a bar's row at `x` of its width (the middle of a segment).
    Rgb BarColour(const engine::PixelImage& picture, const engine::Image& bar, float x) {
        const engine::Rect r = engine::RectTransform::screenRectOf(bar.sceneObject(), s.ui().screenSize());
        return PixelAt(picture, {r.x + r.width * x, r.center().y});
    }
    // The blocks along a bar's middle row: how many stretches of it are painted (not the backdrop).
    int Blocks(const engine::PixelImage& picture, const engine::Image& bar, Rgb backdrop) {
        const engine::Rect r = engine::RectTransform::screenRectOf(bar.sceneObject(), s.ui().screenSize());
        int blocks = 0;
        bool inBlock = false;
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
            const Rgb p = PixelAt(picture, {static_cast<float>(x), r.center().y});
            const bool painted = std::abs(p.r - backdrop.r) + std::abs(p.g - backdrop.g) + std::abs(p.b - backdrop.b) > 0.1;
            if (painted && !inBlock) ++blocks;
            inBlock = painted;
        }
        return blocks;
    }

    uitest::ScreensWorld s;
};

const engine::Color kBackdrop{0.55f, 0.75f, 0.6f, 1};

}  // namespace

TEST(ColourVision, TheDifferenceIsCiede2000AndTheSimulationsKeepGreysGrey) {
    // The first pair of Sharma, Wu and Dalal's test data.
    EXPECT_NEAR(colourvision::DeltaE2000({50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}), 2.0425, 1e-4);
    EXPECT_NEAR(colourvision::DeltaE2000({50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}), 27.1492, 1e-4);
    for (const colourvision::Vision v : AllVisions())
        for (const double grey : {0.0, 0.5, 1.0}) {
            const Rgb seen = colourvision::Simulate({grey, grey, grey}, v);
            EXPECT_NEAR(seen.r, grey, 0.02) << NameOf(v);
            EXPECT_NEAR(seen.b, grey, 0.02) << NameOf(v);
        }
}

TEST_F(ColourBlindHud, ThePatienceBarsColoursAndShapeCarryItsMeaningForEveryVision) {
    s.goTo(GameStates::PLAYING);
    const std::vector<engine::Image*> bars = PatienceBars();
    // The standard palette parts red from green: that is what the colour-blind one mends.
    Palette(false);
    engine::PixelImage standard = s.picture(kBackdrop);
    double closestStandard = 1e9;
    for (const colourvision::Vision v : {colourvision::Vision::Protanopia, colourvision::Vision::Deuteranopia})
        closestStandard = std::min(closestStandard,
                                   Apart(BarColour(standard, *bars[0], 0.05f), BarColour(standard, *bars[1], 0.05f), v));
    EXPECT_LT(closestStandard, kApart) << "the standard bar is a red-green scale; the measure would see it";

    Palette(true);
    const engine::PixelImage picture = s.picture(kBackdrop);
    ExpectAllApart({{"full", BarColour(picture, *bars[0], 0.05f)},
                    {"half", BarColour(picture, *bars[1], 0.05f)},
                    {"nearly empty", BarColour(picture, *bars[2], 0.05f)}},
                   "patience bar");
    // And its shape: whole blocks for what is left.
    const Rgb backdrop = colourvision::FromColor(kBackdrop);
    EXPECT_EQ(Blocks(picture, *bars[0], backdrop), 5);
    EXPECT_EQ(Blocks(picture, *bars[1], backdrop), 3);
    EXPECT_EQ(Blocks(picture, *bars[2], backdrop), 1);
}

TEST_F(ColourBlindHud, TheUpgradeButtonsStatesDifferForEveryVision) {
    s.goTo(GameStates::PLAYING);
    Palette(true);
    struct State {
        const char* name;
        const char* button;
        bool interactable, locked, done;
    };
    const std::vector<State> states{{"ready", "addButton", true, false, false},
                                    {"short of money", "kitchenButton", false, false, false},
                                    {"locked", "restarauntButton", false, true, false},
                                    {"done", "incomeButton", false, false, true}};
    for (const State& st : states) {
        engine::SceneObject* o = s.world->find(st.button);
        ASSERT_NE(o, nullptr) << st.button;
        o->getComponent<engine::Button>()->setInteractable(st.interactable);
        auto* look = o->getComponent<engine::UiLook>();
        look->locked = st.locked;
        look->done = st.done;
        look->progress = -1;
    }
    // Painted as they are set (the buttons' own refresh would set them back on the next frame).
    const engine::PixelImage picture = s.picture(kBackdrop);
    std::vector<Named> seen;
    for (const State& st : states) {
        const engine::Rect r =
            engine::RectTransform::screenRectOf(*s.world->find(st.button), s.ui().screenSize());
        // The button's own face, left of its icon and clear of its ring, labels and plate.
        seen.push_back({st.name, PixelAt(picture, {r.x + r.width * 0.12f, r.y + r.height * 0.55f})});
    }
    ExpectAllApart(seen, "upgrade button");
}

TEST_F(ColourBlindHud, TheKitsTextKeepsItsContrastForEveryVision) {
    const content::UiKit& kit = content::UiKit::Get();
    const engine::Color floorLight{0.93f, 0.86f, 0.72f, 1};  // the light floor a plate may lie over
    const engine::Color floorDark{0.2f, 0.18f, 0.16f, 1};
    // The done look lightens a button's face (the painter's default share, 0.8) under its dark labels.
    const engine::Color done{kit.primary.r + (1 - kit.primary.r) * 0.8f, kit.primary.g + (1 - kit.primary.g) * 0.8f,
                             kit.primary.b + (1 - kit.primary.b) * 0.8f, 1};
    const std::vector<std::pair<std::string, std::pair<engine::Color, engine::Color>>> pairs{
        {"on primary", {kit.onPrimary, kit.primary}},
        {"on secondary", {kit.onSecondary, kit.secondary}},
        {"on danger", {kit.onDanger, kit.danger}},
        {"on success", {kit.onSuccess, kit.success}},
        {"on card", {kit.onCard, kit.card}},
        {"on a plate over a light floor", {kit.onPlate, contrast::Over(kit.plate, floorLight)}},
        {"on a plate over a dark floor", {kit.onPlate, contrast::Over(kit.plate, floorDark)}},
        {"on the page", {kit.onPage, contrast::Over(kit.page, floorLight)}},
        {"on a row", {kit.onPage, kit.row}},
        {"on a done button", {kit.onPrimary, done}},
    };
    for (const auto& [name, colours] : pairs)
        for (const colourvision::Vision v : AllVisions()) {
            const Rgb text = colourvision::Simulate(colourvision::FromColor(colours.first), v);
            const Rgb under = colourvision::Simulate(colourvision::FromColor(colours.second), v);
            const float ratio = contrast::Contrast({static_cast<float>(text.r), static_cast<float>(text.g), static_cast<float>(text.b), 1},
                                                   {static_cast<float>(under.r), static_cast<float>(under.g),
                                                    static_cast<float>(under.b), 1});
            EXPECT_GE(ratio, 4.5f) << name << " under " << NameOf(v);
        }
}
