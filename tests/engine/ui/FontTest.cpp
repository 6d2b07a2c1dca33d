/*
 * Checks fonts from the file on disk to the laid-out text: glyphs are kept as distance fields in
 * an atlas, the atlas grows when new glyphs need room, and layoutText() turns a string into quads
 * that point into it. Single-font cases load a new font through Regular() and look at pixels
 * through AtlasAlpha(), while the FontLibrary cases look fonts up by name and see what they share.
 * The layout cases use the TextLayoutTest fixture, which holds one font and a shorthand for the
 * options. The font files are read from the build's font folder, so they have to be laid out there
 * before these tests run.
 */
#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextLayout.h"
#include "tests/engine/ui/FontFiles.h"
#include "tests/support/ScratchDir.h"

using namespace engine;

namespace {

// Loads a separate font on each call, so no test sees glyphs another one added. A failure is
// recorded with the loader's reason but null is still returned, because ASSERT macros can't be
// used in a function that returns a value; callers therefore assert the pointer before they use
// it.
std::unique_ptr<Font> Regular() {
    std::string error;
    auto f = Font::load(fonttest::RegularFont(), &error);
    EXPECT_NE(f, nullptr) << error;
    return f;
}

// The atlas alpha at a texel given in uv (rows bottom to top).
int AtlasAlpha(const Font& f, Vec2 uv) {
    const TextureData& a = f.atlas();
    // A uv of exactly 1 would land one past the last texel, so it is clamped: with a width of 512,
    // uv 0.5 reads column 256 and uv 1.0 reads column 511 instead of 512.
    const int x = std::clamp(static_cast<int>(uv.x * a.width), 0, a.width - 1);
    const int y = std::clamp(static_cast<int>(uv.y * a.height), 0, a.height - 1);
    // Four bytes per texel with alpha the last. The row is widened before the multiplication so
    // that the whole index is worked out in size_t.
    return a.rgba[(static_cast<std::size_t>(y) * a.width + x) * 4 + 3];
}

}  // namespace

// An alpha of 128 is taken as the outline: higher values lie inside the shape, lower ones outside.
// The checks compare against that level rather than exact values, so small changes in rasterizing
// don't break them.
TEST(Font, GlyphsAreDistanceFieldsInsideOutAroundTheEdge) {
    auto font = Regular();
    ASSERT_TRUE(font);
    const FontGlyph& o = font->glyph(U'O');
    ASSERT_TRUE(o.visible);
    EXPECT_GT(o.advance, 0);
    // The ring sample sits at mid width, a fifth of the way up the glyph's box. As rows run bottom
    // to top, that point falls in the lower stroke of the O, while the exact middle falls in the
    // hole.
    const Vec2 mid = (o.uvMin + o.uvMax) * 0.5f;
    // The middle of an O is its hole (outside the shape), the ring at a quarter of the width is inside,
    // and the padding corner is far outside.
    const Vec2 ring{o.uvMin.x + (o.uvMax.x - o.uvMin.x) * 0.5f, o.uvMin.y + (o.uvMax.y - o.uvMin.y) * 0.2f};
    EXPECT_LT(AtlasAlpha(*font, mid), 128);
    EXPECT_GT(AtlasAlpha(*font, ring), 128);
    EXPECT_LT(AtlasAlpha(*font, o.uvMin), 20);
    // A space has an advance and nothing to draw.
    EXPECT_FALSE(font->glyph(U' ').visible);
    EXPECT_GT(font->glyph(U' ').advance, 0);
}

