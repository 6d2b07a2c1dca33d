#pragma once
// Draws a mesh with a material at its object's transform, while active and enabled. Enabled renderers
// are listed in the world's RenderSystem, so a frame visits only those.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/RenderHandles.h"
#include "engine/render/RenderRegistration.h"

namespace engine {

class MeshRenderer : public Behaviour<MeshRenderer> {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer&) = default;
    ~MeshRenderer() override;

    MeshHandle mesh;
    MaterialHandle material;
    Color tint{1, 1, 1, 1};  // multiplied with the material colour (per-instance colour variants)
    bool castShadows = true;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class RenderSystem;
    RenderRegistration registration_;
};

}  // namespace engine
