// The real screens through the real GL backend (surfaceless EGL, Mesa's software rasteriser): the frame
// the render system builds, UI painter included, drawn off-screen at 540x960 shows legible labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/render/gl/EglOffscreenContext.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/Text.h"
#include "tests/game/ui/UiScreensWorld.h"

namespace screensgl {

using engine::DrawnWidget;

class ScreensGl : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        context_ = engine::EglOffscreenContext::create(&error);
        ASSERT_NE(context_, nullptr) << error;
        backend_ = engine::GlRenderBackend::create(&error);
        ASSERT_NE(backend_, nullptr) << error;
    }
    void TearDown() override { backend_.reset(); }

    // The whole frame (restaurant and UI) as the render system builds it, drawn at this size.
    engine::PixelImage Draw(uitest::ScreensWorld& s, int width, int height, std::vector<DrawnWidget>* drawn) {
        auto& render = s.world->subsystem<engine::RenderSystem>();
        render.setTargetSize(width, height);
        s.painter().setRecorder(drawn);
        const engine::RenderFrame& frame = render.buildFrame(*s.world);
        s.painter().setRecorder(nullptr);
        engine::PixelImage image;
        EXPECT_TRUE(backend_->beginOffscreen(width, height));
        backend_->drawFrame(frame, s.assets());
        EXPECT_TRUE(backend_->readPixels(image));
        backend_->endOffscreen();
        return image;
    }

    std::unique_ptr<engine::EglOffscreenContext> context_;
    std::unique_ptr<engine::GlRenderBackend> backend_;
};

using uitest::Ink;

TEST_F(ScreensGl, TheMainMenusLabelsAreDrawnAsSeparateGlyphsInsideTheirRects) {
    uitest::ScreensWorld s;
    std::vector<DrawnWidget> drawn;
    const engine::PixelImage image = Draw(s, 540, 960, &drawn);
    ASSERT_EQ(image.width, 540);
    int labels = 0;
    for (const char* name : {"TitleText", "LevelText", "TapToPlayText", "TaglineText"}) {
        SCOPED_TRACE(name);
        const DrawnWidget* label = nullptr;
        for (const DrawnWidget& d : drawn)
            if (d.widget->sceneObject().name() == name && dynamic_cast<const engine::Text*>(d.widget)) label = &d;
        ASSERT_NE(label, nullptr);
        const auto& text = *static_cast<const engine::Text*>(label->widget);
        const Ink ink = uitest::InkIn(image, label->rect, text.color, 0.25f);
        EXPECT_GT(ink.pixels, ink.area / 50) << "no ink in the label's rect";
        EXPECT_LT(ink.pixels, ink.area / 2) << "a block, not letters";
        std::size_t letters = 0;
        for (char c : text.text()) letters += c != ' ' ? 1 : 0;
        EXPECT_GE(ink.columnRuns, static_cast<int>(letters) * 2 / 3);
        // Thin strokes of small letters may split a glyph into two runs, never into many.
        EXPECT_LE(ink.columnRuns, static_cast<int>(letters) * 3 / 2 + 2);
        ++labels;
    }
    EXPECT_EQ(labels, 4);
}

}  // namespace screensgl
