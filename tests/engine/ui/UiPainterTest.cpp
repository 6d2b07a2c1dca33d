/*
 * These tests build widgets in a World, let UiPainter turn them into a UiDrawList and check the
 * result on the CPU, without a graphics device. The fixture supplies a stretched root canvas and
 * helpers that add boxes and images; paint() then returns a fresh list, whose quads are found
 * again by their exact colour. Painting reads the widgets as they stand, so a test calls step()
 * only where queued input or time has to take effect first. Tests about the look of single widgets
 * read the painter's recorder instead of vertices. The scroll tests extend the fixture with a
 * masked view over a longer content.
 */
#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

#include <set>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLook.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/FontFiles.h"

using namespace engine;

namespace paintertest {

constexpr float kDt = 1.0f / 60;

// Widgets on one canvas over the 1080x1920 reference screen, painted on the CPU.
class UiPainterTest : public ::testing::Test {
protected:
    // The root is stretched over the screen, so a box placed directly under it has its rect in
    // screen pixels while the screen is at its reference size.
    UiPainterTest() {
        painter().fonts().setSearchFolders({fonttest::FontFolder()});
        painter().fonts().setFile("", "DejaVuSans.ttf");
        root = &world.createObject("Canvas");
        root->addComponent<Canvas>();
        root->addComponent<RectTransform>().stretch();
    }
    UiPainter& painter() { return world.subsystem<UiPainter>(); }
    UiSystem& ui() { return world.subsystem<UiSystem>(); }
    // The rect is measured from the parent's bottom-left corner, not the screen's. A box {0, 150,
    // 200, 200} inside a parent at (100, 100) therefore starts at (100, 250) on the screen.
    SceneObject& box(SceneObject& parent, const std::string& name, Rect r) {
        SceneObject& o = world.createObject(name, &parent.transform());
        o.addComponent<RectTransform>().anchorAt({0, 0}, r.size(), r.min());
        return o;
    }
    Image& image(SceneObject& parent, const std::string& name, Rect r, Color c = {1, 1, 1, 1}) {
        Image& i = box(parent, name, r).addComponent<Image>();
        i.color = c;
        return i;
    }
    // Paints without stepping the world, so changed fields show at once but queued input does not.
    // Each call starts with an empty list, so indices from an earlier paint don't carry over.
    UiDrawList paint() {
        UiDrawList list;
        painter().paint(world, list, ui().screenSize());
        return list;
    }
    // The vertices of the first quad drawn in exactly this colour.
    static std::vector<UiVertex> quadOf(const UiDrawList& list, Color c) {
        // Quads are laid out as four vertices in a row, so the stride is 4 and only the first
        // vertex's colour is compared. The comparison is exact: it finds a widget only if the
        // painter leaves its colour unchanged.
        for (std::size_t i = 0; i + 3 < list.vertices.size(); i += 4) {
            const Vec4 v = list.vertices[i].color;
            if (v == Vec4{c.r, c.g, c.b, c.a}) return {list.vertices.begin() + i, list.vertices.begin() + i + 4};
        }
        // An empty result means no quad had the colour. Check the size before passing it to
        // boundsOf, which reads the first element.
        return {};
    }
    // Needs at least one vertex, since the bounds start from q.front().
    static Rect boundsOf(const std::vector<UiVertex>& q) {
        Vec2 mn = q.front().position, mx = q.front().position;
        for (const UiVertex& v : q) {
            mn = glm::min(mn, v.position);
            mx = glm::max(mx, v.position);
        }
        return Rect::fromMinMax(mn, mx);
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.step(kDt);
    }

    World world;
    // Owned by the world, as are the objects the helpers return by reference.
    SceneObject* root = nullptr;
};

// Each test gives its widgets different colours, because colour is what ties a quad in the list
// back to its widget.
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

}  // namespace paintertest

using namespace paintertest;

