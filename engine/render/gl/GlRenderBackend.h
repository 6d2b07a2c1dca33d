#pragma once
// The OpenGL 3.3 core / OpenGL ES 3.0 backend. Made while a context is current (a window's, or an
// EglOffscreenContext); every GPU resource it makes dies with it, so it must be destroyed while that
// context is still current.
//
// A frame: meshes and textures are uploaded from RenderAssets when first drawn and again when their
// version rises; a position-only depth pass from the directional light fills the shadow map (soft
// shadows filter it); the scene is drawn into a colour target of the window's size times the render scale
// (multisampled where the quality asks and the driver can), then stretched onto the window; the UI list
// is drawn last at the window's full resolution.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/PixelImage.h"
#include "engine/platform/RenderBackend.h"
#include "engine/render/RenderFrame.h"

namespace engine {

namespace gl {
class GlRenderer;
}

class GlRenderBackend final : public RenderBackend {
public:
    // Throws std::runtime_error when there is no usable context or a shader does not build.
    GlRenderBackend();
    // The same, with the reason in `error` instead of an exception.
    static std::unique_ptr<GlRenderBackend> create(std::string* error = nullptr);
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    void drawFrame(const RenderFrame& frame, const RenderAssets& assets) override;
    void drawFrameArea(const RenderFrame& frame, const RenderAssets& assets, const SceneArea& area) override;
    bool readPixels(PixelImage& out) override;
    bool beginOffscreen(int width, int height) override;
    void endOffscreen() override;
    int maxTextureSize() const override;
    int lastDrawCalls() const override;
    std::size_t lastTriangles() const override;
    bool isSoftware() const override;
    std::string describe() const override;

    // The most samples a colour target takes (0 or 1: no multisampling).
    int maxSamples() const;
    bool isGles() const;
    // Samples the last frame was drawn with, and the size of its scene target (the render scale applied).
    int lastSamples() const;
    int lastSceneWidth() const;
    int lastSceneHeight() const;
    std::size_t residentMeshes() const;
    std::size_t residentTextures() const;
    // The side of the shadow map held (a small stand-in while frames draw no shadows).
    int shadowMapSize() const;

    // GL object names this backend holds, by kind (tests check they are gone once it is destroyed).
    struct ObjectNames {
        std::vector<std::uint32_t> buffers, textures, vertexArrays, framebuffers, renderbuffers, programs;
    };
    ObjectNames objectNames() const;

private:
    std::unique_ptr<gl::GlRenderer> impl_;
};

}  // namespace engine
