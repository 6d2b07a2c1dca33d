/*
 * Pins down the text form of tiles: Parse and Format handle one code of three numbers, ParseLevel
 * and FormatLevel a whole level of codes joined by slashes. A refused text gives an empty result
 * and, if the caller passes a string for it, a message.
 */
#include "game/tools/tiles/TileCode.h"

#include <gtest/gtest.h>

namespace {

TEST(TileCode, ReadsAndWritesTheThreeNumbers) {
    const auto car = TileCodes::Parse("2,1,1");
    ASSERT_TRUE(car);
    EXPECT_EQ(*car, (TileCode{2, 1, true}));
    EXPECT_EQ(TileCodes::Format(*car), "2,1,1");
    // Spaces around the numbers are accepted when reading but not written back.
    EXPECT_EQ(TileCodes::Format(*TileCodes::Parse(" 0, 0 ,0 ")), "0,0,0");
}

TEST(TileCode, RefusesEveryMalformedCodeWithAReason) {
    const char* bad[] = {"",       "1",      "1,2",     "1,2,3,4", "a,0,0",  "0,b,0", "0,0,c", "-1,0,0",
                         "5,0,0",  "2,4,0",  "2,0,2",   "1.5,0,0", "0,,0",   "1e3,0,0", "99999999999,0,0"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(TileCodes::Parse(text, &error));
        EXPECT_NE(error.find('"'), std::string::npos) << "the message quotes what was wrong";
    }
}

TEST(TileCode, ALevelTextNeedsEnoughWellFormedCodesAndSaysWhichTileIsWrong) {
    // The size is given as columns, then rows, so 3 and 2 ask for six codes.
    const auto level = TileCodes::ParseLevel("0,0,0/1,0,0/2,3,1/3,0,0/4,0,0/0,0,0", 3, 2);
    ASSERT_TRUE(level);
    EXPECT_EQ(TileCodes::FormatLevel(*level), "0,0,0/1,0,0/2,3,1/3,0,0/4,0,0/0,0,0");

    std::string error;
    EXPECT_FALSE(TileCodes::ParseLevel("0,0,0/1,0,0", 3, 2, &error));
    EXPECT_NE(error.find("2 tile codes"), std::string::npos) << error;
    // The bad code "4,9,0" has index 4; with 3 columns that is row 4 / 3 = 1 and column 4 % 3 = 1,
    // reported counting from one.
    EXPECT_FALSE(TileCodes::ParseLevel("0,0,0/1,0,0/2,3,1/3,0,0/4,9,0/0,0,0", 3, 2, &error));
    EXPECT_NE(error.find("row 2, column 2"), std::string::npos) << error;
    EXPECT_FALSE(TileCodes::ParseLevel("", 1, 1, &error));
    for (auto [cols, rows] : {std::pair{0, 2}, {2, 0}, {257, 1}, {1, 257}, {-1, 3}}) {
        EXPECT_FALSE(TileCodes::ParseLevel("0,0,0", cols, rows, &error)) << cols << " x " << rows;
    }
}

}  // namespace