// A child is drawn after its parent but before the parent's next sibling, which gives red, green,
// blue. The inactive yellow image must leave no quad at all.
TEST_F(UiPainterTest, WidgetsAreDrawnInTheUiSystemsDrawOrderAndInactiveOnesNotAtAll) {
    Image& back = image(*root, "Back", {0, 0, 400, 400}, kRed);
    image(back.sceneObject(), "Child", {10, 10, 100, 100}, kGreen);
    image(*root, "Later", {50, 50, 100, 100}, kBlue);
    image(*root, "Hidden", {50, 50, 100, 100}, {1, 1, 0, 1}).sceneObject().setActive(false);
    const UiDrawList list = paint();
    std::vector<Vec4> order;
    // Takes one colour per quad. A plain image makes a single quad, so the vector has one entry
    // per visible widget.
    for (std::size_t i = 0; i < list.vertices.size(); i += 4) order.push_back(list.vertices[i].color);
    EXPECT_EQ(order, (std::vector<Vec4>{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}));
    // A parent's quad covers its rect in screen pixels (the reference screen is 1:1).
    EXPECT_EQ(boundsOf(quadOf(list, kRed)), (Rect{0, 0, 400, 400}));
    EXPECT_EQ(boundsOf(quadOf(list, kGreen)), (Rect{10, 10, 100, 100}));
}

// The blue image is created before the red one, so the order of creating the images can't produce
// the expected result; only the canvases' order can.
TEST_F(UiPainterTest, AHigherSortOrderCanvasIsDrawnOverALowerOne) {
    SceneObject& top = world.createObject("Top");
    top.addComponent<Canvas>().sortOrder = 5;
    top.addComponent<RectTransform>().stretch();
    image(top, "OnTop", {0, 0, 10, 10}, kBlue);
    image(*root, "Below", {0, 0, 10, 10}, kRed);
    const UiDrawList list = paint();
    ASSERT_EQ(list.vertices.size(), 8u);
    // Vertex 0 opens the first quad and vertex 4 the second, so red is painted first and blue
    // lands over it.
    EXPECT_EQ(list.vertices[0].color, (Vec4{1, 0, 0, 1}));
    EXPECT_EQ(list.vertices[4].color, (Vec4{0, 0, 1, 1}));
}

// One row of the table: how the bar is filled, by how much, and the screen rect that must remain.
// An expected width of 0 means that nothing may be drawn.
struct FillCase {
    Image::FillMethod method;
    float fill;
    Rect expected;
};
// GoogleTest picks this overload to print the parameter, so a failing case shows its method and
// amount in words.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << (c.method == Image::FillMethod::Horizontal ? "horizontal " : "vertical ") << c.fill;
}

class UiPainterFill : public UiPainterTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(UiPainterFill, AFilledImageDrawsOnlyItsFilledPart) {
    Image& bar = image(*root, "Bar", {100, 200, 400, 40}, kGreen);
    bar.type = Image::Type::Filled;
    bar.fillMethod = GetParam().method;
    bar.setFillAmount(GetParam().fill);
    const UiDrawList list = paint();
    // An empty bar must add nothing to the list, not even a quad without area, so there are no
    // bounds to compare.
    if (GetParam().expected.width == 0) {
        EXPECT_TRUE(list.empty());
        return;
    }
    const std::vector<UiVertex> q = quadOf(list, kGreen);
    ASSERT_EQ(q.size(), 4u);
    EXPECT_EQ(boundsOf(q), GetParam().expected);
}

// The origin stays at (100, 200) in each drawn case, so the fill grows from the left or from the
// bottom. A quarter of the 400 width gives 100, and half of the 40 height gives 20.
INSTANTIATE_TEST_SUITE_P(Table, UiPainterFill,
                         ::testing::Values(FillCase{Image::FillMethod::Horizontal, 1.0f, {100, 200, 400, 40}},
                                           FillCase{Image::FillMethod::Horizontal, 0.25f, {100, 200, 100, 40}},
                                           FillCase{Image::FillMethod::Vertical, 0.5f, {100, 200, 400, 20}},
                                           FillCase{Image::FillMethod::Horizontal, 0.0f, {0, 0, 0, 0}}),
                         testsupport::CaseName());

