#include <cmath>
#include <vector>

#include "GlTestSupport.h"
#include "engine/render/RedrawFilter.h"
#include "tests/support/CaseName.h"

using namespace rendertest;
using engine::RenderFrame;

namespace {

// A white lit box facing the camera on the right, an unlit red one on the left, on blue.
RenderFrame TwoBoxes(GlTest&, engine::RenderAssets& assets, int size) {
    RenderFrame f;
    f.width = f.height = size;
    f.clearColor = engine::Color(0, 0, 1, 1);
    Look(f, {0, 0, -5}, {0, 0, 0});
    f.hasSun = true;
    f.sunDirection = {0, 0, 1};  // from the camera into the scene: the boxes' fronts are fully lit
    f.sunColor = engine::Color(1, 1, 1, 1);
    f.sunIntensity = 0.5f;
    f.ambient = engine::Color(0.25f, 0.25f, 0.25f, 1);
    // Both boxes share one mesh but have different materials, so they go into separate batches.
    // Later tests rely on the red one being first.
    const engine::MeshHandle cube = assets.addMesh(Cube());
    engine::MaterialDesc red;
    red.baseColor = engine::Color(1, 0, 0, 1);
    red.unlit = true;
    f.opaque.push_back(Batch(cube, assets.addMaterial(red), {At({-1.2f, 0, 0})}));
    f.opaque.push_back(Batch(cube, assets.addMaterial({}), {At({1.2f, 0, 0})}));
    return f;
}

}  // namespace

class GlScene : public GlTest {};

TEST_F(GlScene, ASmallSceneHasTheExpectedColoursAtKnownPixels) {
    RenderFrame f = TwoBoxes(*this, assets, 96);
    const engine::PixelImage image = Draw(f);
    ASSERT_EQ(image.width, 96);
    ASSERT_EQ(image.height, 96);
    // The probe is the middle of the front face, half a unit nearer than the box's centre. With
    // perspective this matters: 1.2 / 4.5 lies further from the middle of the picture than 1.2 /
    // 5.
    const glm::ivec2 unlit = PixelOf(f, {-1.2f, 0, -0.5f});
    const glm::ivec2 lit = PixelOf(f, {1.2f, 0, -0.5f});
    EXPECT_LT(unlit.x, lit.x);
    EXPECT_TRUE(Near(PixelAt(image, unlit.x, unlit.y), {255, 0, 0}, 2)) << Describe(PixelAt(image, unlit.x, unlit.y));
    // Ambient 0.25 plus the sun's 0.5 straight on: 0.75 of white.
    EXPECT_TRUE(Near(PixelAt(image, lit.x, lit.y), {191, 191, 191}, 3)) << Describe(PixelAt(image, lit.x, lit.y));
    // No tolerance here: the corner shows the clear colour, which no lighting touches.
    EXPECT_TRUE(Near(PixelAt(image, 2, 2), {0, 0, 255}, 0)) << Describe(PixelAt(image, 2, 2));
    // Rows come back top to bottom: a box placed high shows in the top half.
    RenderFrame high = f;
    // Keeps only the red unlit box, whose colour does not depend on where it stands.
    high.opaque.resize(1);
    high.opaque[0].models[0] = At({0, 1.5f, 0});
    const engine::PixelImage up = Draw(high);
    const glm::ivec2 top = PixelOf(high, {0, 1.5f, -0.5f});
    EXPECT_LT(top.y, 48);
    EXPECT_TRUE(Near(PixelAt(up, top.x, top.y), {255, 0, 0}, 2)) << Describe(PixelAt(up, top.x, top.y));

    // Fog all the way from the camera: the lit box takes the fog's colour.
    f.fog = true;
    f.fogColor = engine::Color(0, 1, 0, 1);
    // Fog is complete from distance 1 on, and the box's face is about 4.5 away, so nothing of its
    // own 191 grey remains.
    f.fogStart = 0.0f;
    f.fogEnd = 1.0f;
    const engine::PixelImage fogged = Draw(f);
    EXPECT_TRUE(Near(PixelAt(fogged, lit.x, lit.y), {0, 255, 0}, 2)) << Describe(PixelAt(fogged, lit.x, lit.y));
}

