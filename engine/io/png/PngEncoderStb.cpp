/*
 * Encodes rows to PNG with stb's writer, which passes its output to a callback that gathers it in
 * a string.
 */
#include "engine/io/png/PngEncoder.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include <climits>

namespace engine::png {

namespace {
void appendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}
}  // namespace

std::string encodeRows(const std::uint8_t* pixels, int width, int height, int channels, std::size_t stride) {
    std::string out;
    // stb takes the stride as an int, so a larger one is refused before the cast.
    if (!pixels || width <= 0 || height <= 0 || (channels != 3 && channels != 4) || stride > INT_MAX) return out;
    // A zero return means failure; clearing keeps the promise of an empty result.
    if (!stbi_write_png_to_func(appendBytes, &out, width, height, channels, pixels, static_cast<int>(stride)))
        out.clear();
    return out;
}

const char* encoderName() { return "stb"; }

}  // namespace engine::png
