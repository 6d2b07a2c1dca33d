/*
 * Checks that a parse error becomes one readable line and that a result hands out either its value
 * or its error.
 */
#include "engine/io/ParseResult.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The one line a person reads: the parts that are known, in the order file, place, reason.
TEST(ParseError, TextNamesTheFileThePlaceAndTheReasonLeavingOutWhatIsUnknown) {
    struct Case {
        engine::ParseError error;
        std::string text;
    };
    // An empty part drops out together with its colon, so the cases without a file do not begin
    // with a separator.
    const std::vector<Case> cases{
        {{"content/data/economy.json", "field 'cookTimeAdust.value'", "is missing"},
         "content/data/economy.json: field 'cookTimeAdust.value': is missing"},
        {{"", "script line 3", "unknown verb 'jump'"}, "script line 3: unknown verb 'jump'"},
        {{"GameData.vorn", "", "the file is empty"}, "GameData.vorn: the file is empty"},
        {{"", "", "not JSON"}, "not JSON"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.error.text(), c.text);
}

TEST(ParseResult, HoldsTheValueOrTheErrorAndAnErrorFoundInATextTakesItsFileLater) {
    engine::ParseResult<std::vector<int>> read(std::vector<int>{1, 2});
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->size(), 2u);
    // Taking the value from an rvalue may empty read, so the size is checked before this.
    EXPECT_EQ(std::move(read).value(), (std::vector<int>{1, 2}));

    const engine::ParseResult<std::vector<int>> refused(engine::ParseError{{}, "line 2", "bad number"});
    ASSERT_FALSE(refused);
    // Only the file changes; the place and the reason carry over.
    const engine::ParseError named = refused.error().inFile("run.script");
    EXPECT_EQ(named, (engine::ParseError{"run.script", "line 2", "bad number"}));
    EXPECT_EQ(refused.error().file, "") << "the original is left as it was";
}

}  // namespace
