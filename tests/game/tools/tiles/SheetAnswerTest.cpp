/*
 * Checks the two text steps of reading a sheet, with no world or network. SheetAddress builds the
 * request address and masks the key in it; SheetAnswer turns the JSON reply into a level text with
 * its row and column counts, or into an error that says what is wrong.
 */
#include "game/tools/tiles/SheetAnswer.h"

#include <gtest/gtest.h>

namespace {

TEST(SheetAnswer, RowsOfCellsBecomeALevelText) {
    const auto sheet = SheetAnswer::Parse(R"({"range":"A1:D3","values":[
        ["0,0,0","1,0,0","2,1,1","3,0,0"],["4,0,0","0,0,0","0,0,0","0,0,0"],["1,0,0","1,0,0","1,0,0","2,3,0"]]})");
    ASSERT_TRUE(sheet);
    // The level text joins all cells with "/" and loses the row ends, so the counts are needed to
    // lay the twelve codes out again.
    EXPECT_EQ(sheet->RowCount, 3);
    EXPECT_EQ(sheet->ColumnCount, 4);
    EXPECT_EQ(sheet->SheetData,
              "0,0,0/1,0,0/2,1,1/3,0,0/4,0,0/0,0,0/0,0,0/0,0,0/1,0,0/1,0,0/1,0,0/2,3,0");
}

TEST(SheetAnswer, RefusesAnswersThatCannotBeAGrid) {
    // One row of 257 cells, one more than the largest side allowed.
    std::string wide = R"({"values":[[)";
    for (int i = 0; i < 257; ++i) wide += std::string(i ? "," : "") + "\"0,0,0\"";
    wide += "]]}";
    // Each body comes with a piece of the message it must cause. The cell holding "/" matters
    // because the level text uses that sign between tiles: its two cells would turn into three
    // codes and shift the tiles after them.
    const std::pair<std::string, const char*> cases[] = {
        {"<html>busy</html>", "not JSON"},
        {R"({"error":{"code":403}})", "no \"values\""},
        {R"({"values":"0,0,0"})", "no \"values\""},
        {R"({"values":[]})", "empty"},
        {R"({"values":[["0,0,0","0,0,0"],["0,0,0"]]})", "row 2: has 1 cells"},
        {R"({"values":[["0,0,0"],[7]]})", "not text"},
        {R"({"values":[["0,0,0/1,0,0","2,1,1"]]})", "row 1, column 1: holds \"/\""},
        {wide, "larger than 256"},
    };
    for (const auto& [body, says] : cases) {
        // Cut short because the wide body runs to over 2000 characters.
        SCOPED_TRACE(body.substr(0, 40));
        const engine::ParseResult<SheetAnswer> sheet = SheetAnswer::Parse(body);
        ASSERT_FALSE(sheet);
        EXPECT_NE(sheet.error().text().find(says), std::string::npos) << sheet.error().text();
    }
}

TEST(SheetAddress, EncodesItsPartsAndMasksTheKey) {
    // Each part holds signs that have a meaning in an address. Unencoded, the slashes in the id
    // would add path segments and "&x=2" would start a parameter of its own.
    const std::string url = SheetAddress::Build("https://sheets.example/", "id/../x", "Level 1&x=2", "k3y+/=");
    EXPECT_EQ(url, "https://sheets.example/v4/spreadsheets/id%2F..%2Fx/values/Level%201%26x%3D2?alt=json&key=k3y%2B%2F%3D");
    EXPECT_EQ(SheetAddress::Masked(url), "https://sheets.example/v4/spreadsheets/id%2F..%2Fx/values/Level%201%26x%3D2?alt=json&key=***");
    // With the key in the middle, masking has to stop at the next "&".
    EXPECT_EQ(SheetAddress::Masked("https://h/x?key=abc&alt=json"), "https://h/x?key=***&alt=json");
}

// Only the query's "key" parameter is the key: a "key=" in the base address or inside another
// parameter's name is not, and masking that instead showed the real key.
TEST(SheetAddress, MasksTheKeyParameterOfTheQueryAndNothingElse) {
    // Covers a repeated key, a fragment that must stay as it is, and "%6Bey", which decodes to
    // "key" and so has to be masked too.
    const std::pair<std::string, std::string> cases[] = {
        {SheetAddress::Build("https://h/monkey=1", "id", "s", "REAL"), "https://h/monkey=1/v4/spreadsheets/id/values/s?alt=json&key=***"},
        {"https://h/x?monkey=2&key=REAL", "https://h/x?monkey=2&key=***"},
        {"https://h/x?key=REAL&key=REAL2#key=frag", "https://h/x?key=***&key=***#key=frag"},
        {"https://h/x?%6Bey=REAL", "https://h/x?%6Bey=***"},
        {"https://h/key=1/x", "https://h/key=1/x"},
        {"https://h/x?alt=json", "https://h/x?alt=json"},
    };
    for (const auto& [url, masked] : cases) {
        SCOPED_TRACE(url);
        EXPECT_EQ(SheetAddress::Masked(url), masked);
        EXPECT_EQ(SheetAddress::Masked(url).find("REAL"), std::string::npos);
    }
}

}  // namespace
