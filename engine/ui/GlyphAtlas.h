#pragma once
// One texture of distance-field glyphs that fonts place their glyphs in. The fonts of a FontLibrary share
// one, so all the text of a screen reads one texture and the UI draws it with a single texture lookup per
// pixel. Glyph boxes are packed on shelves; when full the atlas doubles its height (rows run bottom to top,
// so the new rows go on top and placed boxes keep their pixel rows), and its version rises on every change.
#include <cstdint>

#include "engine/render/RenderAssets.h"

namespace engine {

class GlyphAtlas {
public:
    static constexpr int kWidth = 512;
    static constexpr int kStartHeight = 512;
    static constexpr int kMaxHeight = 4096;

    GlyphAtlas();

    // White RGB, alpha the distance fields (0 where nothing is placed).
    const TextureData& texture() const { return texture_; }
    int height() const { return texture_.height; }
    std::uint32_t version() const { return version_; }

    // Finds room for a w x h box (pixels, origin bottom-left); false when it does not fit even at the
    // largest height.
    bool place(int w, int h, int& x, int& y);
    // Writes an 8-bit field into the alpha of a placed box; the field's rows run top to bottom.
    void write(int x, int y, int w, int h, const unsigned char* field);

private:
    void grow();

    TextureData texture_;
    std::uint32_t version_ = 1;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace engine