// The shadow and the card are one quad each and share a command, so their order in the vertex list
// decides which lies on top.
TEST_F(UiPainterTest, RoundedLooksCarryTheirBoxAndRadiusAndAShadowGoesFirst) {
    Image& card = image(*root, "Card", {100, 100, 300, 200}, kRed);
    UiLook& look = card.sceneObject().addComponent<UiLook>();
    look.cornerRadius = 40;
    look.shadow = true;
    const UiDrawList list = paint();
    ASSERT_EQ(list.commands.size(), 1u);
    ASSERT_EQ(list.vertices.size(), 8u);  // shadow, then the card
    for (const UiVertex& v : list.vertices) EXPECT_EQ(v.shade, UiShade::RoundedRect);
    EXPECT_EQ(list.vertices[4].color, (Vec4{1, 0, 0, 1}));
    // The first two params are half the box's size, 300 / 2 = 150 and 200 / 2 = 100, and the third
    // is the corner radius. The rounded shade needs them on the vertex, as one command can hold
    // boxes of different sizes.
    EXPECT_EQ(list.vertices[4].params, (Vec4{150, 100, 40, 0}));
    // The list's y axis points up, so a smaller y is lower on the screen.
    EXPECT_LT(list.vertices[0].position.y, list.vertices[4].position.y);  // the shadow falls below
    EXPECT_LT(list.vertices[0].color.a, 1.0f);
}

// Four buttons with the same colour, size and y differ only in state, so any difference from the
// normal one comes from that state.
TEST_F(UiPainterTest, HeldDisabledAndLockedButtonsEachLookTheirOwnWay) {
    auto makeButton = [&](const std::string& name, float x) -> Button& {
        Image& i = image(*root, name, {x, 100, 200, 100}, {1.0f, 0.7f, 0.2f, 1});
        i.sceneObject().addComponent<UiLook>().cornerRadius = 20;
        return i.sceneObject().addComponent<Button>();
    };
    makeButton("Normal", 0);
    makeButton("Held", 250);
    Button& disabled = makeButton("Disabled", 500);
    disabled.setInteractable(false);
    // The lock is set on the look; the Button itself is not made non-interactable. The greying
    // checked below must therefore come from the look alone.
    makeButton("Locked", 750).sceneObject().getComponent<UiLook>()->locked = true;
    step();
    Input& input = world.subsystem<Input>();
    // The middle of the held button, which spans x 250 to 450 and y 100 to 200. No release is
    // queued, so the button is still down when the list is painted.
    input.queuePointerDown({350, 150});
    step();

    std::vector<DrawnWidget> drawn;
    // The recorder points to a local vector, so it is set back to null after the paint.
    painter().setRecorder(&drawn);
    const UiDrawList list = paint();
    painter().setRecorder(nullptr);
    // The recorder can hold several widgets of one object, such as its Image and its Button, so
    // the cast picks the image. The first match wins.
    auto drawnNamed = [&](const std::string& name) {
        for (const DrawnWidget& d : drawn)
            if (d.widget->sceneObject().name() == name && dynamic_cast<const Image*>(d.widget)) return d;
        return DrawnWidget{};
    };
    const DrawnWidget normal = drawnNamed("Normal"), h = drawnNamed("Held"), d = drawnNamed("Disabled"),
                      l = drawnNamed("Locked");
    EXPECT_EQ(normal.color, (Color{1.0f, 0.7f, 0.2f, 1}));
    EXPECT_LT(h.color.r, normal.color.r);
    // Both buttons were placed at y 100, so a lower y can only come from being held.
    EXPECT_LT(h.rect.y, normal.rect.y) << "a held button sinks";
    // Greyed: the channels move towards each other.
    EXPECT_LT(d.color.r - d.color.b, normal.color.r - normal.color.b);
    EXPECT_EQ(d.rect, (Rect{500, 100, 200, 100})) << "a disabled button stays where it is";
    // The normal colour has a spread of 1.0 - 0.2 = 0.8 between red and blue; a greyed one must
    // have less.
    EXPECT_LT(l.color.r - l.color.b, normal.color.r - normal.color.b);
    // The locked one also gets the dark overlay and a padlock: more quads than any other button.
    std::size_t lockedQuads = 0;
    // The locked button starts at x 750 and its left neighbour ends at 700, so a quad whose first
    // vertex is at 749 or beyond belongs to the locked one. The one pixel of slack allows for
    // rounding.
    for (std::size_t i = 0; i < list.vertices.size(); i += 4)
        if (list.vertices[i].position.x >= 749) ++lockedQuads;
    EXPECT_GE(lockedQuads, 4u);
    // Released elsewhere: drawn as normal again.
    input.queuePointerMove({10, 1800});
    // Only a move is queued, no pointer-up, so the button has to look normal as soon as the
    // pointer is off it.
    step();
    painter().setRecorder(&drawn);
    paint();
    painter().setRecorder(nullptr);
    // The vector isn't cleared between the paints and drawnNamed returns the first match, so this
    // holds only if the painter starts the recording anew each time. The normal value was copied
    // before and is not affected.
    EXPECT_EQ(drawnNamed("Held").color, normal.color);
}

