/*
 * Checks a filter that sits in front of a render backend and passes on only frames that look
 * different from the one last drawn. The tests build a small scene, hand it to the filter, change
 * something and hand it over again; the fake backend's counter then tells whether the frame got
 * through, and its list of areas whether it was drawn in part. What counts as a change is measured
 * in pixels for moving instances, so the scene offers helpers that turn metres into pixels and
 * points into screen coordinates. The last test looks at the frame signatures on their own.
 */
#include "engine/render/RedrawFilter.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/FrameSignature.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderFrame.h"

namespace {

// Counts what reaches the real backend.
class FilterCountingBackend : public engine::RenderBackend {
public:
    // The filter takes ownership of the backend, so the results go through pointers to the test's
    // locals. Those must be declared before the filter to outlive it; areas may be null.
    explicit FilterCountingBackend(int* draws, std::vector<engine::SceneArea>* areas = nullptr)
        : draws_(draws), areas_(areas) {}
    void drawFrame(const engine::RenderFrame&, const engine::RenderAssets&) override { ++*draws_; }
    // Adds to the same counter as a whole frame, so `draws` is the total and `areas` holds the
    // partial ones alone.
    void drawFrameArea(const engine::RenderFrame&, const engine::RenderAssets&, const engine::SceneArea& area) override {
        ++*draws_;
        if (areas_) areas_->push_back(area);
    }
    bool readPixels(engine::PixelImage&) override { return false; }
    bool beginOffscreen(int, int) override { return true; }
    void endOffscreen() override {}
    int maxTextureSize() const override { return 4096; }
    int lastDrawCalls() const override { return 0; }
    std::size_t lastTriangles() const override { return 0; }
    std::string describe() const override { return "counting"; }

private:
    int* draws_;
    std::vector<engine::SceneArea>* areas_;
};

// A 400x800 target looking down at a one-metre box 10 m away: about 70 pixels to the metre.
struct FilterScene {
    engine::RenderAssets assets;
    engine::RenderFrame frame;

    FilterScene() {
        // The mesh has bounds but no vertices: nothing is rasterised here, and the size of a move
        // is judged from the box.
        engine::MeshData box;
        box.boundsMin = engine::Vec3(-0.5f);
        box.boundsMax = engine::Vec3(0.5f);
        const engine::MeshHandle mesh = assets.addMesh(box);
        frame.width = 400;
        frame.height = 800;
        frame.hasCamera = true;
        // The small z offset keeps the line of sight from being parallel to the up vector, for
        // which lookAt has no defined result.
        frame.view = glm::lookAt(engine::Vec3(0, 10, 0.01f), engine::Vec3(0), engine::Vec3(0, 1, 0));
        // The aspect of 0.5 matches the 400 by 800 target; change one and the other must follow.
        frame.projection = glm::perspective(glm::radians(60.0f), 0.5f, 0.1f, 100.0f);
        engine::DrawBatch batch;
        batch.mesh = mesh;
        // Two instances in one batch: the first is the one tests move, the second stands 2 m to
        // the side. Models and tints run in parallel, one of each per instance.
        batch.models = {engine::Mat4(1.0f), glm::translate(engine::Mat4(1.0f), engine::Vec3(2, 0, 0))};
        batch.tints = {engine::Vec4(1), engine::Vec4(1)};
        frame.opaque.push_back(batch);
    }
    // Where a point is in normalised device coordinates.
    engine::Vec2 ndcOf(engine::Vec3 p) const {
        const engine::Vec4 c = frame.projection * frame.view * engine::Vec4(p, 1);
        // The divide by w is what makes this comparable with the corners of a SceneArea.
        return engine::Vec2(c) / c.w;
    }
    // Pixels per metre at the box, from the projection.
    float pixelsPerMetre() const { return 0.5f * frame.height * frame.projection[1][1] / 10.0f; }
    void moveFirstBy(float metres) {
        // translate() multiplies from the right, so the shift is in the instance's own axes: once
        // it has been scaled by 20, a move of 0.1 covers 2 metres.
        frame.opaque[0].models[0] = glm::translate(frame.opaque[0].models[0], engine::Vec3(metres, 0, 0));
    }
};

}  // namespace

