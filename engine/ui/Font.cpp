/*
 * Loads TrueType data through stb_truetype and turns code points into cached distance-field
 * glyphs, plus a UTF-8 decoder for text. load reads the file and hands it to fromBytes, which
 * validates it and sets the metrics at the base size. glyph then renders on first request, placing
 * the field in the atlas and keeping its pixel rect. Because the atlas may be shared and grow
 * through another font, refreshUvs runs before a cached glyph is returned.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <array>
#include <optional>
#include <cstring>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wshadow=local"
#endif
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

#include "engine/io/FileSystem.h"

namespace engine {

namespace {
// The field value on the outline: 128 of 255, about 0.5 once sampled as alpha.
constexpr unsigned char kOnEdge = 128;
}  // namespace

struct Font::Impl {
    // stbtt_fontinfo points into this buffer, so it must stay unchanged for as long as info is
    // used.
    std::vector<std::uint8_t> bytes;
    stbtt_fontinfo info{};
    float scale = 1;  // font units to base-size pixels
    // Pixel rects of the glyphs in the atlas (rows bottom to top), for re-deriving uvs when it grows.
    std::map<char32_t, std::array<int, 4>> rects;
};

std::unique_ptr<Font> Font::load(const std::string& path, std::string* error, std::shared_ptr<GlyphAtlas> atlas) {
    std::string readError;
    std::optional<std::string> text = fs::readFile(path, &readError);
    if (!text) {
        if (error) *error = "cannot read font " + path + " (" + readError + ")";
        return nullptr;
    }
    return fromBytes(std::vector<std::uint8_t>(text->begin(), text->end()), path, error, std::move(atlas));
}

std::unique_ptr<Font> Font::fromBytes(std::vector<std::uint8_t> bytes, std::string name, std::string* error,
                                      std::shared_ptr<GlyphAtlas> atlas) {
    std::unique_ptr<Font> font(new Font());
    font->name_ = std::move(name);
    font->impl_ = std::make_unique<Impl>();
    Impl& impl = *font->impl_;
    impl.bytes = std::move(bytes);
    // stb_truetype trusts its input; check the table directory fits before handing it over.
    const int offset = impl.bytes.size() >= 12 ? stbtt_GetFontOffsetForIndex(impl.bytes.data(), 0) : -1;
    // The big-endian table count sits in bytes 4 and 5; after a 12-byte header each table record
    // takes 16 bytes, so 10 tables need at least 172 bytes. A nonzero offset, as in a font
    // collection, is refused too.
    const std::size_t tables = impl.bytes.size() >= 12 ? (impl.bytes[4] << 8 | impl.bytes[5]) : 0;
    if (offset != 0 || impl.bytes.size() < 12 + tables * 16 || tables == 0 ||
        !stbtt_InitFont(&impl.info, impl.bytes.data(), 0)) {
        if (error) *error = font->name_ + " is not a TrueType font";
        return nullptr;
    }
    impl.scale = stbtt_ScaleForMappingEmToPixels(&impl.info, kBaseSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl.info, &ascent, &descent, &gap);
    font->ascent_ = static_cast<float>(ascent) * impl.scale;
    // stb reports the descent as negative below the baseline; it is stored positive so that
    // lineHeight can add it.
    font->descent_ = static_cast<float>(-descent) * impl.scale;
    font->lineGap_ = static_cast<float>(gap) * impl.scale;
    font->atlas_ = atlas ? std::move(atlas) : std::make_shared<GlyphAtlas>();
    font->uvHeight_ = font->atlas_->height();
    return font;
}

Font::~Font() = default;

void Font::addCommonGlyphs() {
    for (char32_t c = 32; c < 127; ++c) glyph(c);
}

float Font::kerning(char32_t left, char32_t right, float pixelSize) const {
    const int k = stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right));
    // Font units become base-size pixels, then the requested size: -100 units in a 2048-unit em at
    // 24 pixels give about -1.17.
    return static_cast<float>(k) * impl_->scale * pixelSize / kBaseSize;
}

// Only v depends on the atlas height, since the width is fixed: a row at 256 has v 0.5 in a
// 512-high atlas and 0.25 once it is 1024 high. Glyphs are updated in place, so references to them
// stay valid but their uvs can change.
void Font::refreshUvs() {
    const int height = atlas_->height();
    if (height == uvHeight_) return;
    const auto w = static_cast<float>(GlyphAtlas::kWidth), h = static_cast<float>(height);
    for (auto& [cp, r] : impl_->rects) {
        FontGlyph& g = glyphs_[cp];
        g.uvMin = {static_cast<float>(r[0]) / w, static_cast<float>(r[1]) / h};
        g.uvMax = {static_cast<float>(r[0] + r[2]) / w, static_cast<float>(r[1] + r[3]) / h};
    }
    uvHeight_ = height;
}

// Every result is cached, including unknown code points and glyphs the atlas had no room for; the
// latter stay invisible but keep their advance and are not tried again.
const FontGlyph& Font::glyph(char32_t codePoint) {
    refreshUvs();  // another font may have grown the shared atlas
    if (auto it = glyphs_.find(codePoint); it != glyphs_.end()) return it->second;
    FontGlyph g;
    const int index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codePoint));
    g.known = index != 0;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * impl_->scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The field falls by 128 / 6, about 21.3, per pixel, so it reaches 0 at kPadding pixels
    // outside the outline, just where the box ends.
    unsigned char* sdf = stbtt_GetGlyphSDF(&impl_->info, impl_->scale, index, kPadding, kOnEdge,
                                           static_cast<float>(kOnEdge) / kPadding, &w, &h, &xoff, &yoff);
    int x = 0, y = 0;
    if (sdf && w > 0 && h > 0 && atlas_->place(w, h, x, y)) {
        atlas_->write(x, y, w, h, sdf);
        // This must come before the rects entry is added: otherwise refreshUvs would create a
        // blank glyph for this code point, and the emplace below would keep that one.
        refreshUvs();  // placing it may have grown the atlas
        impl_->rects[codePoint] = {x, y, w, h};
        g.visible = true;
        // stb offsets run y down from the baseline, boxes y up: yoff -30 with h 32 gives a box
        // from y -2 to 30.
        g.boxMin = {static_cast<float>(xoff), static_cast<float>(-(yoff + h))};
        g.boxMax = {static_cast<float>(xoff + w), static_cast<float>(-yoff)};
        const auto aw = static_cast<float>(GlyphAtlas::kWidth), ah = static_cast<float>(atlas_->height());
        g.uvMin = {static_cast<float>(x) / aw, static_cast<float>(y) / ah};
        g.uvMax = {static_cast<float>(x + w) / aw, static_cast<float>(y + h) / ah};
    }
    if (sdf) stbtt_FreeSDF(sdf, nullptr);
    return glyphs_.emplace(codePoint, g).first->second;
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) { cp = b; }
        else if ((b & 0xE0) == 0xC0) { cp = b & 0x1F; extra = 1; }
        else if ((b & 0xF0) == 0xE0) { cp = b & 0x0F; extra = 2; }
        else if ((b & 0xF8) == 0xF0) { cp = b & 0x07; extra = 3; }
        else { out.push_back(U'\uFFFD'); ++i; continue; }
        // A sequence cut off by the end of the text is malformed; this also keeps the loop below
        // within bounds.
        bool ok = i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // The two bytes C0 80 decode to 0, below the two-byte minimum 0x80, so they are refused.
        // Stepping a single byte then reads 80 on its own, giving two replacement characters in
        // all.
        if (!ok || cp < kMin[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}  // namespace engine