// Guards against treating "belongs to no control" as a match for the pressed control: the two
// loose images must keep their exact colours while a button is down.
TEST_F(UiPainterTest, WhileAButtonIsHeldImagesOfNoControlAreDrawnAsThey) {
    // A plate and a badge that belong to no control, beside a button held down by the pointer.
    image(*root, "Plate", {0, 400, 300, 100}, kRed);
    Image& button = image(*root, "Button", {400, 100, 200, 100}, kGreen);
    button.sceneObject().addComponent<Button>();
    image(*root, "Badge", {700, 400, 100, 100}, kBlue);
    step();
    world.subsystem<Input>().queuePointerDown({500, 150});
    step();
    // Without a pressed control the colours below would match anyway and the test would show
    // nothing.
    ASSERT_NE(ui().pressedSelectable(), nullptr);
    std::vector<DrawnWidget> drawn;
    painter().setRecorder(&drawn);
    paint();
    painter().setRecorder(nullptr);
    // The counts catch a widget that was never recorded; the colour checks inside the loop would
    // then simply not run.
    int plates = 0, badges = 0;
    for (const DrawnWidget& d : drawn) {
        if (d.widget->sceneObject().name() == "Plate") {
            EXPECT_EQ(d.color, kRed);
            ++plates;
        } else if (d.widget->sceneObject().name() == "Badge") {
            EXPECT_EQ(d.color, kBlue);
            ++badges;
        }
    }
    EXPECT_EQ(plates, 1);
    EXPECT_EQ(badges, 1);
}

// The inner image covers y 250 to 450 on the screen, while the mask ends at y 300. The viewport is
// fully transparent, so the green quad is the one to look for.
TEST_F(UiPainterTest, AMaskClipsTheDrawingAndTheHitsOfItsSubtree) {
    Image& viewport = image(*root, "Viewport", {100, 100, 200, 200}, {0, 0, 0, 0});
    viewport.sceneObject().addComponent<RectMask>();
    Image& inside = image(viewport.sceneObject(), "Inside", {0, 150, 200, 200}, kGreen);  // pokes out on top
    const UiDrawList list = paint();
    const std::vector<UiVertex> q = quadOf(list, kGreen);
    ASSERT_EQ(q.size(), 4u);
    // The clip rect travels on each vertex in screen pixels, which lets masked and unmasked quads
    // share a command.
    for (const UiVertex& v : q) EXPECT_EQ(v.clip, (Rect{100, 100, 200, 200}));
    // Hit inside the mask, missed where it pokes out.
    EXPECT_EQ(ui().raycast({200, 280}).front(), &inside);
    // This point is inside the image's own rect but above the mask's top edge at 300. The viewport
    // ends there too, so nothing at all is hit.
    const std::vector<Graphic*> above = ui().raycast({200, 380});
    EXPECT_TRUE(above.empty());
}

