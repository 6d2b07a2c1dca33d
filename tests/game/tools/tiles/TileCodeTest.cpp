/*
 * Fixes the text form of tiles: a code is three numbers with commas between them, and a level is a
 * row-by-row list of codes joined by "/". Parsing gives either a value or an error that points at
 * the fault, and formatting gives the text back.
 */
#include "game/tools/tiles/TileCode.h"

#include <gtest/gtest.h>

namespace {

TEST(TileCode, ReadsAndWritesTheThreeNumbers) {
    const auto car = TileCodes::Parse("2,1,1");
    ASSERT_TRUE(car);
    EXPECT_EQ(*car, (TileCode{2, 1, true}));
    EXPECT_EQ(TileCodes::Format(*car), "2,1,1");
    // Spaces around the numbers are accepted when reading and dropped when writing.
    EXPECT_EQ(TileCodes::Format(*TileCodes::Parse(" 0, 0 ,0 ")), "0,0,0");
}

TEST(TileCode, RefusesEveryMalformedCodeWithAReason) {
    // Wrong counts, text that is no whole number, and values out of range in each place. The last
    // one does not fit a 32-bit int and must be refused, not wrapped round.
    const char* bad[] = {"",       "1",      "1,2",     "1,2,3,4", "a,0,0",  "0,b,0", "0,0,c", "-1,0,0",
                         "5,0,0",  "2,4,0",  "2,0,2",   "1.5,0,0", "0,,0",   "1e3,0,0", "99999999999,0,0"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        const auto code = TileCodes::Parse(text);
        ASSERT_FALSE(code);
        EXPECT_NE(code.error().text().find('"'), std::string::npos) << "the message quotes what was wrong";
    }
}

TEST(TileCode, ALevelTextNeedsEnoughWellFormedCodesAndSaysWhichTileIsWrong) {
    // Columns come first, then rows: 3 by 2 needs six codes.
    const auto level = TileCodes::ParseLevel("0,0,0/1,0,0/2,3,1/3,0,0/4,0,0/0,0,0", 3, 2);
    ASSERT_TRUE(level);
    EXPECT_EQ(TileCodes::FormatLevel(*level), "0,0,0/1,0,0/2,3,1/3,0,0/4,0,0/0,0,0");

    const auto few = TileCodes::ParseLevel("0,0,0/1,0,0", 3, 2);
    ASSERT_FALSE(few);
    EXPECT_NE(few.error().text().find("2 tile codes"), std::string::npos) << few.error().text();
    const auto bad = TileCodes::ParseLevel("0,0,0/1,0,0/2,3,1/3,0,0/4,9,0/0,0,0", 3, 2);
    ASSERT_FALSE(bad);
    // The fifth code has index 4; with three columns, 4 / 3 = 1 and 4 % 3 = 1, which counted from
    // one is row 2, column 2.
    EXPECT_EQ(bad.error().place, "tile 5 (row 2, column 2)");
    EXPECT_FALSE(TileCodes::ParseLevel("", 1, 1));
    for (auto [cols, rows] : {std::pair{0, 2}, {2, 0}, {257, 1}, {1, 257}, {-1, 3}}) {
        EXPECT_FALSE(TileCodes::ParseLevel("0,0,0", cols, rows)) << cols << " x " << rows;
    }
}

}  // namespace
