#include "GlTestSupport.h"

using namespace rendertest;
using engine::UiShade;
using engine::UiVertex;

namespace {

// A quad from (x0, y0) to (x1, y1) in UI pixels with uv corners and the same colour and params.
void Quad(engine::UiDrawList& list, float x0, float y0, float x1, float y1, engine::Vec2 uv0, engine::Vec2 uv1,
          Vec4 color, Vec4 params, engine::TextureHandle texture, UiShade shade) {
    const UiVertex corners[4] = {{{x0, y0}, {uv0.x, uv0.y}, color, params},
                                 {{x1, y0}, {uv1.x, uv0.y}, color, params},
                                 {{x1, y1}, {uv1.x, uv1.y}, color, params},
                                 {{x0, y1}, {uv0.x, uv1.y}, color, params}};
    list.addQuad(corners, texture, shade);
}

}  // namespace

class GlUi : public GlTest {};

TEST_F(GlUi, TheThreeShadesPutTheirColoursAtKnownPixels) {
    engine::RenderFrame f;
    f.width = 128;
    f.height = 64;
    // The UI is laid out on a screen twice the size: it is stretched over the target.
    f.uiWidth = 256;
    f.uiHeight = 128;
    f.clearColor = engine::Color(0, 0, 0, 1);

    // Textured: 2x2 texels, rows bottom to top: red, green / blue, white.
    engine::TextureData checker;
    checker.width = checker.height = 2;
    checker.linearFilter = false;
    checker.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    Quad(f.ui, 0, 0, 64, 128, {0, 0}, {1, 1}, Vec4(1), Vec4(0), assets.addTexture(checker), UiShade::Textured);

    // Distance-field text: alpha rises left to right through the edge at 0.5; yellow fill.
    engine::TextureData field;
    field.width = 16;
    field.height = 1;
    for (int i = 0; i < 16; ++i)
        field.rgba.insert(field.rgba.end(), {255, 255, 255, static_cast<std::uint8_t>(i * 17)});
    Quad(f.ui, 64, 0, 160, 128, {0, 0.5f}, {1, 0.5f}, Vec4(1, 1, 0, 1), Vec4(0.05f, 0, 0, 0),
         assets.addTexture(field), UiShade::SdfText);

    // Rounded box 80x100 UI pixels, corner radius 30, magenta; uv is pixels from its centre.
    Quad(f.ui, 168, 14, 248, 114, {-40, -50}, {40, 50}, Vec4(1, 0, 1, 1), Vec4(40, 50, 30, 0), {},
         UiShade::RoundedRect);

    const engine::PixelImage image = Draw(f);
    ASSERT_EQ(f.ui.commands.size(), 3u);
    EXPECT_EQ(backend->lastDrawCalls(), 3);
    // Picture rows run top to bottom; UI y runs bottom to top. Target pixel = UI pixel / 2.
    auto at = [&](float ux, float uy) { return PixelAt(image, static_cast<int>(ux / 2), static_cast<int>(63 - uy / 2)); };
    EXPECT_TRUE(Near(at(16, 32), {255, 0, 0}, 0)) << Describe(at(16, 32));
    EXPECT_TRUE(Near(at(48, 32), {0, 255, 0}, 0)) << Describe(at(48, 32));
    EXPECT_TRUE(Near(at(16, 96), {0, 0, 255}, 0)) << Describe(at(16, 96));
    EXPECT_TRUE(Near(at(48, 96), {255, 255, 255}, 0)) << Describe(at(48, 96));
    // Text: outside the edge nothing, inside the fill.
    EXPECT_TRUE(Near(at(72, 64), {0, 0, 0}, 2)) << Describe(at(72, 64));
    EXPECT_TRUE(Near(at(152, 64), {255, 255, 0}, 2)) << Describe(at(152, 64));
    // Rounded box: filled centre and edge middles, empty corner beyond the radius.
    EXPECT_TRUE(Near(at(208, 64), {255, 0, 255}, 0)) << Describe(at(208, 64));
    EXPECT_TRUE(Near(at(172, 64), {255, 0, 255}, 2)) << Describe(at(172, 64));
    EXPECT_TRUE(Near(at(170, 16), {0, 0, 0}, 2)) << Describe(at(170, 16));
}

TEST_F(GlUi, AClipRectangleCutsAQuad) {
    engine::RenderFrame f;
    f.width = f.height = 64;
    f.clearColor = engine::Color(0, 0, 0, 1);
    const UiVertex corners[4] = {{{0, 0}, {0, 0}, Vec4(1), Vec4(0)},
                                 {{64, 0}, {1, 0}, Vec4(1), Vec4(0)},
                                 {{64, 64}, {1, 1}, Vec4(1), Vec4(0)},
                                 {{0, 64}, {0, 1}, Vec4(1), Vec4(0)}};
    f.ui.addQuad(corners, {}, UiShade::Textured, engine::Rect(0, 0, 32, 64));
    const engine::PixelImage image = Draw(f);
    EXPECT_TRUE(Near(PixelAt(image, 10, 10), {255, 255, 255}, 0));
    EXPECT_TRUE(Near(PixelAt(image, 50, 10), {0, 0, 0}, 0));
}
