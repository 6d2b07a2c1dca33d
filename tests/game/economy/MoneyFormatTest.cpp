/*
 * Table-driven checks of the exact text MoneyFormat makes for whole balances, float prices and
 * fixed decimals. One test loops over each table and traces the input, so a failure names its row.
 * The balance table runs a second time under a comma-decimal locale and must give the same labels.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/economy/MoneyFormat.h"
#include "tests/game/data/CommaDecimalLocale.h"

namespace {

struct MoneyCase {
    int32_t balance;
    std::string label;
};

// The suffix is chosen from the unrounded balance: 999999 stays in thousands, and 999.999 then
// rounds to 1000.00K instead of turning into 1.00M.
const std::vector<MoneyCase> kMoneyCases{
    {0, "0"},
    {7, "7"},
    {999, "999"},
    {1000, "1.00K"},
    {1250, "1.25K"},
    {1994, "1.99K"},
    {1995, "2.00K"},     // 1.995 rounds up at the third decimal
    {1005, "1.01K"},     // seven significant digits first (1.005000), then half away from zero
    {999999, "1000.00K"},
    {1000000, "1.00M"},
    {1234567, "1.23M"},
    {999999999, "1000.00M"},
    {1000000000, "1.00B"},
    {2147483647, "2.15B"},
    {-5, "-5"},
    {-1500, "-1500"},  // thresholds compare the signed balance
    {std::numeric_limits<int32_t>::min(), "-2147483648"},
};

struct PriceCase {
    float price;
    std::string label;
};

// The threshold is compared with the unrounded price, so 999.6 counts as below 1000 and prints as
// 1000 with no suffix.
const std::vector<PriceCase> kPriceCases{
    {40, "40"},
    {44.4f, "44"},
    {44.5f, "45"},  // whole-number format rounds half away from zero
    {0.5f, "1"},
    {999.6f, "1000"},
    {1250, "1.25K"},
    {187.5f, "188"},
    {2500000.f, "2.50M"},
    {3.25e9f, "3.25B"},
};

struct FixedCase {
    float value;
    int decimals;
    std::string text;
};

const std::vector<FixedCase> kFixedCases{
    {0.f, 2, "0.00"},
    {1.f, 2, "1.00"},
    {0.125f, 2, "0.13"},
    {-0.001f, 2, "0.00"},  // no negative zero
    {-1.5f, 0, "-2"},
    {9.995f, 2, "10.00"},
    {1e-7f, 2, "0.00"},
    {123456789.f, 2, "123456800.00"},  // beyond seven digits the float shows zeros
    {3.f, -1, "3"},
    {std::numeric_limits<float>::quiet_NaN(), 2, "NaN"},
    {std::numeric_limits<float>::infinity(), 2, "Infinity"},
    {-std::numeric_limits<float>::infinity(), 0, "-Infinity"},
};

}  // namespace

TEST(MoneyFormatTest, BalanceLabels) {
    for (const MoneyCase& c : kMoneyCases) {
        SCOPED_TRACE(c.balance);
        EXPECT_EQ(MoneyFormat::MoneyLabel(c.balance), c.label);
    }
}

TEST(MoneyFormatTest, PriceLabels) {
    for (const PriceCase& c : kPriceCases) {
        SCOPED_TRACE(c.price);
        EXPECT_EQ(MoneyFormat::PriceLabel(c.price), c.label);
    }
}

TEST(MoneyFormatTest, FixedDecimals) {
    for (const FixedCase& c : kFixedCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MoneyFormat::FormatFixed(c.value, c.decimals), c.text);
    }
}

TEST(MoneyFormatTest, DecimalSeparatorIgnoresTheLocale) {
    // Held as a named local so that it lasts through every call below; a temporary would be gone
    // before the first label.
    const CommaDecimalLocale locale;
    SCOPED_TRACE(locale.name().empty() ? std::string("C++ punctuation only") : locale.name());
    for (const MoneyCase& c : kMoneyCases) {
        SCOPED_TRACE(c.balance);
        EXPECT_EQ(MoneyFormat::MoneyLabel(c.balance), c.label);
    }
    EXPECT_EQ(MoneyFormat::PriceLabel(1250), "1.25K");
}
