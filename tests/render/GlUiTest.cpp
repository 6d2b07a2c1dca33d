#include "GlTestSupport.h"

using namespace rendertest;
using engine::UiShade;
using engine::UiVertex;

namespace {

// A quad from (x0, y0) to (x1, y1) in UI pixels with uv corners and the same colour and params.
void Quad(engine::UiDrawList& list, float x0, float y0, float x1, float y1, engine::Vec2 uv0, engine::Vec2 uv1,
          Vec4 color, Vec4 params, engine::TextureHandle texture, UiShade shade, engine::Rect clip = {}) {
    const UiVertex corners[4] = {{{x0, y0}, {uv0.x, uv0.y}, color, params},
                                 {{x1, y0}, {uv1.x, uv0.y}, color, params},
                                 {{x1, y1}, {uv1.x, uv1.y}, color, params},
                                 {{x0, y1}, {uv0.x, uv1.y}, color, params}};
    list.addQuad(corners, texture, shade, clip);
}

// A 1x1 texture of one colour.
engine::TextureHandle Solid(engine::RenderAssets& assets, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                            std::uint8_t a = 255) {
    engine::TextureData t;
    t.width = t.height = 1;
    t.linearFilter = false;
    t.rgba = {r, g, b, a};
    return assets.addTexture(t);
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
    // The shade and texture travel with the vertices: one command, one draw call.
    ASSERT_EQ(f.ui.commands.size(), 1u);
    EXPECT_EQ(backend->lastDrawCalls(), 1);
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

TEST_F(GlUi, OverlapsKeepPaintersOrderAcrossShadesTexturesAndClipsInOneCall) {
    engine::RenderFrame f;
    f.width = f.height = 64;
    f.uiWidth = f.uiHeight = 128;  // half a target pixel per UI pixel
    f.clearColor = engine::Color(0, 0, 0, 1);
    const engine::TextureHandle red = Solid(assets, 255, 0, 0);
    const engine::TextureHandle inside = Solid(assets, 255, 255, 255, 255);  // a distance field all inside
    // Red over everything, a green box on the left half, yellow text over the bottom half clipped to
    // x < 96, then red again in the middle clipped to 50.6 <= x < 70.2 (target 25.3 to 35.1: columns 25 to 35
    // as a scissor box would give).
    Quad(f.ui, 0, 0, 128, 128, {0, 0}, {1, 1}, Vec4(1), Vec4(0), red, UiShade::Textured);
    Quad(f.ui, 0, 0, 64, 128, {-32, -64}, {32, 64}, Vec4(0, 1, 0, 1), Vec4(32, 64, 0, 0), {}, UiShade::RoundedRect);
    Quad(f.ui, 0, 0, 128, 64, {0, 0}, {1, 1}, Vec4(1, 1, 0, 1), Vec4(0.05f, 0, 0, 0), inside, UiShade::SdfText,
         {0, 0, 96, 128});
    Quad(f.ui, 40, 40, 88, 88, {0, 0}, {1, 1}, Vec4(1), Vec4(0), red, UiShade::Textured, {50.6f, 0, 19.6f, 128});
    const engine::PixelImage image = Draw(f);
    ASSERT_EQ(f.ui.commands.size(), 1u);
    EXPECT_EQ(backend->lastDrawCalls(), 1);
    // Target pixel (x, y) with y up, as the UI's.
    auto at = [&](int x, int y) { return PixelAt(image, x, 63 - y); };
    const std::array<int, 3> kRed{255, 0, 0}, kGreen{0, 255, 0}, kYellow{255, 255, 0};
    EXPECT_TRUE(Near(at(56, 50), kRed, 0)) << Describe(at(56, 50));
    EXPECT_TRUE(Near(at(10, 50), kGreen, 0)) << Describe(at(10, 50));
    EXPECT_TRUE(Near(at(10, 10), kYellow, 2)) << Describe(at(10, 10));
    EXPECT_TRUE(Near(at(47, 10), kYellow, 2)) << Describe(at(47, 10));
    EXPECT_TRUE(Near(at(48, 10), kRed, 0)) << "the text's clip ends at x 96: " << Describe(at(48, 10));
    EXPECT_TRUE(Near(at(24, 30), kYellow, 2)) << Describe(at(24, 30));
    EXPECT_TRUE(Near(at(25, 30), kRed, 0)) << Describe(at(25, 30));
    EXPECT_TRUE(Near(at(35, 30), kRed, 0)) << Describe(at(35, 30));
    EXPECT_TRUE(Near(at(36, 30), kYellow, 2)) << Describe(at(36, 30));
    EXPECT_TRUE(Near(at(30, 40), kRed, 0)) << "the last quad over the green box: " << Describe(at(30, 40));
    EXPECT_TRUE(Near(at(24, 40), kGreen, 0)) << Describe(at(24, 40));
}

TEST_F(GlUi, MoreTexturesThanACommandHoldsStillDrawEachItsOwn) {
    engine::RenderFrame f;
    f.width = 16 * 6;
    f.height = 16;
    f.clearColor = engine::Color(0, 0, 0, 1);
    const std::array<std::array<int, 3>, 6> colours{
        {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}, {255, 0, 255}}};
    for (int i = 0; i < 6; ++i) {
        const auto& c = colours[static_cast<std::size_t>(i)];
        const engine::TextureHandle t = Solid(assets, static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]),
                                              static_cast<std::uint8_t>(c[2]));
        Quad(f.ui, static_cast<float>(i * 16), 0, static_cast<float>(i * 16 + 16), 16, {0, 0}, {1, 1}, Vec4(1), Vec4(0),
             t, UiShade::Textured);
    }
    const engine::PixelImage image = Draw(f);
    ASSERT_EQ(f.ui.commands.size(), 2u);
    EXPECT_EQ(backend->lastDrawCalls(), 2);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(Near(PixelAt(image, i * 16 + 8, 8), colours[static_cast<std::size_t>(i)], 0))
            << i << ": " << Describe(PixelAt(image, i * 16 + 8, 8));
}

