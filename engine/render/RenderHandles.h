#pragma once
// Plain handles of render resources. Zero is "none"; handles stay valid as long as their RenderAssets.
#include <cstdint>

namespace engine {

template <class Tag>
struct RenderHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend constexpr bool operator==(RenderHandle, RenderHandle) = default;
    friend constexpr auto operator<=>(RenderHandle, RenderHandle) = default;
};

struct MeshTag;
struct MaterialTag;
struct TextureTag;
using MeshHandle = RenderHandle<MeshTag>;
using MaterialHandle = RenderHandle<MaterialTag>;
using TextureHandle = RenderHandle<TextureTag>;

}  // namespace engine
