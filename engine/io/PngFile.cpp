/*
 * Converts pictures between memory and PNG files. write() encodes the whole file in memory through
 * encode() before touching the disk, so a picture that cannot be encoded leaves an existing file
 * alone; read() decodes with stb_image.
 */
#include "engine/io/PngFile.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "engine/io/FileSystem.h"
#include "engine/io/png/PngEncoder.h"

namespace engine::png {

std::string encode(const PixelImage& image, Channels channels) {
    std::string out;
    const std::size_t pixels = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    // A buffer shorter than width * height * 4 bytes is refused, since the rows below would be
    // read past its end.
    if (image.empty() || image.rgba.size() < pixels * 4) return out;
    if (channels == Channels::Rgba) {
        return encodeRows(image.rgba.data(), image.width, image.height, 4, static_cast<std::size_t>(image.width) * 4);
    }
    // Repacks four bytes per pixel into three, so the row stride shrinks to width * 3.
    std::vector<std::uint8_t> rgb(pixels * 3);
    for (std::size_t i = 0; i < pixels; ++i) {
        rgb[i * 3] = image.rgba[i * 4];
        rgb[i * 3 + 1] = image.rgba[i * 4 + 1];
        rgb[i * 3 + 2] = image.rgba[i * 4 + 2];
    }
    return encodeRows(rgb.data(), image.width, image.height, 3, static_cast<std::size_t>(image.width) * 3);
}

bool write(const std::string& path, const PixelImage& image, std::string* error, Channels channels) {
    const std::string bytes = encode(image, channels);
    if (bytes.empty()) {
        if (error) *error = "empty picture";
        return false;
    }
    if (!fs::writeFileAtomic(path, bytes)) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

bool read(const std::string& path, PixelImage& out) {
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file stores; `channels` receives the file's own count
    // and is not used.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) return false;
    out.width = w;
    out.height = h;
    out.rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace engine::png
