#include "engine/render/OffscreenCapture.h"

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

bool failWith(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

// Gives the camera the shot's screen for as long as it lives, then the one it had.
// (The render system takes the camera's own screen for its aspect when it has one.)
class CameraScreenScope {
public:
    CameraScreenScope(Camera& camera, int width, int height)
        : camera_(camera), hadOwn_(camera.hasOwnScreenSize()), previous_(camera.screenSize()) {
        camera.setScreenSize({static_cast<float>(width), static_cast<float>(height)});
    }
    ~CameraScreenScope() {
        if (hadOwn_)
            camera_.setScreenSize(previous_);
        else
            camera_.useWorldScreenSize();
    }
    CameraScreenScope(const CameraScreenScope&) = delete;
    CameraScreenScope& operator=(const CameraScreenScope&) = delete;

private:
    Camera& camera_;
    bool hadOwn_;
    Vec2 previous_;
};

}  // namespace

bool captureMainCamera(World& world, int width, int height, PixelImage& out, std::string* error) {
    RenderBackend& backend = world.platform().renderer();
    if (backend.isNull()) return failWith(error, "the renderer draws nothing (" + backend.describe() + ")");
    Camera* camera = Camera::main(world);
    if (!camera) return failWith(error, "there is no main camera");
    const int maxSize = backend.maxTextureSize();
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize)
        return failWith(error, std::to_string(width) + "x" + std::to_string(height) +
                                   " is not a size the renderer takes (1 to " + std::to_string(maxSize) + " a side)");
    if (!backend.beginOffscreen(width, height))
        return failWith(error, "no off-screen target of " + std::to_string(width) + "x" + std::to_string(height));
    RenderSystem& renderSystem = world.subsystem<RenderSystem>();
    const int targetWidth = renderSystem.targetWidth();
    const int targetHeight = renderSystem.targetHeight();
    bool read = false;
    // The UI is laid out for the shot's screen, as it would be on a device of that resolution.
    ScreenState& shown = world.screen();
    const Vec2 shownBefore = shown.size();
    shown.setSize({static_cast<float>(width), static_cast<float>(height)});
    {
        CameraScreenScope screen(*camera, width, height);
        renderSystem.setTargetSize(width, height);
        // A shot is drawn at its full size: the quality level's render scale is for the window's frames.
        RenderFrame frame = renderSystem.buildFrame(world);
        frame.renderScale = 1.0f;
        backend.drawFrame(frame, world.subsystem<RenderAssets>());
        read = backend.readPixels(out);
        renderSystem.setTargetSize(targetWidth, targetHeight);
    }
    shown.setSize(shownBefore);
    backend.endOffscreen();
    if (!read || out.width != width || out.height != height)
        return failWith(error, "the off-screen picture could not be read back");
    return true;
}

}  // namespace engine
