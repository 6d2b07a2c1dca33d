#pragma once
// An OpenGL 3.3 core context without any window or surface, on EGL's surfaceless Mesa platform (works
// with no display and no GPU through Mesa's software rasteriser). Frames go into framebuffer objects;
// GlRenderBackend::beginOffscreen makes one. The context is current on this thread from a successful
// create() until destruction.
#include <memory>
#include <string>

namespace engine {

class EglOffscreenContext {
public:
    // The context, current; none with the reason in `error` when EGL or the platform is missing.
    static std::unique_ptr<EglOffscreenContext> create(std::string* error = nullptr);
    ~EglOffscreenContext();
    EglOffscreenContext(const EglOffscreenContext&) = delete;
    EglOffscreenContext& operator=(const EglOffscreenContext&) = delete;

    bool makeCurrent();
    // "OpenGL 3.3 (Mesa ...)" and the like.
    const std::string& description() const { return description_; }

private:
    EglOffscreenContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
    std::string description_;
};

}  // namespace engine
