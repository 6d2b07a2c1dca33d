// The screenshot batch through the real GL backend (EGL surfaceless, Mesa's software rasteriser): the
// files of the list at their sizes, each a picture of the scene the main camera sees.
#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/PngFile.h"
#include "engine/render/Lights.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/gl/EglOffscreenContext.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "tests/game/tools/ScreenshotWorld.h"

namespace {

struct GlBatchCase {
    std::string name;
    std::vector<Resolution> resolutions;
    std::vector<std::string> files;  // under screenshots/, sorted
    bool warned;                     // "Resolution can't be 0 !"
    int shotIndexAfter;
};
void PrintTo(const GlBatchCase& c, std::ostream* os) { *os << c.name; }

// Sets up a current GL context, a backend on it and a small lit scene for each case. The backend
// is handed over to the world, so the world has to be destroyed while the context is still there.
class GlScreenshotBatch : public ::testing::TestWithParam<GlBatchCase> {
protected:
    void SetUp() override {
        std::string error;
        // The context comes first because the backend is created on it. If either fails, the fatal
        // assertion ends SetUp and the test body is not run; TearDown then resets an empty
        // pointer, which does nothing.
        context_ = engine::EglOffscreenContext::create(&error);
        ASSERT_NE(context_, nullptr) << error;
        std::unique_ptr<engine::GlRenderBackend> gl = engine::GlRenderBackend::create(&error);
        ASSERT_NE(gl, nullptr) << error;
        // Has to be read here, since gl is moved into the world on the next line and is null
        // afterwards.
        maxTextureSize = gl->maxTextureSize();
        w_ = std::make_unique<ScreenshotWorld>(ScreenshotWorld::Options{}, std::move(gl));
        // A red box in the middle of the view, lit by the sun, on the clear colour.
        engine::World& world = w_->world();
        // From (0, 4, -6) the direction (0, -4, 6) leads straight through the origin, where the
        // box stands, so the box covers the middle pixel of a shot of any shape.
        w_->camera->transform().setPosition({0, 4, -6});
        w_->camera->transform().setRotation(engine::math::lookRotation(engine::Vec3(0, -4, 6)));
        engine::SceneObject& sun = world.createObject("Sun");
        sun.transform().setEulerAngles({50, 30, 0});
        sun.addComponent<engine::DirectionalLight>();
        engine::RenderAssets& assets = world.subsystem<engine::RenderAssets>();
        auto& box = world.createObject("Box").addComponent<engine::MeshRenderer>();
        box.mesh = assets.addMesh(engine::MeshBuilder().box(engine::MeshBuilder::at({0, 0, 0}), {2, 2, 2},
                                                            engine::Color(0.9f, 0.1f, 0.1f, 1)).build());
        box.material = assets.addMaterial({});
    }
    void TearDown() override { w_.reset(); }  // the backend goes while its context is current

    ScreenshotWorld& w() { return *w_; }
    int maxTextureSize = 0;

private:
    std::unique_ptr<engine::EglOffscreenContext> context_;  // outlives the world and its backend
    std::unique_ptr<ScreenshotWorld> w_;
};

}  // namespace

TEST_P(GlScreenshotBatch, WritesTheListsFilesAtTheirSizesShowingTheScene) {
    const GlBatchCase& c = GetParam();
    // A copy, because the test parameter is const and the -1 width has to be filled in.
    std::vector<Resolution> list = c.resolutions;
    for (Resolution& r : list) {
        if (r.Width == -1) r.Width = maxTextureSize + 1;  // beyond what the GPU takes
    }
    w().handler->Resolutions = list;
    w().pressShotKey();

    // The whole list is compared, so a file written after the batch stopped would show. In
    // ZeroSizeStopsTheBatch the valid 720x1280 comes after the zero size and must be missing.
    EXPECT_EQ(w().shotFiles(), c.files);
    EXPECT_EQ(w().count("Resolution can't be 0 !", engine::LogLevel::Warning), c.warned ? 1 : 0);
    // The index moves on only when the whole list was written: 2 after TwoSizes, but still 1 after
    // a batch that stopped, even though its first file exists.
    EXPECT_EQ(w().handler->ShotIndex(), c.shotIndexAfter);
    for (const std::string& file : c.files) {
        SCOPED_TRACE(file);
        engine::PixelImage image;
        ASSERT_TRUE(engine::png::read((w().screenshots() / file).string(), image));
        // The folder name is the expected size, so "300x200/shot_1_300x200_.png" must hold an
        // image of 300 by 200.
        EXPECT_EQ(std::to_string(image.width) + "x" + std::to_string(image.height), file.substr(0, file.find('/')));
        // The box fills the middle, the clear colour the corner.
        const std::uint8_t* middle = image.pixel(image.width / 2, image.height / 2);
        // A ratio rather than an exact colour, because the sun's shading changes how bright the
        // red comes out.
        EXPECT_GT(middle[0], 2 * middle[1]) << "the red box is in the middle";
        EXPECT_GT(middle[0], 2 * middle[2]);
        const std::uint8_t* corner = image.pixel(0, 0);
        EXPECT_NEAR(corner[0], 51, 2);
        EXPECT_NEAR(corner[2], 64, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, GlScreenshotBatch,
    ::testing::Values(
        GlBatchCase{
            "ZeroSizeStopsTheBatch", {{1080, 1920}, {0, 0}, {720, 1280}}, {"1080x1920/shot_1_1080x1920_.png"}, true, 1},
        GlBatchCase{"TwoSizes",
                    {{720, 1280}, {300, 200}},
                    {"300x200/shot_1_300x200_.png", "720x1280/shot_1_720x1280_.png"},
                    false,
                    2},
        GlBatchCase{"NegativeSize", {{96, 64}, {64, -64}}, {"96x64/shot_1_96x64_.png"}, true, 1},
        GlBatchCase{"BeyondTheGpusLargestTexture", {{96, 64}, {-1, 64}}, {"96x64/shot_1_96x64_.png"}, true, 1}),
    testsupport::CaseName());
