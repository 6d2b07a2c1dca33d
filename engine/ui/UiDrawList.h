#pragma once
// The UI of one frame as a draw list (the shape of Dear ImGui's): one vertex buffer, one index buffer and
// commands, each drawing an index range with one texture, one shading mode and one clip rectangle.
// Coordinates are screen pixels, origin bottom-left, y up (as the rest of the engine's screen space).
// Widgets append in draw order; the backend draws the commands in order with alpha blending, no depth.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/RenderHandles.h"
#include "engine/ui/Rect.h"

namespace engine {

struct UiVertex {
    Vec2 position{0, 0};  // pixels
    Vec2 uv{0, 0};        // texture coordinate (Textured, SdfText), or the point in the shape's local box
    Vec4 color{1, 1, 1, 1};
    // RoundedRect: (half width, half height, corner radius, border width) in pixels; SdfText: (edge
    // softness in distance units, outline width, 0, 0); Textured: unused.
    Vec4 params{0, 0, 0, 0};
};

enum class UiShade : std::uint8_t {
    Textured,     // colour times the texture (white when none)
    SdfText,      // texture's alpha is a signed distance (0.5 on the edge); colour is the fill
    RoundedRect,  // a rounded box computed per pixel from uv (pixels from the box centre) and params
};

struct UiDrawCommand {
    TextureHandle texture;
    UiShade shade = UiShade::Textured;
    Rect clip;  // pixels; width or height 0 or less: no clipping
    std::uint32_t indexOffset = 0;
    std::uint32_t indexCount = 0;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiDrawCommand> commands;

    void clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
    bool empty() const { return commands.empty(); }

    // Appends a quad (corners counter-clockwise from bottom-left) to the current command, starting a new
    // command when texture, shade or clip differ from the last one.
    void addQuad(const UiVertex (&corners)[4], TextureHandle texture, UiShade shade, const Rect& clip = {}) {
        if (commands.empty() || commands.back().texture != texture || commands.back().shade != shade ||
            !(commands.back().clip == clip)) {
            commands.push_back({texture, shade, clip, static_cast<std::uint32_t>(indices.size()), 0});
        }
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (const UiVertex& v : corners) vertices.push_back(v);
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
        commands.back().indexCount += 6;
    }
};

}  // namespace engine