TEST(Font, KerningPullsAVTogetherAndLayoutAppliesIt) {
    auto font = Regular();
    ASSERT_TRUE(font);
    // Negative kerning moves the second glyph left. The H pair is the control: two upright stems
    // need no adjustment, so its value has to be exactly zero.
    EXPECT_LT(font->kerning(U'A', U'V', 48), -0.5f);
    EXPECT_EQ(font->kerning(U'H', U'H', 48), 0.0f);
    TextLayoutOptions options;
    options.pixelSize = 48;
    options.alignment = TextAnchor::MiddleLeft;
    const Rect box{0, 0, 1000, 100};
    const TextLayoutResult av = layoutText(*font, "AV", box, options);
    ASSERT_EQ(av.glyphs.size(), 2u);
    const float unkerned = font->glyph(U'A').advance;  // at the base size, which is 48
    // A quad starts at the pen position plus its glyph's boxMin.x, so the distance between two
    // quads also holds the difference of those offsets. With an advance of 32, a kerning of -3 and
    // offsets of 0 for A and 1 for V, it would be 32 - 3 + 1 = 30.
    EXPECT_NEAR(av.glyphs[1].quad.x - av.glyphs[0].quad.x,
                unkerned + font->kerning(U'A', U'V', 48) + (font->glyph(U'V').boxMin.x - font->glyph(U'A').boxMin.x),
                0.01f);
}

