/*
 * Checks how UI rects are worked out from anchors, pivot, offset, size and scale, and how a canvas
 * turns its own units into screen pixels. Each case builds a small World with a canvas at the
 * root, sets fields on a RectTransform below it and asks for the rect at a given screen size. That
 * size is an argument of the query, so the same objects can be measured on several screens without
 * being rebuilt. Rects have their origin at the bottom left with y up; the last case covers the
 * conversion to and from top-left coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/ScreenSpace.h"

using namespace engine;

namespace {

// Compares each field with a small tolerance, because scale factors and products of floats needn't
// come out exact.
void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// One element directly under a canvas. Position and size are in canvas units, screen and expected
// in pixels; match is the canvas's blend between the width and height ratios.
struct LayoutCase {
    std::string label;
    Vec2 screen;
    float match;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    float scale;
    Rect expected;
};

TEST(RectLayoutTest, ElementRectsFollowAnchorsPivotAndScreenScale) {
    // The expected numbers can be followed by hand. Top-right corner: the width ratio is 1, the
    // anchor is (1080, 2400), and the offset puts the pivot corner at (1070, 2390), so a 100 unit
    // square starts at (970, 2290). Stretched: sizeDelta is added to the parent's size, 1080 - 40
    // = 1040 and 2400 - 40 = 2360, which leaves 20 on each side. Top bar: the scale is 0.5, so 200
    // units are 100 pixels, hanging from 960 down to 860.
    const std::vector<LayoutCase> cases = {
        {"centred at reference size", {1080, 1920}, 0.5f, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, 1,
         {440, 910, 200, 100}},
        {"centred on half-size screen", {540, 960}, 0.5f, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, 1,
         {220, 455, 100, 50}},
        {"bottom-left with offset, double-size screen", {2160, 3840}, 0.5f, {0, 0}, {0, 0}, {0, 0}, {10, 20},
         {100, 50}, 1, {20, 40, 200, 100}},
        {"top-right corner on a taller screen, width matched", {1080, 2400}, 0.0f, {1, 1}, {1, 1}, {1, 1},
         {-10, -10}, {100, 100}, 1, {970, 2290, 100, 100}},
        {"stretched with 20 unit insets on a taller screen", {1080, 2400}, 0.0f, {0, 0}, {1, 1}, {.5f, .5f},
         {0, 0}, {-40, -40}, 1, {20, 20, 1040, 2360}},
        {"top bar stretched across, half-size screen", {540, 960}, 0.5f, {0, 1}, {1, 1}, {.5f, 1}, {0, 0},
         {0, 200}, 1, {0, 860, 540, 100}},
        {"height matched on a wide screen", {2160, 1920}, 1.0f, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 0},
         {100, 100}, 1, {1130, 910, 100, 100}},
        {"scaled twice around its centre", {1080, 1920}, 0.5f, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0},
         {100, 100}, 2, {440, 860, 200, 200}},
        {"scaled around a bottom-left pivot", {1080, 1920}, 0.5f, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {100, 100},
         0.5f, {100, 100, 50, 50}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.label);
        World world;
        SceneObject& root = world.createObject("Canvas");
        Canvas& canvas = root.addComponent<Canvas>();
        canvas.matchWidthOrHeight = c.match;
        SceneObject& element = world.createObject("Element", &root.transform());
        // Local scale acts around the pivot and leaves sizeDelta alone: 100 units scaled by 2
        // around a centre at (540, 960) reach from 440 to 640 across and from 860 to 1060 up.
        element.transform().setLocalScale({c.scale, c.scale, 1});
        RectTransform& rt = element.addComponent<RectTransform>();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.position;
        rt.sizeDelta = c.size;
        expectRect(rt.screenRect(c.screen), c.expected);
    }
}

// Holds a panel and a child below it, for the rules that need more than one level. Both pointers
// are null until build() has run, and the objects they point into belong to the world.
class NestedLayoutTest : public ::testing::Test {
protected:
    // A 400x400 panel at (100, 100) from the bottom-left, with a 100x100 child in its top-right corner.
    void build(float panelScale, bool plainObjectBetween) {
        SceneObject& root = world.createObject("Canvas");
        root.addComponent<Canvas>();
        SceneObject& panel = world.createObject("Panel", &root.transform());
        panel.transform().setLocalScale({panelScale, panelScale, 1});
        // The arguments are anchor, size and offset. The pivot goes to the same corner as the
        // anchor, which is why the child, anchored at (1, 1), lies inside the panel's corner
        // instead of being centred on it.
        panel.addComponent<RectTransform>().anchorAt({0, 0}, {400, 400}, {100, 100});
        Transform* parent = &panel.transform();
        // The group has a Transform but no RectTransform, so the child has to look past it to find
        // the rect it is anchored to.
        if (plainObjectBetween) parent = &world.createObject("Group", parent).transform();
        SceneObject& child = world.createObject("Child", parent);
        child.addComponent<RectTransform>().anchorAt({1, 1}, {100, 100});
        panelRect = panel.getComponent<RectTransform>();
        childRect = child.getComponent<RectTransform>();
    }
    World world;
    RectTransform* panelRect = nullptr;
    RectTransform* childRect = nullptr;
};

TEST_F(NestedLayoutTest, ChildIsPlacedInsideItsParentRect) {
    // At half size the panel runs from 50 to 250. The child's 100 units become 50 pixels that end
    // at the panel's corner, so it starts at 200.
    build(1, false);
    expectRect(panelRect->screenRect({540, 960}), {50, 50, 200, 200});
    expectRect(childRect->screenRect({540, 960}), {200, 200, 50, 50});
    expectRect(childRect->screenRect({1080, 1920}), {400, 400, 100, 100});
}

TEST_F(NestedLayoutTest, ObjectWithoutRectTransformPassesItsParentRectThrough) {
    build(1, true);
    expectRect(childRect->screenRect({540, 960}), {200, 200, 50, 50});
}

TEST_F(NestedLayoutTest, ParentScaleShrinksChildren) {
    // The panel shrinks towards its bottom-left pivot and now runs from 100 to 300; the child
    // shrinks with it to 50 and starts at 250. Its local rect has its origin at the pivot, here
    // the top-right corner, hence the negative start.
    build(0.5f, false);
    expectRect(panelRect->screenRect({1080, 1920}), {100, 100, 200, 200});
    expectRect(childRect->screenRect({1080, 1920}), {250, 250, 50, 50});
    // The local rect ignores scale: the child's size in its own units.
    expectRect(childRect->rect({1080, 1920}), {-100, -100, 100, 100});
}

TEST(RectLayoutTest, StretchedRectTakesItsSizeFromTheParent) {
    World world;
    SceneObject& root = world.createObject("Canvas");
    root.addComponent<Canvas>();
    SceneObject& e = world.createObject("Fill", &root.transform());
    RectTransform& rt = e.addComponent<RectTransform>();
    rt.stretch();
    expectRect(rt.screenRect({540, 960}), {0, 0, 540, 960});
    // The same element in canvas units: 540x960 pixels at a scale of 0.5 are 1080x1920 units, and
    // with the pivot in the middle they start at minus half of that.
    expectRect(rt.rect({540, 960}), {-540, -960, 1080, 1920});
    EXPECT_EQ(rt.rootCanvas(), root.getComponent<Canvas>());
}

TEST(RectLayoutTest, RootCanvasCoversTheScreenWhateverItsOwnRectSays) {
    World world;
    SceneObject& root = world.createObject("Canvas");
    root.addComponent<Canvas>();
    // These values would give a 10x10 rect if they were used. The root canvas ignores them, as it
    // stands for the screen itself.
    root.addComponent<RectTransform>().anchorAt({0, 0}, {10, 10}, {5, 5});
    expectRect(RectTransform::screenRectOf(root, {720, 1280}), {0, 0, 720, 1280});
}

// One screen size and canvas setting with the scale factor it should lead to.
struct ScaleCase {
    Vec2 screen;
    Canvas::ScaleMode mode;
    float match;
    float expected;
};

TEST(CanvasTest, ScaleFactorBlendsWidthAndHeightRatios) {
    // At 1080x3840 the width ratio is 1 and the height ratio 2. Halfway between them gives the
    // square root of 2, about 1.414, and not 1.5, because the ratios are blended as powers. A
    // match of 7 counts as 1 and gives 2, and a 0x0 screen gives 1 so that nothing is scaled by
    // zero.
    const std::vector<ScaleCase> cases = {
        {{1080, 1920}, Canvas::ScaleMode::ScaleWithScreenSize, 0.5f, 1.0f},
        {{2160, 3840}, Canvas::ScaleMode::ScaleWithScreenSize, 0.5f, 2.0f},
        {{1080, 3840}, Canvas::ScaleMode::ScaleWithScreenSize, 0.0f, 1.0f},
        {{1080, 3840}, Canvas::ScaleMode::ScaleWithScreenSize, 1.0f, 2.0f},
        {{1080, 3840}, Canvas::ScaleMode::ScaleWithScreenSize, 0.5f, std::sqrt(2.0f)},
        {{1080, 3840}, Canvas::ScaleMode::ScaleWithScreenSize, 7.0f, 2.0f},  // match is clamped
        {{0, 0}, Canvas::ScaleMode::ScaleWithScreenSize, 0.5f, 1.0f},        // no screen yet
        {{1080, 3840}, Canvas::ScaleMode::ConstantPixelSize, 0.5f, 3.0f},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        World world;
        Canvas& canvas = world.createObject("Canvas").addComponent<Canvas>();
        canvas.scaleMode = c.mode;
        canvas.matchWidthOrHeight = c.match;
        // Set in every row, although ConstantPixelSize is the one mode that should use it. A row
        // that scales with the screen would miss its expected value if this 3 leaked in.
        canvas.scaleFactor = 3.0f;
        EXPECT_NEAR(canvas.scaleFactorFor(c.screen), c.expected, 1e-5f);
    }
}

TEST(CanvasTest, NestedCanvasBelongsToItsRoot) {
    World world;
    SceneObject& root = world.createObject("Root");
    Canvas& outer = root.addComponent<Canvas>();
    SceneObject& inner = world.createObject("Inner", &root.transform());
    Canvas& nested = inner.addComponent<Canvas>();
    EXPECT_TRUE(outer.isRootCanvas());
    EXPECT_FALSE(nested.isRootCanvas());
    EXPECT_EQ(nested.rootCanvas(), &outer);
}

TEST(ScreenSpaceTest, TopLeftConversionFlipsY) {
    const Vec2 screen(1080, 1920);
    EXPECT_EQ(fromTopLeft({10, 20}, screen), Vec2(10, 1900));
    EXPECT_EQ(toTopLeft(fromTopLeft({10, 20}, screen), screen), Vec2(10, 20));
    // A rect is placed by its lowest y, so its height takes part in the flip: 1920 - 20 - 50 =
    // 1850. A point only needs 1920 - 20 = 1900.
    EXPECT_EQ(toTopLeft(Rect(10, 20, 100, 50), screen), Rect(10, 1850, 100, 50));
    // The last argument is the target size. 270x480 is a quarter of the screen, so (540, 960)
    // becomes (135, 240).
    EXPECT_EQ(rescalePoint({540, 960}, screen, {270, 480}), Vec2(135, 240));
}

}  // namespace
