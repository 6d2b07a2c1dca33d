#pragma once
// The PNG encoder of this build, chosen when it is configured: libpng at a fast deflate level on the
// desktop, stb's writer where libpng cannot be had (the browser build). Both take the same pictures and
// give files any PNG reader decodes to the same pixels; only the size and the time differ.
#include <cstdint>
#include <string>

namespace engine::png {

// Encodes `height` rows of `width` pixels of `channels` bytes (3 RGB or 4 RGBA), top row first, rows
// `stride` bytes apart. Empty on failure.
std::string encodeRows(const std::uint8_t* pixels, int width, int height, int channels, std::size_t stride);
// What the encoder is, for log lines and benchmarks ("libpng 1.6.39", "stb").
const char* encoderName();

}  // namespace engine::png
