#pragma once
// A render backend that only clears the window to the frame's clear colour and reads the result back:
// the window's stand-in while no full GL backend is handed to the platform. Needs the window's GL context
// current when it is made and used.
#include "engine/platform/RenderBackend.h"

namespace engine {

class GlClearBackend : public RenderBackend {
public:
    GlClearBackend();
    void drawFrame(const RenderFrame& frame, const RenderAssets& assets) override;
    bool readPixels(PixelImage& out) override;
    bool beginOffscreen(int, int) override { return false; }
    void endOffscreen() override {}
    int maxTextureSize() const override { return maxTextureSize_; }
    int lastDrawCalls() const override { return 0; }
    std::size_t lastTriangles() const override { return 0; }
    std::string describe() const override;

private:
    struct Functions;
    const Functions& gl() const;
    int width_ = 0;
    int height_ = 0;
    int maxTextureSize_ = 0;
};

}  // namespace engine
