#pragma once
// Draws a mesh with a material at its object's transform, while active and enabled.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/RenderHandles.h"

namespace engine {

class MeshRenderer : public Behaviour<MeshRenderer> {
public:
    MeshHandle mesh;
    MaterialHandle material;
    Color tint{1, 1, 1, 1};  // multiplied with the material colour (per-instance colour variants)
    bool castShadows = true;
};

}  // namespace engine