TEST_F(GlScene, TheThreeShadowTypesGiveThreeDifferentPictures) {
    RenderFrame f;
    f.width = f.height = 128;
    // The camera looks straight down, so the up direction must not be y, which would be parallel
    // to the view.
    Look(f, {0, 10, 0}, {0, 0, 0}, {0, 0, 1});
    f.hasSun = true;
    f.sunDirection = glm::normalize(Vec3(1, -2, 0));  // shadows fall towards +x, half their height
    f.sunIntensity = 1.0f;
    f.ambient = engine::Color(0.2f, 0.2f, 0.2f, 1);
    f.shadowStrength = 1.0f;
    f.shadowMapSize = 256;
    engine::MeshBuilder ground;
    ground.plane(Mat4(1.0f), {8, 8}, engine::Color(1, 1, 1, 1));
    const engine::MaterialHandle white = assets.addMaterial({});
    f.opaque.push_back(Batch(assets.addMesh(ground.build()), white, {Mat4(1.0f)}));
    // A box from y = 1 to 2 over the origin: its shadow covers x 0 to 1.5 on the ground.
    f.opaque.push_back(Batch(assets.addMesh(Cube()), white, {At({0, 1.5f, 0})}));

    std::vector<engine::PixelImage> images;
    // Only the shadow type changes between the draws, so the index tells the pictures apart: 0
    // none, 1 hard, 2 soft.
    for (engine::ShadowType type : {engine::ShadowType::None, engine::ShadowType::Hard, engine::ShadowType::Soft}) {
        f.shadows = type;
        images.push_back(Draw(f));
    }
    // The point must be in shadow yet not hidden by the box. From a height of 10, the box's top
    // edge at x 0.5 and y 2 hides the ground up to 0.5 * 10 / 8 = 0.625, so x 1.0 is visible and
    // inside the shadow.
    const glm::ivec2 deep = PixelOf(f, {1.0f, 0, 0});
    const glm::ivec2 open = PixelOf(f, {-3.0f, 0, 2.0f});
    auto red = [&](std::size_t i, glm::ivec2 p) { return PixelAt(images[i], p.x, p.y)[0]; };
    // Ground lit at 0.2 + 0.894: full white without shadows; 0.2 in full shadow.
    EXPECT_GT(red(0, deep), 245);
    // The ambient 0.2 of 255 is 51. The soft shadow gets a wider tolerance because its filter may
    // mix in some light from outside.
    EXPECT_NEAR(red(1, deep), 51, 4);
    EXPECT_NEAR(red(2, deep), 51, 12);
    // Across the shadow's far edge the hard one steps from dark to lit, the soft one fades.
    const glm::ivec2 from = PixelOf(f, {1.1f, 0, 0});
    const glm::ivec2 to = PixelOf(f, {1.9f, 0, 0});
    // The walk below changes only x, so both ends must lie on one row.
    ASSERT_EQ(from.y, to.y);
    int hardBetween = 0, softBetween = 0;
    for (int x = std::min(from.x, to.x); x <= std::max(from.x, to.x); ++x) {
        const int hard = PixelAt(images[1], x, from.y)[0];
        const int soft = PixelAt(images[2], x, from.y)[0];
        // The limits 70 and 230 stand clear of full shadow at 51 and full light at 255, so only
        // pixels in transition are counted.
        if (hard > 70 && hard < 230) ++hardBetween;
        if (soft > 70 && soft < 230) ++softBetween;
        EXPECT_GT(PixelAt(images[0], x, from.y)[0], 245) << x;
    }
    // One pixel may straddle the hard edge; a fade needs at least two in between.
    EXPECT_LE(hardBetween, 1);
    EXPECT_GE(softBetween, 2);
    // Away from the box all three agree.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_GT(red(i, open), 245) << i;
}

