#pragma once
// PNG files of pictures in memory (screenshots, off-screen frames).
#include <string>

#include "engine/io/PixelImage.h"

namespace engine::png {

// Rgb drops the alpha channel (an opaque picture, 24-bit colour); Rgba keeps it.
enum class Channels { Rgba, Rgb };

// Encodes the picture into a PNG file, atomically (a temporary file beside it, then renamed). False, with
// the reason in `error`, when the picture is empty or the file cannot be written.
bool write(const std::string& path, const PixelImage& image, std::string* error = nullptr,
           Channels channels = Channels::Rgba);
// Encodes into memory; empty for an empty picture.
std::string encode(const PixelImage& image, Channels channels = Channels::Rgba);
// Decodes a PNG file into RGBA8 (tests and tools); false when it is not a readable PNG.
bool read(const std::string& path, PixelImage& out);

}  // namespace engine::png