TEST(RedrawFilter, AFrameLikeTheOneDrawnIsNeitherDrawnNorSwapped) {
    int draws = 0;
    engine::RedrawFilter filter(std::make_unique<FilterCountingBackend>(&draws));
    FilterScene s;
    filter.drawFrame(s.frame, s.assets);
    // Reading the flag also clears it, which is why the same call returns false after the skipped
    // frames below.
    EXPECT_TRUE(filter.takeDrawn());
    for (int i = 0; i < 5; ++i) filter.drawFrame(s.frame, s.assets);
    EXPECT_EQ(draws, 1);
    EXPECT_FALSE(filter.takeDrawn()) << "nothing new to swap";
    EXPECT_EQ(filter.framesDrawn(), 1u);
    EXPECT_EQ(filter.framesSkipped(), 5u);
    // Forgets the frame last drawn, so an identical one goes through once more.
    filter.invalidate();
    filter.drawFrame(s.frame, s.assets);
    EXPECT_EQ(draws, 2) << "an expose draws the frame again";
    filter.setEnabled(false);
    filter.drawFrame(s.frame, s.assets);
    EXPECT_EQ(draws, 3) << "switched off, every frame is drawn";
}

// Each change a player could see is drawn.
TEST(RedrawFilter, EveryVisibleChangeIsDrawn) {
    using Change = void (*)(FilterScene&);
    // Plain function pointers suffice because the lambdas capture nothing; each one makes a single
    // change to a fresh scene.
    const std::vector<std::pair<const char*, Change>> changes{
        {"camera", [](FilterScene& s) { s.frame.view = glm::translate(s.frame.view, engine::Vec3(0.2f, 0, 0)); }},
        {"size", [](FilterScene& s) { s.frame.width = 401; }},
        {"tint", [](FilterScene& s) { s.frame.opaque[0].tints[1] = engine::Vec4(1, 0.9f, 1, 1); }},
        {"one more instance",
         [](FilterScene& s) {
             // The new box lies exactly on the first one, so the change is in the number of
             // instances, not in where any of them is.
             s.frame.opaque[0].models.push_back(engine::Mat4(1.0f));
             s.frame.opaque[0].tints.push_back(engine::Vec4(1));
         }},
        {"billboard", [](FilterScene& s) { s.frame.billboards.push_back({}); }},
        {"ui", [](FilterScene& s) { s.frame.ui.vertices.push_back({}); }},
        {"render scale", [](FilterScene& s) { s.frame.renderScale = 0.9f; }},
        {"asset", [](FilterScene& s) { s.assets.addTexture({}); }},
        {"a pixel's move", [](FilterScene& s) { s.moveFirstBy(1.0f / s.pixelsPerMetre()); }},
        {"a turn", [](FilterScene& s) {
             // The centre stays put, so comparing positions would miss this. A corner 0.707 m from
             // the axis moves about 0.037 m, or 2.6 pixels.
             s.frame.opaque[0].models[1] = glm::rotate(s.frame.opaque[0].models[1], glm::radians(3.0f), engine::Vec3(0, 1, 0));
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        int draws = 0;
        engine::RedrawFilter filter(std::make_unique<FilterCountingBackend>(&draws));
        FilterScene s;
        filter.drawFrame(s.frame, s.assets);
        change(s);
        filter.drawFrame(s.frame, s.assets);
        EXPECT_EQ(draws, 2);
        EXPECT_TRUE(filter.takeDrawn());
    }
}

// Moves below half a pixel are not drawn one by one, but they add up against the frame last drawn:
// a slow drift is drawn once it reaches half a pixel.
TEST(RedrawFilter, SubPixelMovesAddUpAgainstTheFrameLastDrawn) {
    int draws = 0;
    engine::RedrawFilter filter(std::make_unique<FilterCountingBackend>(&draws));
    FilterScene s;
    filter.drawFrame(s.frame, s.assets);
    const float step = 0.1f / s.pixelsPerMetre();  // a tenth of a pixel a frame
    int framesUntilDrawn = 0;
    // The cap ends the loop if the filter never draws, and the checks below then fail instead of
    // hanging.
    while (draws == 1 && framesUntilDrawn < 100) {
        s.moveFirstBy(step);
        filter.drawFrame(s.frame, s.assets);
        ++framesUntilDrawn;
    }
    EXPECT_EQ(draws, 2);
    // Five steps of 0.1 make half a pixel; one step of slack either way covers rounding and the
    // box's top, which is nearer the camera and moves slightly more.
    EXPECT_GE(framesUntilDrawn, 4);
    EXPECT_LE(framesUntilDrawn, 6);
    // Compares the frame's matrices with themselves, one list per batch, so the largest move must
    // be exactly zero.
    const float moved = engine::RedrawFilter::largestMove(s.frame, {{s.frame.opaque[0].models}}, s.assets);
    EXPECT_EQ(moved, 0.0f);
}

static bool Inside(const engine::SceneArea& a, engine::Vec2 p) {
    return p.x >= a.x0 && p.x <= a.x1 && p.y >= a.y0 && p.y <= a.y1;
}

// Where only instances moved, the backend is told the area they cover before and after; any other change,
// a move over most of the picture, or the part redraw switched off, draws the frame whole.
TEST(RedrawFilter, InstancesThatMovedAreDrawnAgainOnlyOverTheAreaTheyCover) {
    int draws = 0;
    std::vector<engine::SceneArea> areas;
    engine::RedrawFilter filter(std::make_unique<FilterCountingBackend>(&draws, &areas));
    FilterScene s;
    filter.drawFrame(s.frame, s.assets);
    // Taken before the move, since the old place must be redrawn too or the box would remain
    // visible there.
    const engine::Vec2 was = s.ndcOf(engine::Vec3(0));
    s.moveFirstBy(3.0f / s.pixelsPerMetre());
    filter.drawFrame(s.frame, s.assets);
    ASSERT_EQ(draws, 2);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_TRUE(Inside(areas[0], was));
    EXPECT_TRUE(Inside(areas[0], s.ndcOf(engine::Vec3(3.0f / s.pixelsPerMetre(), 0, 0))));
    // The other box is 2 m away, about 139 pixels, while the move is 3 pixels; an area that
    // reached it would be far too generous.
    EXPECT_FALSE(Inside(areas[0], s.ndcOf(engine::Vec3(2, 0, 0)))) << "the box that stood still";
    EXPECT_EQ(filter.framesDrawnInPart(), 1u);

    s.frame.view = glm::translate(s.frame.view, engine::Vec3(0.2f, 0, 0));
    filter.drawFrame(s.frame, s.assets);
    EXPECT_EQ(draws, 3);
    EXPECT_EQ(areas.size(), 1u) << "a camera move changes the whole picture";

    // The box grows to 20 m, while the target shows about 5.8 by 11.5 m at that distance, so a
    // partial redraw would save nothing.
    s.frame.opaque[0].models[0] = glm::scale(s.frame.opaque[0].models[0], engine::Vec3(20));
    filter.drawFrame(s.frame, s.assets);
    EXPECT_EQ(draws, 4);
    EXPECT_EQ(areas.size(), 1u) << "a move over most of the picture";

    filter.setPartialRedraw(false);
    s.moveFirstBy(0.1f);
    filter.drawFrame(s.frame, s.assets);
    EXPECT_EQ(draws, 5);
    EXPECT_EQ(areas.size(), 1u);
    EXPECT_EQ(filter.framesDrawnInPart(), 1u);
}

TEST(RedrawFilter, OffscreenFramesPassThroughAndTheWindowIsDrawnAfresh) {
    int draws = 0;
    engine::RedrawFilter filter(std::make_unique<FilterCountingBackend>(&draws));
    FilterScene s;
    filter.drawFrame(s.frame, s.assets);
    ASSERT_TRUE(filter.takeDrawn());
    ASSERT_TRUE(filter.beginOffscreen(64, 64));
    // The same frame twice in a row: inside an off-screen pass neither is skipped, which takes the
    // count from 1 to 3.
    filter.drawFrame(s.frame, s.assets);
    filter.drawFrame(s.frame, s.assets);
    filter.endOffscreen();
    EXPECT_EQ(draws, 3) << "a screenshot is always drawn";
    EXPECT_FALSE(filter.takeDrawn()) << "the window was not drawn into";
    // Unchanged since the window was last drawn, yet drawn again: after an off-screen pass the
    // filter no longer relies on the earlier window frame.
    filter.drawFrame(s.frame, s.assets);
    EXPECT_EQ(draws, 4);
    EXPECT_TRUE(filter.takeDrawn());
}

TEST(FrameSignature, TellsFramesApartByTheirMatricesOrNot) {
    // Two scenes built separately but alike must agree, so a signature may depend on content and
    // not on addresses.
    FilterScene a, b;
    EXPECT_EQ(engine::frameSignature(a.frame, a.assets), engine::frameSignature(b.frame, b.assets));
    // A millimetre is about 0.07 pixel. The full signature reacts to it although the filter's
    // half-pixel rule would not; the one without matrices stays equal, which lets pure movement be
    // told from other changes.
    b.moveFirstBy(0.001f);
    EXPECT_NE(engine::frameSignature(a.frame, a.assets), engine::frameSignature(b.frame, b.assets));
    EXPECT_EQ(engine::frameSignatureWithoutMatrices(a.frame, a.assets), engine::frameSignatureWithoutMatrices(b.frame, b.assets));
}
