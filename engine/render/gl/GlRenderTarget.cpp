/*
 * Builds one framebuffer object with its colour and optional depth attachment, and keeps it until
 * another size, sample count or depth flag is asked for. The stored size is both part of that
 * comparison and the viewport bind() sets, so ensure() has to succeed before bind() is of use. The
 * context that made the objects must be current for each call that touches GL, destruction
 * included.
 */
#include "engine/render/gl/GlRenderTarget.h"

namespace engine::gl {

bool GlRenderTarget::ensure(int width, int height, int samples, bool depth) {
    // 1 is folded into 0 before the comparison, so asking for 1 after 0 keeps the existing target.
    if (samples <= 1) samples = 0;
    if (framebuffer_ && width == width_ && height == height_ && samples == samples_ && depth == depth_) return true;
    // Must come before the assignments, since release() zeroes the stored size and sample count.
    release();
    width_ = width;
    height_ = height;
    samples_ = samples;
    depth_ = depth;
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (samples > 0) {
        glGenRenderbuffers(1, &colorBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    } else {
        glGenTextures(1, &colorTexture_);
        glBindTexture(GL_TEXTURE_2D, colorTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Only level 0 exists, so the default mipmapped minifying filter would leave the texture
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
    }
    if (depth) {
        glGenRenderbuffers(1, &depthBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
        if (samples > 0)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Leaves valid() false, so the same request is tried afresh next time.
    if (!complete) release();
    return complete;
}

// Zeroing the names makes a second call do nothing, and a zero framebuffer_ makes ensure() rebuild
// whatever depth_ still says.
void GlRenderTarget::release() {
    if (colorTexture_) glDeleteTextures(1, &colorTexture_);
    if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
    if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    framebuffer_ = colorTexture_ = colorBuffer_ = depthBuffer_ = 0;
    width_ = height_ = samples_ = 0;
}

void GlRenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

}  // namespace engine::gl