// Mixes a rounded panel, a bold title, a masked list and a plain button, to show that a change of
// font, shade, texture or clip doesn't split the list into more commands.
TEST_F(UiPainterTest, PanelsTextInTwoFontsAndAClippedListPaintIntoOneCommandInDrawOrder) {
    painter().fonts().setFile("Bold", "DejaVuSans-Bold.ttf");
    Image& panel = image(*root, "Panel", {50, 50, 900, 900}, kRed);
    panel.sceneObject().addComponent<UiLook>().cornerRadius = 30;
    SceneObject& title = box(panel.sceneObject(), "Title", {0, 800, 900, 100});
    Text& titleText = title.addComponent<Text>();
    titleText.font = "Bold";
    titleText.setText("Tuning");
    titleText.fontSize = 60;
    Image& viewport = image(panel.sceneObject(), "Viewport", {50, 50, 800, 700}, {0, 0, 0, 0});
    viewport.sceneObject().addComponent<RectMask>();
    image(viewport.sceneObject(), "Row", {0, 600, 800, 200}, kGreen);  // pokes out of the mask
    SceneObject& label = box(viewport.sceneObject(), "Label", {0, 0, 800, 100});
    label.addComponent<Text>().setText("Cook time");
    image(*root, "Button", {50, 1000, 300, 100}, kBlue);

    const UiDrawList list = paint();
    ASSERT_EQ(list.commands.size(), 1u);
    // The single command covers every index, so nothing in the list is left undrawn.
    EXPECT_EQ(list.commands[0].indexCount, list.indices.size());
    // The two fonts share one atlas, so text takes one slot; plain and rounded quads read none.
    std::set<TextureHandle> textures;
    std::set<UiShade> shades;
    for (const UiVertex& v : list.vertices) {
        shades.insert(v.shade);
        // Slot 0 stands for no texture. Other slots are resolved through the command, because a
        // slot number means something only within its own command.
        if (v.textureSlot) textures.insert(list.commands[0].textureOf(v));
    }
    EXPECT_EQ(textures.size(), 1u);
    // The three are the plain rects, the rounded panel and the text.
    EXPECT_EQ(shades.size(), 3u);
    // Painter's order: the panel, then its children, then the button; only the masked ones are clipped.
    auto firstQuadOf = [&](Color c) {
        // Returns the index of the quad's first vertex, or the vertex count when the colour is
        // missing, which is larger than any real index.
        for (std::size_t i = 0; i < list.vertices.size(); i += 4)
            if (list.vertices[i].color == Vec4{c.r, c.g, c.b, c.a}) return i;
        return list.vertices.size();
    };
    EXPECT_LT(firstQuadOf(kRed), firstQuadOf(kGreen));
    EXPECT_LT(firstQuadOf(kGreen), firstQuadOf(kBlue));
    // Blue has to be found for the order checks to count. As red comes before green and green
    // before blue, this bound proves all three are present.
    ASSERT_LT(firstQuadOf(kBlue), list.vertices.size());
    // The viewport sits at (50, 50) in a panel that is itself at (50, 50), which puts the mask at
    // (100, 100) on the screen.
    EXPECT_EQ(list.vertices[firstQuadOf(kGreen)].clip, (Rect{100, 100, 800, 700}));
    // An empty rect means that the quad isn't clipped.
    EXPECT_EQ(list.vertices[firstQuadOf(kRed)].clip, Rect{});
    EXPECT_EQ(list.vertices[firstQuadOf(kBlue)].clip, Rect{});
}

TEST_F(UiPainterTest, TextIsDrawnAsDistanceFieldGlyphsFromTheFontsAtlas) {
    SceneObject& o = box(*root, "Label", {100, 100, 600, 100});
    Text& text = o.addComponent<Text>();
    text.setText("Chef 40");
    text.fontSize = 48;
    text.color = kBlue;
    const UiDrawList list = paint();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].indexCount, 6u * 6u);  // six glyphs, the space draws nothing
    ASSERT_FALSE(list.vertices.empty());
    // The vertex holds only a slot; the command turns it into a handle, and RenderAssets turns
    // that into the atlas data.
    const TextureData* atlas = world.subsystem<RenderAssets>().texture(list.commands[0].textureOf(list.vertices[0]));
    ASSERT_NE(atlas, nullptr);
    EXPECT_GT(atlas->width, 0);
    for (const UiVertex& v : list.vertices) {
        EXPECT_EQ(v.shade, UiShade::SdfText);
        EXPECT_EQ(v.textureSlot, list.vertices[0].textureSlot) << "one atlas";
        EXPECT_GT(v.params.x, 0.0f) << "an edge softness";
        // A vertex may leave the box above or below. Between y 100 and 200 it must also lie within
        // x 100 to 700.
        EXPECT_TRUE((Rect{100, 100, 600, 100}).contains(v.position) || v.position.y < 100 || v.position.y > 200);
    }
}

