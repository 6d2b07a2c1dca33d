#pragma once
// A CPU renderer for tests that need real pixels without a GPU: readPixels hands back the last frame drawn
// as a picture of its target's size filled with the frame's clear colour. It remembers the frames
// it was given and refuses sides beyond its maximum texture size, as a GPU would.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/PixelImage.h"
#include "engine/platform/RenderBackend.h"
#include "engine/render/RenderFrame.h"

namespace testsupport {

class ClearColourBackend : public engine::RenderBackend {
public:
    explicit ClearColourBackend(int maxTextureSize = 4096) : maxTextureSize_(maxTextureSize) {}

    void drawFrame(const engine::RenderFrame& frame, const engine::RenderAssets&) override {
        frames.push_back({frame.width, frame.height, frame.projection, frame.clearColor, frame.renderScale, offscreen_});
        // The picture is filled when it is read: most frames never are.
        lastWidth_ = offscreen_ ? offscreenWidth_ : frame.width;
        lastHeight_ = offscreen_ ? offscreenHeight_ : frame.height;
        lastClear_ = frame.clearColor;
    }
    bool readPixels(engine::PixelImage& out) override {
        if (lastWidth_ <= 0 || lastHeight_ <= 0) return false;
        out.width = lastWidth_;
        out.height = lastHeight_;
        out.rgba.resize(static_cast<std::size_t>(lastWidth_) * static_cast<std::size_t>(lastHeight_) * 4);
        const std::uint8_t rgba[4] = {channel(lastClear_.r), channel(lastClear_.g), channel(lastClear_.b),
                                      channel(lastClear_.a)};
        for (std::size_t i = 0; i < out.rgba.size(); ++i) out.rgba[i] = rgba[i % 4];
        return true;
    }
    bool beginOffscreen(int width, int height) override {
        if (width <= 0 || height <= 0 || width > maxTextureSize_ || height > maxTextureSize_) return false;
        offscreen_ = true;
        offscreenWidth_ = width;
        offscreenHeight_ = height;
        ++offscreenTargets;
        return true;
    }
    void endOffscreen() override { offscreen_ = false; }
    int maxTextureSize() const override { return maxTextureSize_; }
    int lastDrawCalls() const override { return 0; }
    std::size_t lastTriangles() const override { return 0; }
    std::string describe() const override { return "clear-colour test renderer"; }

    bool drawingOffscreen() const { return offscreen_; }

    struct Drawn {
        int width;
        int height;
        engine::Mat4 projection;
        engine::Color clear;
        float renderScale;
        bool offscreen;
    };
    // The frames drawn into off-screen targets.
    std::vector<Drawn> offscreenFrames() const {
        std::vector<Drawn> out;
        for (const Drawn& d : frames)
            if (d.offscreen) out.push_back(d);
        return out;
    }
    std::vector<Drawn> frames;
    int offscreenTargets = 0;

private:
    static std::uint8_t channel(float v) {
        return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f));
    }

    int maxTextureSize_;
    bool offscreen_ = false;
    int offscreenWidth_ = 0;
    int offscreenHeight_ = 0;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
    engine::Color lastClear_{0, 0, 0, 1};
};

}  // namespace testsupport
