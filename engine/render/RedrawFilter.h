#pragma once
// A backend in front of another that draws a frame only when it would look different from the one last
// drawn, or when told the target lost its picture (an expose, a new context). A window shows what it
// last swapped, so an unchanged frame needs neither drawing nor a swap: the display loop asks
// takeDrawn() before it swaps.
//
// "Different": anything but the instances' matrices differs (FrameSignature.h: the camera, lights,
// quality, what is drawn and its tints, billboards, the UI list, any asset), or some instance moved by
// kTolerancePixels or more on screen since the frame last drawn (measured against that frame, so a slow
// movement is drawn once it adds up to that much). A figure breathing by a fraction of a pixel is not
// worth a software renderer's whole frame; a walk, a tween or a turn is drawn as it happens.
// When only instances moved, the backend is asked to draw the scene again only over the area they cover
// before and after (RenderBackend::drawFrameArea), unless that is most of the picture: the same picture
// for the cost of that part.
// Off-screen drawing (screenshots) always passes through, and the window's next frame is drawn afresh.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/platform/RenderBackend.h"

namespace engine {

class RedrawFilter final : public RenderBackend {
public:
    static constexpr float kTolerancePixels = 0.5f;
    // Beyond this share of the picture, a frame of moved instances is drawn whole.
    static constexpr float kLargestPart = 0.6f;

    explicit RedrawFilter(std::unique_ptr<RenderBackend> inner);

    void drawFrame(const RenderFrame& frame, const RenderAssets& assets) override;
    bool readPixels(PixelImage& out) override { return inner_->readPixels(out); }
    bool beginOffscreen(int width, int height) override;
    void endOffscreen() override;
    int maxTextureSize() const override { return inner_->maxTextureSize(); }
    int lastDrawCalls() const override { return inner_->lastDrawCalls(); }
    std::size_t lastTriangles() const override { return inner_->lastTriangles(); }
    bool isNull() const override { return inner_->isNull(); }
    bool isSoftware() const override { return inner_->isSoftware(); }
    std::string describe() const override { return inner_->describe(); }

    RenderBackend& inner() { return *inner_; }
    // Off: every frame is drawn.
    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    // Off: a frame that is drawn is drawn whole.
    void setPartialRedraw(bool on) { partial_ = on; }
    // The next frame is drawn whatever it holds.
    void invalidate() { valid_ = false; }
    // A frame was drawn into the window since the last call; the call starts the next count.
    bool takeDrawn();
    std::uint64_t framesDrawn() const { return drawn_; }
    std::uint64_t framesSkipped() const { return skipped_; }
    // Of the frames drawn, those whose scene was drawn only over the area that changed.
    std::uint64_t framesDrawnInPart() const { return drawnInPart_; }

    // The most any instance of `frame` moved on its screen, in pixels, against the matrices of `drawn`
    // (the same batches in the same order; infinity when they are not comparable).
    static float largestMove(const RenderFrame& frame, const std::vector<std::vector<Mat4>>& drawn,
                             const RenderAssets& assets);
    // The same, and the area of the picture the moved instances cover before and after (empty, x1 < x0,
    // when none moved).
    static float largestMove(const RenderFrame& frame, const std::vector<std::vector<Mat4>>& drawn,
                             const RenderAssets& assets, SceneArea& area);

private:
    void remember(const RenderFrame& frame);

    std::unique_ptr<RenderBackend> inner_;
    std::uint64_t last_ = 0;
    std::vector<std::vector<Mat4>> drawnMatrices_;  // opaque batches, then transparent ones
    std::uint64_t drawn_ = 0;
    std::uint64_t skipped_ = 0;
    std::uint64_t drawnInPart_ = 0;
    bool valid_ = false;
    bool enabled_ = true;
    bool partial_ = true;
    bool offscreen_ = false;
    bool drewSincePresent_ = false;
};

}  // namespace engine