TEST_F(GlScene, HalfRenderScaleGivesTheSamePictureAtHalfResolution) {
    RenderFrame full = TwoBoxes(*this, assets, 128);
    // The helper sets up a 128 pixel frame, which is cut to 64 here. Both are square, so the
    // projection keeps an aspect of 1.
    full.width = full.height = 64;
    full.projection = glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.1f, 100.0f);
    const engine::PixelImage small = Draw(full);
    EXPECT_EQ(backend->lastSceneWidth(), 64);

    // A copy keeps the camera, lights and batches the same. The output doubles to 128 and the
    // scale of 0.5 brings the scene target back to 64.
    RenderFrame half = full;
    half.width = half.height = 128;
    half.renderScale = 0.5f;
    const engine::PixelImage scaled = Draw(half);
    ASSERT_EQ(scaled.width, 128);
    EXPECT_EQ(backend->lastSceneWidth(), 64);
    EXPECT_EQ(backend->lastSceneHeight(), 64);
    // Each 2x2 block of the stretched picture averages to the small picture's pixel.
    double total = 0;
    int far = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) sum += scaled.pixel(2 * x + dx, 2 * y + dy)[c];
                // Dividing by 4.0 keeps the fraction of the block's average.
                const double d = std::abs(sum / 4.0 - small.pixel(x, y)[c]);
                total += d;
                if (d > 40) ++far;
            }
    EXPECT_LT(total / (64 * 64 * 3), 3.0);
    // The count is of channels, not pixels: 192 of 12288 may be far off, which leaves room for
    // edges blurred by the stretching.
    EXPECT_LT(far, 64 * 3);
    // A full-resolution picture of the same frame is sharper: its scene target has the whole size.
    half.renderScale = 1.0f;
    // The picture itself is not needed, only the target size that this draw leaves behind.
    Draw(half);
    EXPECT_EQ(backend->lastSceneWidth(), 128);
}

TEST_F(GlScene, EqualMeshesAreDrawnInOneInstancedCall) {
    RenderFrame f;
    f.width = f.height = 96;
    f.clearColor = engine::Color(0, 0, 0, 1);
    Look(f, {0, 0, -12}, {0, 0, 0});
    engine::MaterialDesc green;
    green.baseColor = engine::Color(0, 1, 0, 1);
    green.unlit = true;
    // The batch starts without instances; models and tints are then filled in step, because entry
    // i of both belongs to the same cube.
    engine::DrawBatch b = Batch(assets.addMesh(Cube()), assets.addMaterial(green), {});
    std::vector<Vec3> places;
    // Twenty centres two units apart, x from -4 to 4 and y from -3 to 3. Cubes of size 0.8 leave
    // gaps, so no cube covers another's probe.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) places.push_back({(x - 2) * 2.0f, (y - 1.5f) * 2.0f, 0});
    for (const Vec3& p : places) {
        b.models.push_back(At(p, Vec3(0.8f)));
        b.tints.push_back(Vec4(1));
    }
    // The last one tinted: per-instance colour reaches the picture.
    b.tints.back() = Vec4(1, 0, 0, 1);
    f.opaque.push_back(b);
    const engine::PixelImage image = Draw(f);
    EXPECT_EQ(backend->lastDrawCalls(), 1);
    // A cube has 12 triangles, so twenty instances make 240 in the single call.
    EXPECT_EQ(backend->lastTriangles(), places.size() * 12);
    for (std::size_t i = 0; i + 1 < places.size(); ++i) {
        // 0.4 is half the cube's size, which puts the probe on its front face.
        const glm::ivec2 p = PixelOf(f, places[i] - Vec3(0, 0, 0.4f));
        EXPECT_TRUE(Near(PixelAt(image, p.x, p.y), {0, 255, 0}, 2)) << i << " " << Describe(PixelAt(image, p.x, p.y));
    }
    const glm::ivec2 last = PixelOf(f, places.back() - Vec3(0, 0, 0.4f));
    // The tint multiplies the base colour: green (0, 1, 0) times red (1, 0, 0) is black.
    EXPECT_TRUE(Near(PixelAt(image, last.x, last.y), {0, 0, 0}, 2)) << Describe(PixelAt(image, last.x, last.y));
}