TEST_F(UiPainterTest, ASliderDrawsItsKnobAtItsValue) {
    Image& track = image(*root, "Track", {100, 100, 400, 60}, {0, 0, 0, 0});
    Slider& slider = track.sceneObject().addComponent<Slider>();
    slider.setMaxValue(10);
    slider.setValue(2.5f);
    // The knob is found by its theme colour; the track itself is transparent.
    const Color knob = painter().theme.sliderKnob;
    const std::vector<UiVertex> q = quadOf(paint(), knob);
    ASSERT_EQ(q.size(), 4u);
    // 2.5 out of 10 is a quarter of the way along the track: 100 + 400 * 0.25 = 200. At the
    // maximum the knob's centre sits right on the track's end at x 500.
    EXPECT_NEAR(boundsOf(q).center().x, 100 + 400 * 0.25f, 1.0f);
    slider.setValue(10);
    EXPECT_NEAR(boundsOf(quadOf(paint(), knob)).center().x, 500, 1.0f);
}

TEST_F(UiPainterTest, AFocusedInputFieldShowsItsTextAndABlinkingCaret) {
    Image& back = image(*root, "Field", {100, 100, 500, 90}, {0.3f, 0.3f, 0.3f, 1});
    InputField& field = back.sceneObject().addComponent<InputField>();
    field.contentType = InputField::ContentType::IntegerNumber;
    const Color caret = painter().theme.caret;
    // Looks for a quad in the caret's colour that is narrower than 10 pixels, so a wider quad of
    // the same colour isn't taken for the caret.
    auto caretShown = [&] {
        const UiDrawList list = paint();
        for (std::size_t i = 0; i < list.vertices.size(); i += 4)
            if (list.vertices[i].color == Vec4{caret.r, caret.g, caret.b, caret.a} &&
                list.commands.size() > 0 && boundsOf({list.vertices.begin() + i, list.vertices.begin() + i + 4}).width < 10)
                return true;
        return false;
    };
    EXPECT_FALSE(caretShown());
    step();
    // A press and release in one frame count as a click, which gives the field the focus.
    world.subsystem<Input>().queuePointerDown({300, 140});
    world.subsystem<Input>().queuePointerUp({300, 140});
    step();
    ASSERT_TRUE(field.isFocused());
    world.subsystem<Input>().queueText("42");
    step();
    EXPECT_EQ(field.text(), "42");
    // Over one blink period the caret is on for a while and off for a while.
    int on = 0, off = 0;
    // 64 steps of 1/60 second cover a little over a second. The world has to be stepped between
    // paints, as painting alone passes no time.
    for (int i = 0; i < 64; ++i) {
        step();
        (caretShown() ? on : off)++;
    }
    EXPECT_GT(on, 10);
    EXPECT_GT(off, 10);
}

TEST_F(UiPainterTest, AnUnknownSpriteIsAPlainRectAndAShapeSpriteDrawsWithItsDrawer) {
    image(*root, "Unknown", {0, 0, 50, 50}, kRed).sprite = "no/such/sprite";
    int calls = 0;
    // The painter hands the drawer a pen, the widget's rect and its colour. The drawer is called
    // once per paint for the one image that names it.
    painter().setShapeSprite("dot", [&calls](const UiPen& pen, const Rect& r, Color c) {
        ++calls;
        pen.circle(r.center(), r.width * 0.5f, c);
    });
    image(*root, "Dot", {100, 0, 50, 50}, kBlue).sprite = "dot";
    const UiDrawList list = paint();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(boundsOf(quadOf(list, kRed)), (Rect{0, 0, 50, 50}));
    EXPECT_EQ(quadOf(list, kRed)[0].shade, UiShade::Textured);
    ASSERT_EQ(quadOf(list, kBlue).size(), 4u);
    // The circle is drawn with the rounded-box shade instead of a texture, so the shape needs no
    // command of its own.
    EXPECT_EQ(quadOf(list, kBlue)[0].shade, UiShade::RoundedRect);
    EXPECT_EQ(list.commands.size(), 1u) << "a plain rect and a shape share one command";
}

