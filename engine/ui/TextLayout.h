#pragma once
// Lays a label out in its rectangle: lines broken at spaces (or inside a word too long for a line) and
// at '\n', kerning between neighbours, aligned by the label's anchor. When the text does not fit at the
// asked size it shrinks in steps down to a floor, and only then overflows (clipped by whoever draws it).
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Rect.h"
#include "engine/ui/Text.h"

namespace engine {

class Font;

struct TextLayoutOptions {
    float pixelSize = 36;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    float minPixelSize = 0;  // 0: half the asked size, at least 8
    float lineSpacing = 1.0f;
};

struct LaidGlyph {
    char32_t codePoint = 0;
    Rect quad;  // screen pixels
    Vec2 uvMin{0, 0};
    Vec2 uvMax{0, 0};
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;
    float pixelSize = 0;  // the size used after shrinking
    int lineCount = 0;
    Rect inkBounds;       // union of the glyph quads' line boxes
    bool fits = true;     // false when even the smallest size overflows the rect
};

TextLayoutResult layoutText(Font& font, std::string_view utf8, const Rect& box, const TextLayoutOptions& options);

}  // namespace engine
