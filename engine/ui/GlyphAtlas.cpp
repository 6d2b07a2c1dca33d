/*
 * Packs glyph boxes left to right on shelves and stores their fields in the texture's alpha. A
 * font calls place for a position, then write with the same box.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

namespace engine {

GlyphAtlas::GlyphAtlas() {
    texture_.width = kWidth;
    texture_.height = kStartHeight;
    texture_.rgba.assign(static_cast<std::size_t>(kWidth) * kStartHeight * 4, 0);
    for (std::size_t i = 0; i < texture_.rgba.size(); i += 4) texture_.rgba[i] = texture_.rgba[i + 1] = texture_.rgba[i + 2] = 255;
    texture_.linearFilter = true;
}

bool GlyphAtlas::place(int w, int h, int& x, int& y) {
    if (w <= 0 || h <= 0 || w > texture_.width || h > kMaxHeight) return false;
    // Works on copies so that a refused box leaves the shelf state untouched.
    int shelfX = shelfX_, shelfY = shelfY_, shelfHeight = shelfHeight_;
    // At x 480 a box 60 wide would end at 540, past 512, so a new shelf starts one pixel above the
    // tallest box.
    if (shelfX + w > texture_.width) {
        shelfY += shelfHeight + 1;
        shelfX = 0;
        shelfHeight = 0;
    }
    if (shelfY + h > kMaxHeight) return false;
    while (shelfY + h > texture_.height) grow();
    x = shelfX;
    y = shelfY;
    shelfX_ = shelfX + w + 1;
    shelfY_ = shelfY;
    shelfHeight_ = std::max(shelfHeight, h);
    return true;
}

void GlyphAtlas::write(int x, int y, int w, int h, const unsigned char* field) {
    for (int row = 0; row < h; ++row) {
        // Flips the rows: the field's top row lands on y + h - 1.
        std::uint8_t* dst = &texture_.rgba[(static_cast<std::size_t>(y + h - 1 - row) * texture_.width + x) * 4];
        for (int col = 0; col < w; ++col) dst[col * 4 + 3] = field[row * w + col];
    }
    ++version_;
}

void GlyphAtlas::grow() {
    texture_.height *= 2;
    // The width stays the same, so existing pixels keep their offsets and the new rows follow
    // them.
    texture_.rgba.resize(static_cast<std::size_t>(texture_.width) * texture_.height * 4, 0);
    for (std::size_t i = 0; i < texture_.rgba.size(); i += 4)
        if (texture_.rgba[i + 3] == 0) texture_.rgba[i] = texture_.rgba[i + 1] = texture_.rgba[i + 2] = 255;
    ++version_;
}

}  // namespace engine
