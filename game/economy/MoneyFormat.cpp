/*
 * Builds label text from decimal digits: FormatFixed() gets the value as seven significant digits,
 * places the decimal point by hand and rounds on the digit string. MoneyLabel() and PriceLabel()
 * choose a threshold and pass it the quotient.
 */
#include "game/economy/MoneyFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// Must stay in ascending order: the label loops do not stop at a match, so the last one, the
// largest threshold reached, wins.
constexpr std::array<std::pair<int32_t, const char*>, 3> kThresholds{{
    {1000, "K"},
    {1000000, "M"},
    {1000000000, "B"},
}};

// Adds one unit in the last place of a string of decimal digits.
void incrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    // Reached when every digit was 9: 999 has become 000 and now grows to 1000.
    digits.insert(digits.begin(), '1');
}

}  // namespace

std::string MoneyFormat::FormatFixed(float value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (decimals < 0) decimals = 0;

    // Seven significant digits, as "d.dddddde+XX"; the conversion never consults the locale.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<double>(std::fabs(value)),
                                   std::chars_format::scientific, 6);
    if (res.ec != std::errc{}) return "0";
    const std::string text(buf, res.ptr);
    const std::size_t e = text.find('e');
    // Leaves out the point at index 1: 44.5 converts to 4.450000e+01, giving digits 4450000 and
    // exponent 1.
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    const int exponent = std::atoi(text.c_str() + e + 1);

    // Split at the decimal point: intPart holds the digits before it, frac those after.
    const int pointAt = exponent + 1;
    const int nDigits = static_cast<int>(digits.size());
    std::string intPart;
    std::string frac;
    // For 0.05 the exponent is -2 and pointAt -1, so one zero goes in front of the digits.
    if (pointAt <= 0) {
        intPart = "0";
        frac = std::string(static_cast<std::size_t>(-pointAt), '0') + digits;
    } else if (pointAt >= nDigits) {
        intPart = digits + std::string(static_cast<std::size_t>(pointAt - nDigits), '0');
    } else {
        intPart = digits.substr(0, static_cast<std::size_t>(pointAt));
        frac = digits.substr(static_cast<std::size_t>(pointAt));
    }

    const auto keep = static_cast<std::size_t>(decimals);
    const bool roundUp = frac.size() > keep && frac[keep] >= '5';
    frac.resize(keep, '0');
    std::string all = intPart + frac;
    if (roundUp) incrementDigits(all);
    // A carry can lengthen the string, so the split counts from its end: 9.996 at two decimals
    // goes from 999 to 1000, giving 10 and 00.
    intPart = all.substr(0, all.size() - keep);
    frac = all.substr(all.size() - keep);

    const std::size_t firstNonZero = intPart.find_first_not_of('0');
    intPart = firstNonZero == std::string::npos ? "0" : intPart.substr(firstNonZero);

    // A negative value that rounds to zero loses its sign: -0.3 without decimals is 0.
    const bool zero = all.find_first_not_of('0') == std::string::npos;
    std::string out = (value < 0 && !zero) ? "-" : "";
    out += intPart;
    if (keep > 0) out += "." + frac;
    return out;
}

std::string MoneyFormat::MoneyLabel(int32_t amount) {
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, amount);
    std::string text(buf, res.ptr);
    for (const auto& [threshold, suffix] : kThresholds)
        if (amount >= threshold)
            text = FormatFixed(static_cast<float>(amount) / static_cast<float>(threshold), 2) + suffix;
    return text;
}

std::string MoneyFormat::PriceLabel(float price) {
    std::string text = FormatFixed(price, 0);
    // The unrounded price is compared, so 999.6 prints as 1000 without a suffix.
    for (const auto& [threshold, suffix] : kThresholds)
        if (price >= static_cast<float>(threshold))
            text = FormatFixed(price / static_cast<float>(threshold), 2) + suffix;
    return text;
}
