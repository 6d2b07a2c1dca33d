// The off-screen picture the look tests judge: the main camera drawn by the GL renderer (Mesa's software
// rasteriser where there is no GPU). The game plays with the null renderer; the GL one is handed over for
// the picture only, on one EGL context shared by every test of the program.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/io/PixelImage.h"
#include "engine/io/PngFile.h"
#include "engine/platform/Platform.h"
#include "engine/render/OffscreenCapture.h"
#include "engine/render/gl/EglOffscreenContext.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace looktest {

inline engine::EglOffscreenContext* SharedContext(std::string* error) {
    static std::string failure;
    static std::unique_ptr<engine::EglOffscreenContext> context = engine::EglOffscreenContext::create(&failure);
    if (error) *error = failure;
    return context.get();
}

// An empty image (and a failed expectation) when there is no GL. LOOK_TEST_PICTURES=DIR keeps the
// pictures, to look at.
inline engine::PixelImage Picture(engine::World& world, engine::HeadlessPlatform& platform, int width, int height,
                                  const std::string& name) {
    engine::PixelImage image;
    std::string error;
    engine::EglOffscreenContext* context = SharedContext(&error);
    EXPECT_NE(context, nullptr) << error;
    if (!context || !context->makeCurrent()) return image;
    auto backend = engine::GlRenderBackend::create(&error);
    EXPECT_NE(backend, nullptr) << error;
    if (!backend) return image;
    platform.setRenderer(std::move(backend));
    EXPECT_TRUE(engine::captureMainCamera(world, width, height, image, &error)) << error;
    platform.setRenderer(nullptr);
    if (const char* keep = std::getenv("LOOK_TEST_PICTURES")) engine::png::write(std::string(keep) + "/" + name + ".png", image);
    return image;
}

}  // namespace looktest