TEST_F(UiPainterTest, ThePainterFillsTheFrameAsAContributor) {
    image(*root, "Back", {0, 0, 540, 960}, kRed);
    painter().attach(world);
    painter().attach(world);  // once is enough
    EXPECT_EQ(world.subsystem<RenderAssets>().contributors().size(), 1u);
    RenderFrame frame;
    frame.width = 540;
    frame.height = 960;
    // The frame's size is set only on the frame, not on the UiSystem, so the scale must come from
    // the frame: 540 / 1080 = 0.5.
    world.subsystem<RenderAssets>().contributors()[0]->contribute(world, frame);
    // The canvas scales with the screen: half the reference screen, half the size.
    EXPECT_EQ(boundsOf(quadOf(frame.ui, kRed)), (Rect{0, 0, 270, 480}));
}

// Puts a 400x500 masked view at (100, 100) over a content 1300 high. At offset 0 the content's top
// is at y 600 and its bottom at 600 - 1300 = -700, far below the mask.
class ScrollRectTest : public UiPainterTest {
protected:
    ScrollRectTest() {
        Image& view = image(*root, "View", {100, 100, 400, 500}, {0, 0, 0, 0});
        view.sceneObject().addComponent<RectMask>();
        scroll = &view.sceneObject().addComponent<ScrollRect>();
        SceneObject& content = world.createObject("Content", &view.transform());
        auto& rt = content.addComponent<RectTransform>();
        // The content is pinned to the view's top edge and takes its width; with the pivot at the
        // top, its height grows downwards. An offset of 0 thus shows the start of the list.
        rt.anchorMin = {0, 1};
        rt.anchorMax = {1, 1};
        rt.pivot = {0.5f, 1};
        rt.sizeDelta = {0, 1300};
        scroll->content = &rt;
        last = &image(content, "Last", {0, 0, 400, 100}, kGreen);  // the bottom row of the list
    }
    ScrollRect* scroll = nullptr;
    Image* last = nullptr;
};

TEST_F(ScrollRectTest, TheWheelScrollsWithinTheContentAndOnlyOverTheView) {
    // The content's height less the view's: 1300 - 500 = 800.
    EXPECT_FLOAT_EQ(scroll->maxOffset(ui().screenSize()), 800);
    step();
    Input& input = world.subsystem<Input>();
    input.queuePointerMove({300, 300});
    input.queueScroll(-2);  // towards the user: further down the list
    step();
    EXPECT_FLOAT_EQ(scroll->offset(), 2 * scroll->wheelStep);
    input.queueScroll(-100);
    step();
    // A far larger turn stops at the end of the content. The bottom row, which began at y -700,
    // now covers y 100 to 200.
    EXPECT_FLOAT_EQ(scroll->offset(), 800);
    // The bottom row is now inside the view and can be hit.
    EXPECT_EQ(ui().raycast({300, 150}).front(), last);
    // The view ends at x 500, so this point is outside it.
    input.queuePointerMove({900, 300});
    input.queueScroll(5);
    step();
    EXPECT_FLOAT_EQ(scroll->offset(), 800) << "the wheel away from the view does nothing";
}

TEST_F(ScrollRectTest, ADragOnTheViewMovesTheContentWithThePointer) {
    step();
    Input& input = world.subsystem<Input>();
    input.queuePointerDown({300, 200});
    step();
    input.queuePointerMove({300, 500});
    step();
    // The pointer went from y 200 to 500, and the content follows it upwards by the same 300
    // pixels.
    EXPECT_FLOAT_EQ(scroll->offset(), 300);
    // This is 100 below where the drag began, which would give an offset of -100, so the lower
    // limit applies.
    input.queuePointerMove({300, 100});
    step();
    EXPECT_FLOAT_EQ(scroll->offset(), 0) << "kept at the top of the list";
    input.queuePointerUp({300, 100});
    step();
    // Before it was scrolled into view the bottom row is clipped away: not hit.
    EXPECT_TRUE(ui().raycast({300, 150}).empty() || ui().raycast({300, 150}).front() != last);
}
