#include <gtest/gtest.h>

#include <string>

#include "content/look/LookData.h"

namespace {

TEST(HexColorTest, TakesTwoHexDigitsPerChannelAndNothingElse) {
    engine::Color c;
    ASSERT_TRUE(content::ParseHexColor("#ff8000", c));
    EXPECT_EQ(c, engine::Color(1, 128 / 255.0f, 0, 1));
    ASSERT_TRUE(content::ParseHexColor("#0A0b0C80", c));
    EXPECT_EQ(c, engine::Color(10 / 255.0f, 11 / 255.0f, 12 / 255.0f, 128 / 255.0f));
    // A sign or a blank inside a pair once read as a channel below 0.
    for (const std::string bad : {"#ff-fffff", "#+fffff", "# fffff", "#ffffg0", "ff0000", "#fff", "#ff00001"}) {
        engine::Color untouched{0.5f, 0.5f, 0.5f, 0.5f};
        EXPECT_FALSE(content::ParseHexColor(bad, untouched)) << bad;
        EXPECT_EQ(untouched, engine::Color(0.5f, 0.5f, 0.5f, 0.5f)) << bad;
    }
}

}  // namespace
