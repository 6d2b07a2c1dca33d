#pragma once
// A framebuffer object: a colour target (a texture, or a multisampled renderbuffer) and a depth buffer.
#include <GL/glcorearb.h>

namespace engine::gl {

class GlRenderTarget {
public:
    GlRenderTarget() = default;
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;
    ~GlRenderTarget() { release(); }

    // Makes (or keeps) a target of this size and sample count; samples 0 or 1: a texture that can be
    // read and sampled. False when the driver refuses the combination.
    bool ensure(int width, int height, int samples, bool depth);
    void release();
    void bind() const;

    GLuint framebuffer() const { return framebuffer_; }
    GLuint colorTexture() const { return colorTexture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }
    bool valid() const { return framebuffer_ != 0; }

private:
    GLuint framebuffer_ = 0;
    GLuint colorTexture_ = 0;
    GLuint colorBuffer_ = 0;  // multisampled
    GLuint depthBuffer_ = 0;
    int width_ = 0;
    int height_ = 0;
    int samples_ = 0;
    bool depth_ = false;
};

}  // namespace engine::gl
