/*
 * Clears the window to one colour and copies the result back into a picture. The GL functions are
 * looked up by name through SDL on first use and shared by all instances, so a GL context must be
 * current by then. drawFrame notes the frame's size and readPixels relies on it, so a read before
 * the first drawn frame fails.
 */
#include "engine/platform/sdl/GlClearBackend.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <cstring>

#include "engine/io/PixelImage.h"
#include "engine/render/RenderFrame.h"

namespace engine {

struct GlClearBackend::Functions {
    void (*clearColor)(GLfloat, GLfloat, GLfloat, GLfloat) = nullptr;
    void (*clear)(GLbitfield) = nullptr;
    void (*viewport)(GLint, GLint, GLsizei, GLsizei) = nullptr;
    void (*readPixels)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*) = nullptr;
    void (*pixelStorei)(GLenum, GLint) = nullptr;
    void (*getIntegerv)(GLenum, GLint*) = nullptr;
    const GLubyte* (*getString)(GLenum) = nullptr;
    void (*readBuffer)(GLenum) = nullptr;
};

namespace {
template <class F>
void load(F& f, const char* name) {
    f = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
}
}  // namespace

const GlClearBackend::Functions& GlClearBackend::gl() const {
    // Filled once, on the first call, which the constructor makes; a function that was not found
    // stays null, and the callers test for that.
    static const Functions fns = [] {
        Functions f;
        load(f.clearColor, "glClearColor");
        load(f.clear, "glClear");
        load(f.viewport, "glViewport");
        load(f.readPixels, "glReadPixels");
        load(f.pixelStorei, "glPixelStorei");
        load(f.getIntegerv, "glGetIntegerv");
        load(f.getString, "glGetString");
        load(f.readBuffer, "glReadBuffer");
        return f;
    }();
    return fns;
}

GlClearBackend::GlClearBackend() {
    if (gl().getIntegerv) gl().getIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
}

void GlClearBackend::drawFrame(const RenderFrame& frame, const RenderAssets&) {
    const Functions& f = gl();
    if (!f.clear || !f.clearColor || !f.viewport) return;
    width_ = frame.width;
    height_ = frame.height;
    f.viewport(0, 0, width_, height_);
    f.clearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1.0f);
    f.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

bool GlClearBackend::readPixels(PixelImage& out) {
    const Functions& f = gl();
    if (!f.readPixels || width_ <= 0 || height_ <= 0) return false;
    PixelImage image;
    image.width = width_;
    image.height = height_;
    image.rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
    // The back buffer holds the new frame until the swap and is undefined after it, so pixels have
    // to be read before the swap.
    if (f.readBuffer) f.readBuffer(GL_BACK);
    // Rows must follow each other without padding: at an alignment of 8, a row of 3 pixels would
    // take 16 bytes, not 12.
    if (f.pixelStorei) f.pixelStorei(GL_PACK_ALIGNMENT, 1);
    f.readPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL rows run bottom to top; pictures run top to bottom.
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> flipped(image.rgba.size());
    // In a picture 3 rows high, row 0 is copied from GL's row 2.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&flipped[static_cast<std::size_t>(y) * row],
                    &image.rgba[static_cast<std::size_t>(height_ - 1 - y) * row], row);
    image.rgba.swap(flipped);
    out = std::move(image);
    return true;
}

std::string GlClearBackend::describe() const {
    const GLubyte* renderer = gl().getString ? gl().getString(GL_RENDERER) : nullptr;
    return std::string("clear-only GL (") + (renderer ? reinterpret_cast<const char*>(renderer) : "unknown") + ")";
}

}  // namespace engine
