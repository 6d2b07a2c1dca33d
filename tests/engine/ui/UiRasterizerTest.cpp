/*
 * Draws one command of overlapping quads into a small CPU image and reads single pixels back.
 * Quad() adds the geometry with y up, rasterizeUi() fills the image, and At() reads it in the same
 * y-up coordinates. Each sampled pixel shows which quad won there.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/render/RenderAssets.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/UiRasterizer.h"

using namespace engine;

namespace {

void Quad(UiDrawList& list, float x0, float y0, float x1, float y1, Vec4 color, TextureHandle texture, UiShade shade,
          Vec4 params = {}, Rect clip = {}, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1}) {
    // The corners run counter-clockwise from the bottom left, and each gets the matching corner of
    // the uv range.
    const UiVertex corners[4] = {{{x0, y0}, {uv0.x, uv0.y}, color, params},
                                 {{x1, y0}, {uv1.x, uv0.y}, color, params},
                                 {{x1, y1}, {uv1.x, uv1.y}, color, params},
                                 {{x0, y1}, {uv0.x, uv1.y}, color, params}};
    list.addQuad(corners, texture, shade, clip);
}

// The pixel at (x, y) with y up, as the list's.
std::array<int, 3> At(const PixelImage& image, int x, int y) {
    // The image stores its top row first, so y is flipped: in a 20 high image, y 0 reads row 19.
    const std::uint8_t* p = image.pixel(x, image.height - 1 - y);
    return {p[0], p[1], p[2]};
}

}  // namespace

// One command mixing shades, textures and clips: each quad is drawn with its own, in order.
TEST(UiRasterizer, EachQuadOfACommandKeepsItsShadeTextureAndClip) {
    RenderAssets assets;
    TextureData red;
    red.width = red.height = 1;
    red.rgba = {255, 0, 0, 255};
    TextureData blue = red;
    blue.rgba = {0, 0, 255, 255};
    const TextureHandle redTexture = assets.addTexture(red), blueTexture = assets.addTexture(blue);

    UiDrawList list;
    Quad(list, 0, 0, 40, 20, Vec4(1), redTexture, UiShade::Textured);
    Quad(list, 20, 0, 40, 20, Vec4(1), blueTexture, UiShade::Textured, {}, {30, 0, 10, 20});  // only x >= 30
    // For a rounded box the uv is the distance from the centre in pixels, so it runs over plus and
    // minus the half size (5, 10) given in the params.
    Quad(list, 0, 0, 10, 20, {0, 1, 0, 1}, {}, UiShade::RoundedRect, {5, 10, 0, 0}, {}, {-5, -10}, {5, 10});
    ASSERT_EQ(list.commands.size(), 1u);

    PixelImage image;
    image.width = 40;
    image.height = 20;
    image.rgba.assign(40 * 20 * 4, 0);
    rasterizeUi(list, assets, image);
    EXPECT_EQ(At(image, 5, 10), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(At(image, 15, 10), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(At(image, 25, 10), (std::array<int, 3>{255, 0, 0})) << "clipped away: the red below shows";
    EXPECT_EQ(At(image, 35, 10), (std::array<int, 3>{0, 0, 255}));
}
