/*
 * Decodes the text, then repeats breakLines at smaller and smaller sizes until the lines fit the
 * box or the floor size is reached. The lines of the last pass are then placed from the top down,
 * each glyph becoming a quad in the y-up space of the box. Lines hold index ranges into the
 * decoded text, so breaking, measuring and placing must all use the same string and size.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"

namespace engine {

namespace {

struct Line {
    std::size_t begin = 0, end = 0;  // code point range, trailing spaces excluded
    float width = 0;
};

// Includes the kerning towards the next code point, so summing it gives the pen position at which
// that next glyph starts.
float advanceOf(Font& font, const std::u32string& text, std::size_t i, float size) {
    float a = font.glyph(text[i]).advance * size / Font::kBaseSize;
    if (i + 1 < text.size()) a += font.kerning(text[i], text[i + 1], size);
    return a;
}

float widthOf(Font& font, const std::u32string& text, std::size_t begin, std::size_t end, float size) {
    float w = 0;
    for (std::size_t i = begin; i < end; ++i) {
        w += font.glyph(text[i]).advance * size / Font::kBaseSize;
        // Kerning is added only between glyphs inside the range; a pair split by a line break must
        // not affect the width.
        if (i + 1 < end) w += font.kerning(text[i], text[i + 1], size);
    }
    return w;
}

// Breaks into lines no wider than maxWidth where spaces allow; `brokeWord` tells whether a word had to
// be cut.
std::vector<Line> breakLines(Font& font, const std::u32string& text, float size, float maxWidth, bool wrap,
                             bool& brokeWord) {
    std::vector<Line> lines;
    brokeWord = false;
    std::size_t start = 0;
    // The <= lets an empty text, or one ending in '\n', still yield a final empty line. There is
    // therefore at least one line, and lines.size() - 1 in layoutText cannot wrap around.
    while (start <= text.size()) {
        std::size_t hardEnd = text.find(U'\n', start);
        if (hardEnd == std::u32string::npos) hardEnd = text.size();
        std::size_t lineStart = start;
        while (true) {
            std::size_t lastSpace = std::u32string::npos;
            float w = 0;
            std::size_t i = lineStart;
            for (; i < hardEnd; ++i) {
                const float a = advanceOf(font, text, i, size);
                // Spaces may hang past the edge, as they are trimmed later. Requiring i >
                // lineStart leaves at least one code point on each line, so the loop advances even
                // when a single glyph is wider than maxWidth.
                if (wrap && text[i] != U' ' && w + font.glyph(text[i]).advance * size / Font::kBaseSize > maxWidth &&
                    i > lineStart)
                    break;
                if (text[i] == U' ') lastSpace = i;
                w += a;
            }
            if (i >= hardEnd) {
                lines.push_back({lineStart, hardEnd, 0});
                break;
            }
            std::size_t cut = i;
            std::size_t next = i;
            // For "aaa bbb" overflowing at index 5, lastSpace is 3: the line takes 0 to 3 and the
            // next starts at 4. Without a usable space the word is cut at i, and i opens the next
            // line.
            if (lastSpace != std::u32string::npos && lastSpace > lineStart) {
                cut = lastSpace;
                next = lastSpace + 1;
            } else {
                brokeWord = true;
            }
            lines.push_back({lineStart, cut, 0});
            lineStart = next;
            while (lineStart < hardEnd && text[lineStart] == U' ') ++lineStart;
            // Only spaces were left, so no extra empty line is added.
            if (lineStart >= hardEnd) break;
        }
        start = hardEnd + 1;
    }
    for (Line& l : lines) {
        while (l.end > l.begin && text[l.end - 1] == U' ') --l.end;
        l.width = widthOf(font, text, l.begin, l.end, size);
    }
    return lines;
}

}  // namespace

TextLayoutResult layoutText(Font& font, std::string_view utf8, const Rect& box, const TextLayoutOptions& options) {
    TextLayoutResult out;
    const std::u32string text = decodeUtf8(utf8);
    const float asked = std::max(1.0f, options.pixelSize);
    // By default 36 gives a floor of 18, 10 gives 8, and 6 stays 6, because the floor may not
    // exceed the asked size.
    const float floor = options.minPixelSize > 0 ? std::min(options.minPixelSize, asked)
                                                 : std::min(asked, std::max(8.0f, asked * 0.5f));
    float size = asked;
    std::vector<Line> lines;
    while (true) {
        bool brokeWord = false;
        lines = breakLines(font, text, size, box.width, options.wrap, brokeWord);
        float widest = 0;
        for (const Line& l : lines) widest = std::max(widest, l.width);
        const float height = font.lineHeight(size) * options.lineSpacing * static_cast<float>(lines.size() - 1) +
                             font.ascent(size) + font.descent(size);
        // A cut word counts as not fitting, so a smaller size is tried before words are split. The
        // half pixel absorbs rounding in the sums.
        const bool fits = !brokeWord && widest <= box.width + 0.5f && height <= box.height + 0.5f;
        if (fits) break;
        if (size <= floor) {
            out.fits = false;
            break;
        }
        // Steps run 36, 33.12, 30.47 and so on; the max lands exactly on the floor, which lets the
        // check above end the loop.
        size = std::max(floor, size * 0.92f);
    }
    out.pixelSize = size;
    out.lineCount = static_cast<int>(lines.size());

    const float lineStep = font.lineHeight(size) * options.lineSpacing;
    const float blockHeight = lineStep * static_cast<float>(lines.size() - 1) + font.ascent(size) + font.descent(size);
    const int anchor = static_cast<int>(options.alignment);
    const int column = anchor % 3, row = anchor / 3;  // row 0 upper, 2 lower
    float top = box.yMax();
    // A block 40 high in a box from 0 to 100 gets its top at 70 and so covers 30 to 70.
    if (row == 1) top = box.y + (box.height + blockHeight) * 0.5f;
    if (row == 2) top = box.y + blockHeight;
    const float scale = size / Font::kBaseSize;
    bool first = true;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        // Rounded to a whole pixel, so the distance between baselines can vary by a pixel when
        // lineStep is fractional.
        const float baseline = std::round(top - font.ascent(size) - lineStep * static_cast<float>(n));
        float x = box.x;
        if (column == 1) x = box.x + (box.width - line.width) * 0.5f;
        if (column == 2) x = box.xMax() - line.width;
        const Rect lineBox{x, baseline - font.descent(size), line.width, font.ascent(size) + font.descent(size)};
        // Empty lines are left out, so blank rows at either end do not stretch inkBounds.
        if (line.width > 0) {
            out.inkBounds = first ? lineBox : Rect::fromMinMax(glm::min(out.inkBounds.min(), lineBox.min()),
                                                               glm::max(out.inkBounds.max(), lineBox.max()));
            first = false;
        }
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const FontGlyph& g = font.glyph(text[i]);
            // Glyphs without a visible shape add no quad but still move x below.
            if (g.visible) {
                const Vec2 mn{x + g.boxMin.x * scale, baseline + g.boxMin.y * scale};
                const Vec2 mx{x + g.boxMax.x * scale, baseline + g.boxMax.y * scale};
                out.glyphs.push_back({text[i], Rect::fromMinMax(mn, mx), g.uvMin, g.uvMax});
            }
            x += g.advance * scale;
            // Must match widthOf, or centred and right-aligned lines would drift from their
            // measured width.
            if (i + 1 < line.end) x += font.kerning(text[i], text[i + 1], size);
        }
    }
    return out;
}

}  // namespace engine
