#pragma once
// A TrueType font whose glyphs are signed-distance fields in an atlas texture, so a single atlas stays
// sharp from small labels to big titles. Glyphs are rendered at a base size the first time they are asked
// for (a start pays only for the glyphs on screen; the atlas grows and its version rises). The atlas is the
// font's own or one shared with other fonts (a FontLibrary's fonts share one). Metrics scale linearly
// with the pixel size asked for; kerning comes from the font's tables.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/GlyphAtlas.h"

namespace engine {

struct FontGlyph {
    float advance = 0;            // at the base size, pixels
    Vec2 boxMin{0, 0};            // quad relative to the pen on the baseline, y up, at the base size
    Vec2 boxMax{0, 0};
    Vec2 uvMin{0, 0};             // atlas coordinates of boxMin / boxMax (texture rows bottom to top)
    Vec2 uvMax{0, 0};
    bool visible = false;         // false for blanks (space)
    bool known = false;           // the font has this code point
};

class Font {
public:
    // Base size of the distance fields and the distance (pixels at that size) from the edge to 0 or 1.
    static constexpr float kBaseSize = 48.0f;
    static constexpr int kPadding = 6;

    // Reads a .ttf file; null with a reason in `error` when it is missing or not a font. Its glyphs go
    // into `atlas` (shared with other fonts), or into an atlas of its own when none is given.
    static std::unique_ptr<Font> load(const std::string& path, std::string* error = nullptr,
                                      std::shared_ptr<GlyphAtlas> atlas = nullptr);
    static std::unique_ptr<Font> fromBytes(std::vector<std::uint8_t> bytes, std::string name,
                                           std::string* error = nullptr, std::shared_ptr<GlyphAtlas> atlas = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    // Line metrics at a pixel size (ascent above the baseline, descent below it as a positive number).
    float ascent(float pixelSize) const { return ascent_ * pixelSize / kBaseSize; }
    float descent(float pixelSize) const { return descent_ * pixelSize / kBaseSize; }
    float lineHeight(float pixelSize) const { return (ascent_ + descent_ + lineGap_) * pixelSize / kBaseSize; }
    // Extra advance between two code points (usually negative), pixels at the size.
    float kerning(char32_t left, char32_t right, float pixelSize) const;
    // The glyph of a code point; an unknown one falls back to the font's missing-glyph box.
    const FontGlyph& glyph(char32_t codePoint);
    // Adds the printable ASCII glyphs at once.
    void addCommonGlyphs();
    std::size_t glyphCount() const { return glyphs_.size(); }

    // The atlas: white RGB, alpha the distance field (0.5 on the outline). Its version rises when glyphs
    // were added (by this font or another sharing it).
    const TextureData& atlas() const { return atlas_->texture(); }
    std::uint32_t atlasVersion() const { return atlas_->version(); }
    const GlyphAtlas& glyphAtlas() const { return *atlas_; }
    // Shade softness (distance units per atlas pixel): one screen pixel at a scale of s atlas pixels per
    // screen pixel spans s * distancePerPixel().
    static float distancePerPixel() { return 0.5f / kPadding; }

private:
    Font() = default;
    struct Impl;
    // Derives the glyphs' uvs again when the atlas grew since they were derived.
    void refreshUvs();

    std::string name_;
    std::unique_ptr<Impl> impl_;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    std::map<char32_t, FontGlyph> glyphs_;
    std::shared_ptr<GlyphAtlas> atlas_;
    int uvHeight_ = 0;  // the atlas height the glyphs' uvs were derived for
};

// Decodes UTF-8; malformed bytes become U+FFFD, one per bad byte.
std::u32string decodeUtf8(std::string_view text);

}  // namespace engine
