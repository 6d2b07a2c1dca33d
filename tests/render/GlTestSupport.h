/*
 * Renders hand-built frames and reads single pixels back for comparison. A test sets the frame's
 * width and height, calls Look, which takes the aspect ratio from them, adds batches and passes
 * the frame to Draw. Meshes and materials have to be added to the fixture's own assets, because
 * Draw hands those to the backend. PixelOf projects a world point through the same matrices to
 * find the pixel that PixelAt reads and Near judges.
 */
#pragma once
// Off-screen GL for the render tests: one surfaceless EGL context for the whole executable, a backend
// per test drawing into an off-screen target, and small hand-made frames.
#include <gtest/gtest.h>

#include <GL/glcorearb.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/io/PngFile.h"
#include "engine/render/MeshBuilder.h"
#include "engine/io/PixelImage.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/gl/EglOffscreenContext.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace rendertest {

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

// Both statics are set up on the first call only, so a failed creation is not retried and later
// callers get the same null and message.
inline engine::EglOffscreenContext* SharedContext(std::string* error) {
    static std::string failure;
    static std::unique_ptr<engine::EglOffscreenContext> context = engine::EglOffscreenContext::create(&failure);
    if (error) *error = failure;
    return context.get();
}

class GlTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        engine::EglOffscreenContext* context = SharedContext(&error);
        ASSERT_NE(context, nullptr) << error;
        ASSERT_TRUE(context->makeCurrent());
        backend = engine::GlRenderBackend::create(&error);
        ASSERT_NE(backend, nullptr) << error;
        // Drains errors left from before, so the checks in Draw and TearDown count only this
        // test's.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    void TearDown() override {
        // Released before the check, so errors raised while the backend is destroyed fail the test
        // too.
        backend.reset();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // Draws the frame into an off-screen target of its size and reads it back.
    engine::PixelImage Draw(const engine::RenderFrame& frame) {
        engine::PixelImage image;
        // EXPECT, since gtest's ASSERT macros need a function returning void.
        EXPECT_TRUE(backend->beginOffscreen(frame.width, frame.height));
        backend->drawFrame(frame, assets);
        EXPECT_TRUE(backend->readPixels(image));
        backend->endOffscreen();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        // RENDER_TEST_PICTURES=DIR keeps every picture drawn, to look at.
        if (const char* dir = std::getenv("RENDER_TEST_PICTURES")) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            engine::png::write(std::string(dir) + "/" + info->test_suite_name() + "." + info->name() + "-" +
                                   std::to_string(++pictures_) + ".png",
                               image);
        }
        return image;
    }

    // Starts at 0 for each test, as gtest builds a new fixture object; the first picture ends in
    // "-1.png".
    int pictures_ = 0;
    engine::RenderAssets assets;
    std::unique_ptr<engine::GlRenderBackend> backend;
};

inline std::array<int, 4> PixelAt(const engine::PixelImage& image, int x, int y) {
    const std::uint8_t* p = image.pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// Alpha is ignored and the tolerance is inclusive: 191 with tolerance 3 accepts 188 to 194.
inline bool Near(const std::array<int, 4>& a, std::array<int, 3> rgb, int tolerance) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[static_cast<std::size_t>(i)] - rgb[static_cast<std::size_t>(i)]) > tolerance) return false;
    return true;
}

inline std::string Describe(const std::array<int, 4>& p) {
    return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ", " +
           std::to_string(p[3]) + ")";
}

// A camera at `eye` looking at `target`, the engine's conventions (left-handed, +z forward).
inline void Look(engine::RenderFrame& f, Vec3 eye, Vec3 target, Vec3 up = {0, 1, 0}, float fov = 60.0f) {
    f.hasCamera = true;
    f.cameraPosition = eye;
    f.view = glm::lookAtLH(eye, target, up);
    // Changing the frame's shape afterwards needs a new projection.
    f.projection = glm::perspectiveLH_NO(glm::radians(fov), static_cast<float>(f.width) / f.height, 0.1f, 100.0f);
}

// Where a world point lands in a picture drawn with the frame's camera (rows top to bottom).
inline glm::ivec2 PixelOf(const engine::RenderFrame& f, Vec3 world) {
    const Vec4 clip = f.projection * f.view * Vec4(world, 1.0f);
    const Vec3 ndc = Vec3(clip) / clip.w;
    // Flips y: at height 64, ndc.y 0.5 gives row 16. The point must lie in front of the camera and
    // inside the view.
    return {static_cast<int>((ndc.x + 1.0f) * 0.5f * f.width), static_cast<int>((1.0f - ndc.y) * 0.5f * f.height)};
}

inline engine::DrawBatch Batch(engine::MeshHandle mesh, engine::MaterialHandle material,
                               std::initializer_list<Mat4> models) {
    engine::DrawBatch b;
    b.mesh = mesh;
    b.material = material;
    // One white tint per model keeps the two lists the same length.
    for (const Mat4& m : models) {
        b.models.push_back(m);
        b.tints.push_back(Vec4(1));
    }
    return b;
}

// Scales first, then moves, so p itself is not scaled.
inline Mat4 At(Vec3 p, Vec3 scale = Vec3(1)) { return glm::scale(glm::translate(Mat4(1.0f), p), scale); }

inline engine::MeshData Cube(engine::Color c = {1, 1, 1, 1}) {
    engine::MeshBuilder b;
    b.box(Mat4(1.0f), Vec3(1), c);
    return b.build();
}

}  // namespace rendertest
