#pragma once
// Text of money and price labels: the whole number, or from 1000, 1000000 and 1000000000 up the value
// divided by that threshold with two decimals and "K", "M" or "B". The decimal separator is always '.',
// whatever the process locale.
#include <cstdint>
#include <string>

class MoneyFormat {
public:
    MoneyFormat() = delete;

    // Label of a balance: 999 -> "999", 1250 -> "1.25K", 999999 -> "1000.00K", 1000000000 -> "1.00B".
    static std::string MoneyLabel(int32_t amount);
    // Label of a price; below 1000 it is rounded to the nearest whole number (44.5 -> "45").
    static std::string PriceLabel(float price);
    // `value` with a fixed number of decimals, the way the label number formats ("0", "0.00") print a
    // float: first taken to seven significant digits, then rounded half away from zero.
    static std::string FormatFixed(float value, int decimals);
};
