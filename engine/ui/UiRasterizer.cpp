/*
 * Draws a UI draw list into a pixel image on the CPU. rasterizeUi walks the commands in order and
 * finds each triangle's texture, triangle visits the covered pixel centres, and shade works out
 * the colour that is blended over the target. Later triangles cover earlier ones, so the list's
 * order is the drawing order, and the target keeps what was in it before.
 */
#include "engine/ui/UiRasterizer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Vec4 sample(const TextureData& t, Vec2 uv) {
    // Missing or too short pixel data reads as opaque white, which leaves the vertex colour
    // unchanged and prevents reads past the buffer.
    if (t.width <= 0 || t.height <= 0 || t.rgba.size() < static_cast<std::size_t>(t.width) * t.height * 4)
        return {1, 1, 1, 1};
    // Bilinear, clamped at the edges; rows run bottom to top like uv's v.
    const float x = std::clamp(uv.x * static_cast<float>(t.width) - 0.5f, 0.0f, static_cast<float>(t.width - 1));
    const float y = std::clamp(uv.y * static_cast<float>(t.height) - 0.5f, 0.0f, static_cast<float>(t.height - 1));
    // Texel centres lie at half positions, hence the 0.5 taken off above: u = 0.5 on a width of 4
    // gives 1.5, an even mix of texels 1 and 2.
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    const int x1 = std::min(x0 + 1, t.width - 1), y1 = std::min(y0 + 1, t.height - 1);
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&](int px, int py) {
        const std::uint8_t* p = &t.rgba[(static_cast<std::size_t>(py) * t.width + px) * 4];
        return Vec4{p[0], p[1], p[2], p[3]} / 255.0f;
    };
    return glm::mix(glm::mix(at(x0, y0), at(x1, y0), fx), glm::mix(at(x0, y1), at(x1, y1), fx), fy);
}

float smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / std::max(b - a, 1e-6f), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Vec4 shade(UiShade mode, const TextureData* texture, const UiVertex& v) {
    Vec4 c = v.color;
    switch (mode) {
    case UiShade::Textured:
        if (texture) c *= sample(*texture, v.uv);
        break;
    case UiShade::SdfText: {
        // The alpha channel holds the distance field, with the glyph's outline at 0.5. A softness
        // of 0.1 fades from clear at 0.4 to solid at 0.6.
        const float d = texture ? sample(*texture, v.uv).a : 1.0f;
        const float s = std::max(v.params.x, 1e-4f);
        c.a *= smoothstep(0.5f - s, 0.5f + s, d);
        break;
    }
    case UiShade::RoundedRect: {
        const float r = v.params.z;
        // Signed distance to the rounded edge, negative inside. With half size 50 by 20 and radius
        // 8, the point (50, 0) gives q = (8, -12) and a distance of 8 - 8 = 0, on the edge.
        const Vec2 q = glm::abs(v.uv) - Vec2{v.params.x - r, v.params.y - r};
        float dist = glm::length(glm::max(q, Vec2{0, 0})) + std::min(std::max(q.x, q.y), 0.0f) - r;
        // Turns the solid box into a ring just inside its edge. For border 4 the distances 0 and
        // -4 both become 0, and -2, the middle of the ring, stays -2.
        if (v.params.w > 0) dist = std::abs(dist + v.params.w * 0.5f) - v.params.w * 0.5f;
        // Coverage falls from 1 to 0 across one pixel centred on the edge.
        c.a *= std::clamp(0.5f - dist, 0.0f, 1.0f);
        break;
    }
    }
    return c;
}

float edge(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// A triangle takes its shade, clip and texture from its first corner: a quad's corners all carry the same.
void triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c, const TextureData* texture, PixelImage& target) {
    const UiShade mode = a.shade;
    const Rect& clip = a.clip;
    const float area = edge(a.position, b.position, c.position);
    // Skips triangles without area, such as the spare half of UiPen's triangle quad, and avoids
    // dividing by zero.
    if (std::abs(area) < 1e-8f) return;
    float minX = std::min({a.position.x, b.position.x, c.position.x});
    float maxX = std::max({a.position.x, b.position.x, c.position.x});
    float minY = std::min({a.position.y, b.position.y, c.position.y});
    float maxY = std::max({a.position.y, b.position.y, c.position.y});
    // A clip without width or height means no clipping, not that everything is hidden.
    if (clip.width > 0 && clip.height > 0) {
        minX = std::max(minX, clip.x);
        maxX = std::min(maxX, clip.xMax());
        minY = std::max(minY, clip.y);
        maxY = std::min(maxY, clip.yMax());
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(minX))), x1 = std::min(target.width - 1, static_cast<int>(std::ceil(maxX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY))), y1 = std::min(target.height - 1, static_cast<int>(std::ceil(maxY)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            if (clip.width > 0 && clip.height > 0 && !clip.contains(p)) continue;
            // Dividing by the signed area makes the weights positive inside for either winding, so
            // corner order does not matter.
            const float w0 = edge(b.position, c.position, p) / area;
            const float w1 = edge(c.position, a.position, p) / area;
            const float w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            // Copies params from the first corner; uv and colour are then interpolated.
            UiVertex v = a;
            v.uv = a.uv * w0 + b.uv * w1 + c.uv * w2;
            v.color = a.color * w0 + b.color * w1 + c.color * w2;
            const Vec4 s = shade(mode, texture, v);
            if (s.a <= 0) continue;
            // UI coordinates run upwards while image rows run downwards: in an image 100 high, y =
            // 0 lands in row 99.
            std::uint8_t* d = &target.rgba[(static_cast<std::size_t>(target.height - 1 - y) * target.width + x) * 4];
            const float alpha = std::clamp(s.a, 0.0f, 1.0f);
            for (int k = 0; k < 3; ++k) {
                const float src = std::clamp(s[k], 0.0f, 1.0f) * 255.0f;
                // Ordinary blending with unmultiplied colour: 200 at alpha 0.25 over 100 gives
                // 125.
                d[k] = static_cast<std::uint8_t>(std::lround(src * alpha + static_cast<float>(d[k]) * (1 - alpha)));
            }
            d[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f + static_cast<float>(d[3]) * (1 - alpha)));
        }
    }
}

}  // namespace

void rasterizeUi(const UiDrawList& list, const RenderAssets& assets, PixelImage& target) {
    if (target.empty() || target.rgba.size() < static_cast<std::size_t>(target.width) * target.height * 4) return;
    for (const UiDrawCommand& cmd : list.commands) {
        for (std::uint32_t i = cmd.indexOffset; i + 2 < cmd.indexOffset + cmd.indexCount && i + 2 < list.indices.size();
             i += 3) {
            const std::uint32_t ia = list.indices[i], ib = list.indices[i + 1], ic = list.indices[i + 2];
            // A triangle with an index outside the vertex array is skipped, and the rest of the
            // command is still drawn.
            if (ia >= list.vertices.size() || ib >= list.vertices.size() || ic >= list.vertices.size()) continue;
            const UiVertex& a = list.vertices[ia];
            // Looked up for each triangle, since the command derives the handle from the vertex.
            const TextureHandle handle = cmd.textureOf(a);
            const TextureData* texture = handle ? assets.texture(handle) : nullptr;
            triangle(a, list.vertices[ib], list.vertices[ic], texture, target);
        }
    }
}

}  // namespace engine
