#pragma once
// One frame as the backend consumes it: plain data, built on the CPU by the render system after LateUpdate
// from the active renderers, lights and camera, plus what frame contributors add (UI, particles). A test
// can inspect it without a GPU.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Lights.h"
#include "engine/render/RenderHandles.h"
#include "engine/render/UiDrawList.h"

namespace engine {

class RenderAssets;

// Equal mesh and material drawn once per instance matrix (one instanced call).
struct DrawBatch {
    MeshHandle mesh;
    MaterialHandle material;
    bool castShadows = true;
    std::vector<Mat4> models;
    std::vector<Vec4> tints;  // one per model
};

// A camera-facing square (particles, sparkles).
struct Billboard {
    Vec3 center{0, 0, 0};
    float size = 1.0f;      // world units, side length
    float rotation = 0.0f;  // degrees in the screen plane
    Vec4 color{1, 1, 1, 1};
    TextureHandle texture;  // none: a soft round dot
};

struct RenderFrame {
    // Target in pixels (the window's drawable or the off-screen target, before the render scale).
    int width = 0;
    int height = 0;
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 cameraPosition{0, 0, 0};
    Color clearColor{0.2f, 0.2f, 0.25f, 1};
    bool hasCamera = false;

    bool hasSun = false;
    Vec3 sunDirection{0, -1, 0};  // towards where the light goes
    Color sunColor{1, 1, 1, 1};
    float sunIntensity = 1.0f;
    ShadowType shadows = ShadowType::None;
    float shadowStrength = 0.6f;
    Color ambient{0.5f, 0.5f, 0.5f, 1};
    bool fog = false;
    Color fogColor{0.8f, 0.85f, 0.9f, 1};
    float fogStart = 30.0f;
    float fogEnd = 80.0f;

    // From the quality level's pipeline asset.
    float renderScale = 1.0f;
    int shadowMapSize = 2048;
    int msaaSamples = 0;

    std::vector<DrawBatch> opaque;       // sorted by material, then mesh
    std::vector<DrawBatch> transparent;  // drawn after the opaque ones
    std::vector<Billboard> billboards;
    UiDrawList ui;                       // screen pixels, drawn last
    // The screen the UI list's pixels refer to (the render system gives the frame's own size, which the
    // UI painter lays out on); the backend stretches it over the target it draws into. Zero: width and
    // height above.
    int uiWidth = 0;
    int uiHeight = 0;

    // Counters for benchmarks and tests.
    std::size_t visibleRenderers = 0;
    std::size_t culledRenderers = 0;
};

}  // namespace engine