TEST_F(GlScene, MultisamplingSmoothsEdgesWhereTheDriverHasIt) {
    RenderFrame f = TwoBoxes(*this, assets, 64);
    // The tilt makes the edges cross the pixel grid at an angle, so many pixels are partly
    // covered. An upright box could have edges that run along the grid.
    f.opaque[0].models[0] = glm::rotate(At({0, 0, 0}, Vec3(2)), 0.4f, Vec3(0, 0, 1));
    f.opaque.resize(1);
    f.clearColor = engine::Color(0, 0, 0, 1);
    // Counts pixels whose red lies strictly between background and box. An unlit red box on black
    // gives 0 or 255 unless samples are averaged.
    auto partial = [](const engine::PixelImage& image) {
        int n = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const int r = image.pixel(x, y)[0];
                if (r > 20 && r < 235) ++n;
            }
        return n;
    };
    const int plain = partial(Draw(f));
    EXPECT_EQ(backend->lastSamples(), 0);
    f.msaaSamples = 4;
    const engine::PixelImage smooth = Draw(f);
    ASSERT_GE(backend->maxSamples(), 4) << "Mesa's software rasteriser multisamples";
    EXPECT_EQ(backend->lastSamples(), 4);
    EXPECT_EQ(plain, 0);
    EXPECT_GT(partial(smooth), 20);
}