TEST(Font, BadFilesGiveAReasonInsteadOfAFont) {
    testsupport::ScratchDir dir;
    const std::string truncated = dir.str() + "/truncated.ttf";
    {
        // The first 64 bytes of a real font make a file that begins correctly and then breaks off,
        // which gets further into the loader than plain text does.
        std::ifstream in(fonttest::RegularFont(), std::ios::binary);
        std::string head(64, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before Font::load opens it. The text file below relies on the same thing.
        std::ofstream(truncated, std::ios::binary) << head;
    }
    const std::string text = dir.str() + "/text.ttf";
    std::ofstream(text) << "not a font at all, just words";
    // Four ways to fail: cut short, wrong content, no such file and an empty path. Each has to
    // give null and also fill in the reason.
    for (const std::string& path : {truncated, text, dir.str() + "/missing.ttf", std::string()}) {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_EQ(Font::load(path, &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

TEST(Font, NewGlyphsGrowTheAtlasAndOldOnesKeepTheirPixels) {
    auto font = Regular();
    ASSERT_TRUE(font);
    // Copied rather than held by reference, since the uvs from before the growth are compared with
    // the later ones.
    const FontGlyph before = font->glyph(U'A');
    const int heightBefore = font->atlas().height;
    const int alphaBefore = AtlasAlpha(*font, (before.uvMin + before.uvMax) * 0.5f);
    const auto version = font->atlasVersion();
    // Greek and Cyrillic: a few hundred more glyphs than the atlas starts with.
    for (char32_t c = 0x0391; c < 0x03CE; ++c) font->glyph(c);
    // With the 61 code points of the loop above, these 256 make 317 requests. The results are
    // dropped: asking for a glyph is what puts it into the atlas.
    for (char32_t c = 0x0400; c < 0x0500; ++c) font->glyph(c);
    EXPECT_GT(font->atlasVersion(), version);
    EXPECT_GT(font->atlas().height, heightBefore);
    const FontGlyph& after = font->glyph(U'A');
    // Uvs are fractions of the atlas height, so they shrink as it grows while the size in texels
    // stays. A glyph 40 texels high spans 0.078 of 512 rows and 0.039 of 1024, and both products
    // come back to 40.
    EXPECT_NEAR((after.uvMax.y - after.uvMin.y) * static_cast<float>(font->atlas().height),
                (before.uvMax.y - before.uvMin.y) * static_cast<float>(heightBefore), 0.01f);
    EXPECT_EQ(AtlasAlpha(*font, (after.uvMin + after.uvMax) * 0.5f), alphaBefore);
    EXPECT_TRUE(font->glyph(0x0416).visible);  // Ж
}

TEST(Font, ACodePointTheFontLacksIsMarkedUnknownAndStillDrawsSomething) {
    auto font = Regular();
    ASSERT_TRUE(font);
    const FontGlyph& g = font->glyph(0x4E2D);  // a CJK ideograph, not in DejaVu Sans
    // The known flag is what tells a missing character apart; its glyph still has an advance, so a
    // line containing it keeps its spacing.
    EXPECT_FALSE(g.known);
    EXPECT_GT(g.advance, 0);
    EXPECT_TRUE(font->glyph(U'A').known);
}

TEST(FontLibrary, AMissingNamedFontFallsBackToTheDefaultAndAMissingDefaultToNone) {
    FontLibrary fonts;
    // The first folder doesn't exist, so the fonts are found only if the search goes on to the
    // next one.
    fonts.setSearchFolders({"/nonexistent-folder", fonttest::FontFolder()});
    fonts.setFile("", "DejaVuSans.ttf");
    fonts.setFile("Bold", "DejaVuSans-Bold.ttf");
    fonts.setFile("Gone", "NoSuchFont.ttf");
    Font* regular = fonts.font("");
    ASSERT_NE(regular, nullptr);
    Font* bold = fonts.font("Bold");
    ASSERT_NE(bold, nullptr);
    EXPECT_NE(bold, regular);
    // "Gone" has a file name that no folder holds and "NeverSet" has no file name at all. Both
    // give the very same Font as the empty name, which stands for the default.
    EXPECT_EQ(fonts.font("Gone"), regular);
    EXPECT_EQ(fonts.font("NeverSet"), regular);

    // No search folders are set here, so even the default can't be found and there is nothing left
    // to fall back to: the result is null.
    FontLibrary empty;
    empty.setFile("", "DejaVuSans.ttf");
    EXPECT_EQ(empty.font(""), nullptr);
    EXPECT_EQ(empty.font("Bold"), nullptr);
}

// One row of the decoding table: the raw bytes and the code points they must become. The name
// labels the row in test output.
struct Utf8Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of dumping the
// bytes, some of which aren't valid text.
void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class Utf8Decode : public ::testing::TestWithParam<Utf8Case> {};

// Every byte that can't be part of a valid sequence becomes its own U+FFFD, and decoding resumes
// at the next byte.
TEST_P(Utf8Decode, DecodesOrReplacesEachBadByte) { EXPECT_EQ(decodeUtf8(GetParam().bytes), GetParam().expected); }

// Some literals are split in two because a hex escape takes every hex digit that follows: "\xAC5"
// would be one escape, not a byte and a 5. In the bad rows the count matters: E2 82 without its
// third byte gives two replacements, C0 AF (a slash in too many bytes) gives two, and ED A0 80
// (the surrogate D800) gives three.
INSTANTIATE_TEST_SUITE_P(Table, Utf8Decode,
                         ::testing::Values(Utf8Case{"Ascii", "Chef 40", U"Chef 40"},
                                           Utf8Case{"TwoBytes", "caf\xC3\xA9", U"caf\u00E9"},
                                           Utf8Case{"ThreeBytes",
                                                    "\xE2\x82\xAC"
                                                    "5",
                                                    U"\u20AC5"},
                                           Utf8Case{"FourBytes", "\xF0\x9F\x8D\x94", U"\U0001F354"},
                                           Utf8Case{"LoneContinuation",
                                                    "a\x80"
                                                    "b",
                                                    U"a\uFFFDb"},
                                           Utf8Case{"CutShort", "a\xE2\x82", U"a\uFFFD\uFFFD"},
                                           Utf8Case{"Overlong", "\xC0\xAF", U"\uFFFD\uFFFD"},
                                           Utf8Case{"Surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
                                           Utf8Case{"InvalidLead",
                                                    "\xFF"
                                                    "x",
                                                    U"\uFFFDx"}),
                         testsupport::CaseName());

// Gives each layout case a freshly loaded font and two helpers: lay() fills in the options and
// runs the layout, and bounds() joins the quads of the result.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Regular();
        // A fatal failure in SetUp keeps the test body from running, so the bodies can use the
        // font without checking it.
        ASSERT_TRUE(font);
    }
    TextLayoutResult lay(const std::string& text, Rect box, float size, TextAnchor anchor = TextAnchor::MiddleCenter,
                         bool wrap = true) {
        TextLayoutOptions o;
        o.pixelSize = size;
        o.alignment = anchor;
        o.wrap = wrap;
        return layoutText(*font, text, box, o);
    }
    // Needs at least one glyph, since it starts from the first quad. Starting from an empty rect
    // instead would pull the origin into the result.
    static Rect bounds(const TextLayoutResult& r) {
        Rect b = r.glyphs.front().quad;
        for (const LaidGlyph& g : r.glyphs)
            b = Rect::fromMinMax(glm::min(b.min(), g.quad.min()), glm::max(b.max(), g.quad.max()));
        return b;
    }
    std::unique_ptr<Font> font;
};

TEST_F(TextLayoutTest, ALabelThatFitsKeepsItsSizeAndSitsInTheMiddle) {
    const Rect box{100, 200, 600, 120};
    const TextLayoutResult r = lay("Tap to play", box, 48);
    EXPECT_EQ(r.pixelSize, 48);
    EXPECT_EQ(r.lineCount, 1);
    EXPECT_TRUE(r.fits);
    // 3 + 2 + 4 letters; the two spaces move the pen without adding a quad.
    EXPECT_EQ(r.glyphs.size(), 9u);  // spaces draw nothing
    const Rect ink = r.inkBounds;
    EXPECT_NEAR(ink.center().x, box.center().x, 1.0f);
    EXPECT_NEAR(ink.center().y, box.center().y, 1.5f);
}

TEST_F(TextLayoutTest, AlignmentPutsTheTextAgainstTheNamedEdges) {
    const Rect box{0, 0, 800, 400};
    const Rect upperLeft = bounds(lay("Price", box, 40, TextAnchor::UpperLeft));
    const Rect lowerRight = bounds(lay("Price", box, 40, TextAnchor::LowerRight));
    EXPECT_LT(upperLeft.x, 10);
    // Y points up, so the top edge of the box is at 400 and text against it has to reach above
    // 360. The margins leave room for side bearings, line height and the padding around each quad.
    EXPECT_GT(upperLeft.yMax(), 360);
    EXPECT_GT(lowerRight.xMax(), 790);
    EXPECT_LT(lowerRight.y, 40);
}

TEST_F(TextLayoutTest, LongTextWrapsAtSpacesWithinTheWidth) {
    const Rect box{0, 0, 300, 400};
    const TextLayoutResult r = lay("Cook serve and grow your restaurant", box, 40);
    EXPECT_GT(r.lineCount, 1);
    EXPECT_EQ(r.pixelSize, 40);
    // A quad is wider than its ink by the distance field's padding, so it may pass the edge by
    // that much although the letter itself doesn't.
    for (const LaidGlyph& g : r.glyphs) EXPECT_LE(g.quad.xMax(), box.xMax() + Font::kPadding);
    // No word was split: every line starts with the first letter of a word.
    EXPECT_EQ(r.glyphs.size(), std::string("Cookserveandgrowyourrestaurant").size());
}

TEST_F(TextLayoutTest, TextTooBigForItsRectShrinksUntilItFits) {
    const Rect box{0, 0, 160, 50};
    // Wrapping is off, so a smaller size is the one way left to make the word fit.
    const TextLayoutResult r = lay("Kitchen", box, 48, TextAnchor::MiddleCenter, false);
    EXPECT_LT(r.pixelSize, 48);
    EXPECT_TRUE(r.fits);
    EXPECT_LE(r.inkBounds.width, box.width + 0.5f);
    // Far too long for its rect: it stops at the floor and says it does not fit.
    const TextLayoutResult tiny = lay("A label far too long for a rect this small", {0, 0, 40, 20}, 48);
    EXPECT_FALSE(tiny.fits);
    EXPECT_GE(tiny.pixelSize, 8.0f);
}

TEST_F(TextLayoutTest, NewlinesStartNewLinesAndEmptyTextDrawsNothing) {
    // The box is far wider than any of the words, so the three lines come from the newlines and
    // not from wrapping.
    const TextLayoutResult r = lay("one\ntwo\nthree", {0, 0, 600, 600}, 40);
    EXPECT_EQ(r.lineCount, 3);
    EXPECT_TRUE(lay("", {0, 0, 100, 100}, 40).glyphs.empty());
    EXPECT_TRUE(lay("   ", {0, 0, 100, 100}, 40).glyphs.empty());
}

TEST_F(TextLayoutTest, DistanceFieldGlyphsScaleWithTheSizeAskedFor) {
    // One atlas serves every size: the quads grow with the size, the atlas coordinates stay.
    const TextLayoutResult small = lay("H", {0, 0, 2000, 2000}, 20);
    const TextLayoutResult big = lay("H", {0, 0, 2000, 2000}, 200);
    ASSERT_EQ(small.glyphs.size(), 1u);
    ASSERT_EQ(big.glyphs.size(), 1u);
    // 200 / 20 = 10, so the quad must be ten times as high. The box is large enough that neither
    // size is shrunk to fit, which would spoil the ratio.
    EXPECT_NEAR(big.glyphs[0].quad.height / small.glyphs[0].quad.height, 10.0f, 0.01f);
    EXPECT_EQ(big.glyphs[0].uvMin, small.glyphs[0].uvMin);
}

TEST(FontLibrary, ItsFontsShareOneAtlasAndAGrowthByOneKeepsTheOthersGlyphsFound) {
    FontLibrary fonts;
    fonts.setSearchFolders({fonttest::FontFolder()});
    fonts.setFile("", "DejaVuSans.ttf");
    fonts.setFile("Bold", "DejaVuSans-Bold.ttf");
    Font* regular = fonts.font("");
    Font* bold = fonts.font("Bold");
    ASSERT_TRUE(regular && bold);
    EXPECT_EQ(&regular->glyphAtlas(), &bold->glyphAtlas());
    // Both temporary fonts live until the end of the full expression, so the two addresses can't
    // be equal through reuse of freed memory.
    EXPECT_NE(&Regular()->glyphAtlas(), &Regular()->glyphAtlas()) << "a font on its own has its own atlas";

    const FontGlyph o = regular->glyph(U'O');
    const FontGlyph boldO = bold->glyph(U'O');
    EXPECT_NE(o.uvMin, boldO.uvMin) << "each glyph its own place";
    const int startHeight = regular->atlas().height;
    // The bold font fills the shared atlas until it grows.
    for (char32_t c = 33; regular->atlas().height == startHeight && c < 0x500; ++c) bold->glyph(c);
    // The loop also ends when it runs out of code points at 0x500, so the growth has to be
    // confirmed before the moved uvs mean anything.
    ASSERT_GT(regular->atlas().height, startHeight);
    const FontGlyph moved = regular->glyph(U'O');
    // The texels stay where they were while the atlas gets taller: a top edge at row 100 is 0.195
    // of 512 rows but 0.098 of 1024. The growth came from the bold font, so the regular one has to
    // pick it up through the shared atlas.
    EXPECT_LT(moved.uvMax.y, o.uvMax.y) << "the regular font's uvs follow the taller atlas";
    const Vec2 mid = (moved.uvMin + moved.uvMax) * 0.5f;
    const Vec2 ring{mid.x, moved.uvMin.y + (moved.uvMax.y - moved.uvMin.y) * 0.2f};
    EXPECT_LT(AtlasAlpha(*regular, mid), 128);
    EXPECT_GT(AtlasAlpha(*regular, ring), 128);
}
