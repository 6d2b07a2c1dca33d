#pragma once
// The UI of one frame as a draw list (after Dear ImGui's): one vertex buffer, one index buffer and
// commands, each drawing an index range. The shading mode, the clip rectangle and which of the command's
// textures a quad reads travel with its vertices, so a whole screen of panels, text and icons in any mix
// is one command (one draw call); a new command starts only when a quad needs a texture once the command
// already holds kUiTextureSlots others.
// Coordinates are screen pixels, origin bottom-left, y up (as the rest of the engine's screen space).
// Widgets append in draw order; the backend draws the commands in order with alpha blending, no depth.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/RenderHandles.h"
#include "engine/render/Rect.h"

namespace engine {

enum class UiShade : std::uint8_t {
    Textured,     // colour times the texture (white when none)
    SdfText,      // texture's alpha is a signed distance (0.5 on the edge); colour is the fill
    RoundedRect,  // a rounded box computed per pixel from uv (pixels from the box centre) and params
};

// Textures one command can read; GL ES 3.0 and GL 3.3 both give a fragment shader at least 16 units.
inline constexpr int kUiTextureSlots = 4;

struct UiVertex {
    UiVertex() = default;
    UiVertex(Vec2 at, Vec2 texCoord, Vec4 rgba = {1, 1, 1, 1}, Vec4 shapeParams = {0, 0, 0, 0})
        : position(at), uv(texCoord), color(rgba), params(shapeParams) {}

    Vec2 position{0, 0};  // pixels
    Vec2 uv{0, 0};        // texture coordinate (Textured, SdfText), or the point in the shape's local box
    Vec4 color{1, 1, 1, 1};
    // RoundedRect: (half width, half height, corner radius, border width) in pixels; SdfText: (edge
    // softness in distance units, outline width, 0, 0); Textured: unused.
    Vec4 params{0, 0, 0, 0};
    // Set by UiDrawList::addQuad from its arguments; the same on a quad's four corners.
    Rect clip;  // pixels; width or height 0 or less: no clipping
    UiShade shade = UiShade::Textured;
    std::uint8_t textureSlot = 0;  // 0: no texture (white); k: the command's textures[k - 1]
    std::uint8_t pad[2] = {0, 0};
};

struct UiDrawCommand {
    std::array<TextureHandle, kUiTextureSlots> textures{};  // unused slots hold no texture
    std::uint32_t indexOffset = 0;
    std::uint32_t indexCount = 0;

    // The texture a vertex of this command reads (none for slot 0 or a slot out of range).
    TextureHandle textureOf(const UiVertex& v) const {
        return v.textureSlot >= 1 && v.textureSlot <= kUiTextureSlots ? textures[v.textureSlot - 1] : TextureHandle{};
    }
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

    // Appends a quad (corners counter-clockwise from bottom-left) with this shade and clip to the current
    // command; a new command starts only when the texture is not among the current one's and its slots
    // are full.
    void addQuad(const UiVertex (&corners)[4], TextureHandle texture, UiShade shade, const Rect& clip = {}) {
        if (commands.empty()) commands.push_back({{}, static_cast<std::uint32_t>(indices.size()), 0});
        std::uint8_t slot = texture ? slotFor(commands.back(), texture) : 0;
        if (texture && slot == 0) {
            commands.push_back({{}, static_cast<std::uint32_t>(indices.size()), 0});
            slot = slotFor(commands.back(), texture);
        }
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (const UiVertex& v : corners) {
            UiVertex& added = vertices.emplace_back(v);
            added.clip = clip;
            added.shade = shade;
            added.textureSlot = slot;
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
        commands.back().indexCount += 6;
    }

private:
    // The slot (1-based) of `texture` in the command, taking a free one if needed; 0 when all are taken.
    static std::uint8_t slotFor(UiDrawCommand& command, TextureHandle texture) {
        for (int i = 0; i < kUiTextureSlots; ++i) {
            if (command.textures[i] == texture) return static_cast<std::uint8_t>(i + 1);
            if (!command.textures[i]) {
                command.textures[i] = texture;
                return static_cast<std::uint8_t>(i + 1);
            }
        }
        return 0;
    }
};

}  // namespace engine