namespace {

struct FacingCase {
    const char* name;
    float turnDegrees;   // about x: -90 turns the plane's face to the camera, +90 away from it
    float mirrorX;       // -1: a mirrored instance (negative scale)
    bool transparent;
    bool drawn;
};
void PrintTo(const FacingCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

// The fixture base is already a test class, so only the parameter interface is added to it.
class GlFacing : public GlTest, public ::testing::WithParamInterface<FacingCase> {};

// A one-sided plane in front of the camera: faces turned away are culled (mirrored instances keep
// their outside), transparent meshes show both sides.
TEST_P(GlFacing, OnlyFacesTurnedToTheCameraAreDrawnWhateverTheInstancesScale) {
    const FacingCase& c = GetParam();
    RenderFrame f;
    f.width = f.height = 64;
    f.clearColor = engine::Color(0, 0, 1, 1);
    Look(f, {0, 0, -5}, {0, 0, 0});
    engine::MeshBuilder b;
    b.plane(Mat4(1.0f), {2, 2}, engine::Color(1, 1, 1, 1));
    const engine::MeshHandle plane = assets.addMesh(b.build());
    engine::MaterialDesc green;
    green.baseColor = engine::Color(0, 1, 0, 1);
    green.unlit = true;
    green.transparent = c.transparent;
    // The plane faces +y. A turn of -90 degrees about x takes (0, 1, 0) to (0, 0, -1), towards the
    // camera at z -5; +90 takes it to (0, 0, 1).
    const Mat4 turned = glm::rotate(Mat4(1.0f), glm::radians(c.turnDegrees), Vec3(1, 0, 0));
    // The mirror acts on x after the turn, so the facing along z stays as it was while the winding
    // of the triangles reverses. Culling by winding alone would drop the wrong side.
    const Mat4 model = glm::scale(Mat4(1.0f), Vec3(c.mirrorX, 1, 1)) * turned;
    // The list and the material's flag come from the same case, so they agree.
    auto& list = c.transparent ? f.transparent : f.opaque;
    list.push_back(Batch(plane, assets.addMaterial(green), {model}));
    const engine::PixelImage image = Draw(f);
    const auto centre = PixelAt(image, 32, 32);
    // Where the plane is culled, the blue clear colour shows through.
    EXPECT_TRUE(Near(centre, c.drawn ? std::array<int, 3>{0, 255, 0} : std::array<int, 3>{0, 0, 255}, 2))
        << Describe(centre);
}

INSTANTIATE_TEST_SUITE_P(Table, GlFacing,
                         ::testing::Values(FacingCase{"FacingTheCamera", -90, 1, false, true},
                                           FacingCase{"TurnedAway", 90, 1, false, false},
                                           FacingCase{"MirroredFacingTheCamera", -90, -1, false, true},
                                           FacingCase{"MirroredTurnedAway", 90, -1, false, false},
                                           FacingCase{"TransparentTurnedAway", 90, 1, true, true}),
                         testsupport::CaseName());

TEST_F(GlScene, ABatchMixingMirroredAndPlainInstancesDrawsEachFromTheFront) {
    RenderFrame f;
    // Twice as wide as high, which leaves room for the planes on both sides.
    f.width = 96;
    f.height = 48;
    f.clearColor = engine::Color(0, 0, 1, 1);
    Look(f, {0, 0, -5}, {0, 0, 0});
    engine::MeshBuilder b;
    b.plane(Mat4(1.0f), {1.5f, 1.5f}, engine::Color(1, 1, 1, 1));
    const engine::MeshHandle plane = assets.addMesh(b.build());
    engine::MaterialDesc red;
    red.baseColor = engine::Color(1, 0, 0, 1);
    red.unlit = true;
    const Mat4 facing = glm::rotate(Mat4(1.0f), glm::radians(-90.0f), Vec3(1, 0, 0));
    const Mat4 left = glm::translate(Mat4(1.0f), Vec3(-1.2f, 0, 0)) * facing;
    // The translation is outermost, so the mirror acts about the plane's own centre. Were the
    // scale outermost, x 1.2 would become -1.2 and both planes would land on the left.
    const Mat4 right = glm::translate(Mat4(1.0f), Vec3(1.2f, 0, 0)) * glm::scale(Mat4(1.0f), Vec3(-1, 1, 1)) * facing;
    // Both windings share a batch, so a single front-face setting for the whole batch would lose
    // one of the planes.
    f.opaque.push_back(Batch(plane, assets.addMaterial(red), {left, right}));
    const engine::PixelImage image = Draw(f);
    for (float x : {-1.2f, 1.2f}) {
        // The turned planes lie in z 0 and have no thickness, so the probe needs no offset towards
        // the camera.
        const glm::ivec2 p = PixelOf(f, {x, 0, 0});
        EXPECT_TRUE(Near(PixelAt(image, p.x, p.y), {255, 0, 0}, 2)) << x << ": " << Describe(PixelAt(image, p.x, p.y));
    }
}

namespace {

struct PartialCase {
    const char* name;
    float renderScale;
    int samples;
};
void PrintTo(const PartialCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::vector<Mat4>> MatricesOf(const RenderFrame& f) {
    std::vector<std::vector<Mat4>> out;
    for (const engine::DrawBatch& b : f.opaque) out.push_back(b.models);
    return out;
}

}  // namespace

class GlPartialRedraw : public GlTest, public ::testing::WithParamInterface<PartialCase> {};

// A box moves and turns a little: the scene drawn again only over the area it covers before and after,
// on top of the last frame's, is the picture of the whole frame drawn afresh, pixel for pixel, at any
// render scale and with multisampling; outside the area given, the last frame's scene stays.
TEST_P(GlPartialRedraw, DrawingOnlyWhereInstancesMovedGivesTheWholeFramesPicture) {
    RenderFrame before = TwoBoxes(*this, assets, 96);
    before.renderScale = GetParam().renderScale;
    before.msaaSamples = GetParam().samples;
    before.opaque[1].models[0] = glm::rotate(At({1.2f, 0, 0}), 0.3f, Vec3(0, 0, 1));
    RenderFrame after = before;
    after.opaque[0].models[0] = glm::rotate(At({-1.1f, 0.13f, 0}), 0.05f, Vec3(0, 0, 1));
    engine::SceneArea area;
    ASSERT_GT(engine::RedrawFilter::largestMove(after, MatricesOf(before), assets, area), 0.5f);
    EXPECT_LT(area.x1, 0.0f) << "only the left box moved";

    const engine::PixelImage first = Draw(before);
    const engine::PixelImage whole = Draw(after);
    ASSERT_NE(first.rgba, whole.rgba);
    engine::PixelImage inPart;
    ASSERT_TRUE(backend->beginOffscreen(96, 96));
    backend->drawFrame(before, assets);
    backend->drawFrameArea(after, assets, area);
    ASSERT_TRUE(backend->readPixels(inPart));
    EXPECT_EQ(inPart.rgba, whole.rgba);

    // The right half given as the area: the left box is still where the first frame had it.
    engine::PixelImage stale;
    backend->drawFrame(before, assets);
    backend->drawFrameArea(after, assets, engine::SceneArea{0.0f, -1.0f, 1.0f, 1.0f});
    ASSERT_TRUE(backend->readPixels(stale));
    backend->endOffscreen();
    EXPECT_EQ(stale.rgba, first.rgba);
}

INSTANTIATE_TEST_SUITE_P(Table, GlPartialRedraw,
                         ::testing::Values(PartialCase{"FullScale", 1.0f, 0}, PartialCase{"FourSamples", 1.0f, 4},
                                           PartialCase{"ScaledDown", 0.6f, 0}),
                         testsupport::CaseName());