// WebGL refuses a draw whose plain sampler reads a depth texture in compare mode (the shadow map); desktop GL
// only leaves the result undefined, so the rule is checked on the bindings the UI draw leaves behind.
TEST_F(GlUi, AfterAShadowedSceneNoUiSlotHoldsACompareModeTexture) {
    engine::RenderFrame f;
    f.width = f.height = 64;
    Look(f, {0, 10, 0}, {0, 0, 0}, {0, 0, 1});
    f.hasSun = true;
    f.sunDirection = glm::normalize(Vec3(1, -2, 0));
    f.sunIntensity = 1.0f;
    f.shadows = engine::ShadowType::Hard;
    f.shadowStrength = 1.0f;
    f.shadowMapSize = 128;
    f.opaque.push_back(Batch(assets.addMesh(Cube()), assets.addMaterial({}), {At({0, 1.5f, 0})}));
    // One textured quad: the UI program reads a single slot, the others keep what the scene left there.
    Quad(f.ui, 0, 0, 16, 16, {0, 0}, {1, 1}, Vec4(1), Vec4(0), Solid(assets, 255, 0, 0), UiShade::Textured);

    // A depth texture in compare mode on the slots the scene pass does not touch, as another pass might leave it.
    GLuint depth = 0;
    glGenTextures(1, &depth);
    glBindTexture(GL_TEXTURE_2D, depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 4, 4, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    for (GLenum unit : {GL_TEXTURE2, GL_TEXTURE3}) {
        glActiveTexture(unit);
        glBindTexture(GL_TEXTURE_2D, depth);
    }
    glActiveTexture(GL_TEXTURE0);

    ASSERT_TRUE(backend->beginOffscreen(f.width, f.height));
    backend->drawFrame(f, assets);
    for (int unit = 0; unit < engine::kUiTextureSlots; ++unit) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        GLint compare = GL_NONE;
        if (bound) glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, &compare);
        EXPECT_EQ(compare, GL_NONE) << "texture " << bound << " on UI slot " << unit;
    }
    glActiveTexture(GL_TEXTURE0);
    engine::PixelImage image;
    EXPECT_TRUE(backend->readPixels(image));
    backend->endOffscreen();
    EXPECT_TRUE(Near(PixelAt(image, 8, 56), {255, 0, 0}, 0)) << Describe(PixelAt(image, 8, 56));
    glDeleteTextures(1, &depth);
}
