/*
 * Draws single frames of a windowless run and writes them as PNG files. start() builds the context
 * and the backend, lends the backend to the platform and turns regular rendering off, so take()
 * builds and draws each frame itself. stop() undoes the loan and must run while the platform still
 * exists. Failures come back as false with a reason.
 */
#include "OffscreenShots.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/World.h"
#include "engine/headless/Script.h"
#include "engine/io/PngFile.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/EglOffscreenContext.h"
#include "engine/render/gl/GlRenderBackend.h"

OffscreenShots::OffscreenShots(std::string folder, int width, int height)
    : folder_(std::move(folder)), width_(width), height_(height) {}

// Defined here because the unique_ptr member needs the full context type to delete it, and the
// header only declares that type.
OffscreenShots::~OffscreenShots() = default;

bool OffscreenShots::start(engine::HeadlessPlatform& platform, engine::World& world, std::string* error) {
    std::string why;
    context_ = engine::EglOffscreenContext::create(&why);
    if (!context_) {
        if (error) *error = "no off-screen GL context: " + why;
        return false;
    }
    std::unique_ptr<engine::GlRenderBackend> backend = engine::GlRenderBackend::create(&why);
    if (!backend) {
        if (error) *error = "no GL renderer: " + why;
        context_.reset();
        return false;
    }
    if (!backend->beginOffscreen(width_, height_)) {
        if (error)
            *error = "the GL renderer refuses a " + std::to_string(width_) + "x" + std::to_string(height_) +
                     " target (largest side " + std::to_string(backend->maxTextureSize()) + ")";
        // The backend goes first: left to the end of the scope, it would be destroyed after its
        // context.
        backend.reset();
        context_.reset();
        return false;
    }
    // The raw pointer is taken before the move, which leaves the local pointer empty.
    backend_ = backend.get();
    platform.setRenderer(std::move(backend));
    // Frames are drawn only when a shot is due, not in every step: software GL takes tens of
    // milliseconds a frame.
    auto& render = world.subsystem<engine::RenderSystem>();
    render.setEnabled(false);
    render.setTargetSize(width_, height_);
    return true;
}

bool OffscreenShots::take(engine::World& world, const std::string& name, std::string* error) {
    if (!backend_) {
        if (error) *error = "off-screen drawing is not started";
        return false;
    }
    // Checked before a path is formed, so a refused name creates no folder.
    if (const std::string bad = engine::checkShotName(name); !bad.empty()) {
        if (error) *error = bad;
        return false;
    }
    // With "." for an empty folder, a bare "a.png" still has a parent path to create.
    const std::filesystem::path path = std::filesystem::path(folder_.empty() ? "." : folder_) / name;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        if (error) *error = "cannot make folder " + path.parent_path().string() + ": " + ec.message();
        return false;
    }
    auto& render = world.subsystem<engine::RenderSystem>();
    const engine::RenderFrame& frame = render.buildFrame(world);
    backend_->drawFrame(frame, world.subsystem<engine::RenderAssets>());
    engine::PixelImage image;
    if (!backend_->readPixels(image)) {
        if (error) *error = "cannot read the frame back from GL";
        return false;
    }
    std::string why;
    if (!engine::png::write(path.string(), image, &why)) {
        if (error) *error = "cannot write " + path.string() + ": " + why;
        return false;
    }
    // Counts only shots that reached the disk.
    ++written_;
    return true;
}

void OffscreenShots::stop(engine::HeadlessPlatform& platform) {
    // The platform must drop the backend before the context is reset below. After a failed start
    // the pointer is null, and the platform's renderer is left alone.
    if (backend_) platform.setRenderer(nullptr);
    backend_ = nullptr;
    context_.reset();
}

std::string OffscreenShots::nameAt(double seconds) {
    char buf[64];
    // %g drops trailing zeros: 90.0 gives "shot-90s.png".
    std::snprintf(buf, sizeof buf, "shot-%gs.png", seconds);
    return buf;
}
