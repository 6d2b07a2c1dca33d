/*
 * Draws chosen frames of a windowless run through an off-screen GL context and queues them as PNG
 * files. A successful start() must come before take(), which builds, draws and reads back one
 * frame, then leaves the encoding to the world's image writer. finish() waits for that writer, so
 * the written and failed counts are final only after it, and stop() comes last.
 */
#include "OffscreenShots.h"

#include <cstdio>
#include <iostream>

#include "engine/core/World.h"
#include "engine/headless/Script.h"
#include "engine/render/ImageWriter.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/EglOffscreenContext.h"
#include "engine/render/gl/GlRenderBackend.h"

OffscreenShots::OffscreenShots(std::string folder, int width, int height)
    : folder_(std::move(folder)), width_(width), height_(height) {}

// Defined here because the header only forward-declares the context type, which the unique_ptr
// must see complete to delete it.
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
        // The backend is dropped before the context, since GL objects can only be released while
        // their context exists.
        backend.reset();
        context_.reset();
        return false;
    }
    // The raw pointer is taken before the move hands ownership to the platform; it also marks the
    // start as successful for take() and stop().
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
    // Checked before drawing, so a refused name costs no frame.
    if (const std::string bad = engine::checkShotName(name); !bad.empty()) {
        if (error) *error = bad;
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
    // Encoded and written off the main thread; a failure there (a symlinked subfolder, a full disk) is
    // told on standard error and counted when it happens.
    auto done = [this, name](const engine::ImageWriter::Result& result) {
        if (result.ok) {
            ++written_;
            return;
        }
        std::cerr << "game-headless: shot " << name << ": cannot write " << result.path << ": " << result.error << "\n";
        ++failed_;
    };
    std::string why;
    // An empty folder means the working directory, as when main derives it from a dump path
    // without a directory part.
    if (!world.subsystem<engine::ImageWriter>().write(folder_.empty() ? "." : folder_, name, std::move(image),
                                                      engine::png::Channels::Rgba, std::move(done), &why)) {
        if (error) *error = why;
        return false;
    }
    return true;
}

void OffscreenShots::finish(engine::World& world) { world.subsystem<engine::ImageWriter>().wait(); }

void OffscreenShots::stop(engine::HeadlessPlatform& platform) {
    // Skipped when start() failed or stop() already ran, so a renderer this object did not install
    // is left alone.
    if (backend_) platform.setRenderer(nullptr);
    backend_ = nullptr;
    context_.reset();
}

std::string OffscreenShots::nameAt(double seconds) {
    char buf[64];
    // %g keeps six significant digits and drops trailing zeros: 12.0 gives "shot-12s.png",
    // 1234.5678 gives "shot-1234.57s.png".
    std::snprintf(buf, sizeof buf, "shot-%gs.png", seconds);
    return buf;
}
