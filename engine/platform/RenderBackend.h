#pragma once
// What draws frames, the platform's renderer: a GPU backend (OpenGL / GLES, engine/render/gl) or the null
// backend that draws nothing and costs nothing. The render system builds the frames (engine/render) and
// hands them over; the backend owns every GPU resource and uploads meshes and textures from RenderAssets
// as their versions change. All calls on the main thread.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

struct PixelImage;
// A rectangle of the picture in normalised device coordinates: x0 <= x1, y0 <= y1, each from -1 to 1.
struct SceneArea {
    float x0 = -1, y0 = -1, x1 = 1, y1 = 1;
};
class RenderAssets;
struct RenderFrame;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Draws a frame into the current target (the window, or the off-screen target while one is set).
    virtual void drawFrame(const RenderFrame& frame, const RenderAssets& assets) = 0;
    // Draws a frame that differs from the last one drawn into the window only in where some instances stand,
    // every one of them inside `area` before and after (normalised device coordinates, -1 to 1 across and
    // up). A backend that still holds the last scene may draw the scene again only there; everything else
    // of the frame is drawn as drawFrame draws it, and the picture is the same as drawFrame's.
    virtual void drawFrameArea(const RenderFrame& frame, const RenderAssets& assets, const SceneArea& area) {
        (void)area;
        drawFrame(frame, assets);
    }
    // Reads back the last frame drawn, as the target shows it. False when nothing can be read.
    virtual bool readPixels(PixelImage& out) = 0;
    // Draws into an off-screen target of this size until endOffscreen (screenshots at a given resolution).
    virtual bool beginOffscreen(int width, int height) = 0;
    virtual void endOffscreen() = 0;
    // Largest texture side the GPU takes (0: none, the null backend).
    virtual int maxTextureSize() const = 0;
    // Draw calls and triangles of the last frame.
    virtual int lastDrawCalls() const = 0;
    virtual std::size_t lastTriangles() const = 0;
    virtual bool isNull() const { return false; }
    // Drawn on the CPU (Mesa's llvmpipe or softpipe, SwiftShader): every pixel costs CPU time.
    virtual bool isSoftware() const { return false; }
    virtual std::string describe() const = 0;
};

// Whether a GL_RENDERER string names a renderer that draws on the CPU: llvmpipe, softpipe or
// SwiftShader, in any case.
bool namesSoftwareRenderer(std::string_view glRenderer);

class NullRenderBackend : public RenderBackend {
public:
    void drawFrame(const RenderFrame&, const RenderAssets&) override {}
    bool readPixels(PixelImage&) override { return false; }
    bool beginOffscreen(int, int) override { return false; }
    void endOffscreen() override {}
    int maxTextureSize() const override { return 0; }
    int lastDrawCalls() const override { return 0; }
    std::size_t lastTriangles() const override { return 0; }
    bool isNull() const override { return true; }
    std::string describe() const override { return "null renderer"; }
};

}  // namespace engine
