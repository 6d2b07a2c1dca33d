// The web build's floating-point text (libc++ 13 has none) must write what libstdc++ writes, byte for byte:
// dumps and recordings of the two builds are compared as bytes.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/web/FloatText.h"

namespace {

// Shortest text from the web build's writer. A failure becomes the word "error", so it shows up as
// a mismatch against a reference that succeeded. 64 bytes are ample: the longest shortest-form
// double, such as -1.7976931348623157e+308, takes 24.
template <class F>
std::string Web(F value) {
    char buffer[64];
    const auto r = engine::web_charconv::shortest(buffer, buffer + sizeof buffer, value);
    return r.ec == std::errc{} ? std::string(buffer, r.ptr) : "error";
}

// The reference text, taken from the standard library this test is built with; the comparison
// means what the test names say only when that is libstdc++.
template <class F>
std::string Std(F value) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return r.ec == std::errc{} ? std::string(buffer, r.ptr) : "error";
}

// Fixed notation writes every digit before the point, up to 309 for a double, hence a larger
// buffer than for the shortest form.
std::string WebFormatted(double value, std::chars_format format, int precision) {
    char buffer[512];
    const auto r = engine::web_charconv::formatted(buffer, buffer + sizeof buffer, value, format, precision);
    return r.ec == std::errc{} ? std::string(buffer, r.ptr) : "error";
}

std::string StdFormatted(double value, std::chars_format format, int precision) {
    char buffer[512];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return r.ec == std::errc{} ? std::string(buffer, r.ptr) : "error";
}

// Values where the shortest text is easy to get wrong: powers of two (the gap below them is half the one
// above), integers around 2^24 and 2^53 and far past them, the ends of the ranges, the switch between
// fixed and scientific.
template <class F>
std::vector<F> EdgeValues() {
    // The literals are floats even when F is double: 0.1f then widens to 0.10000000149011612, a
    // longer text than 0.1. 16777217 is 2^24 + 1, which a float cannot hold, so it becomes
    // 16777216.
    std::vector<F> v = {0.0f, -0.0f, 1, -1, 0.1f, 0.2f, 0.3f, 1.5f, 100, 1e5f, 1e6f, 1e7f, 123456.7f, 0.001f, 0.0001f,
                        1e-5f, 3.14159265f, 16777216.0f, 16777217.0f, 1e15f, 1e16f, 1e17f, 1e20f, 1.2345678e20f};
    v.push_back(std::numeric_limits<F>::max());
    v.push_back(std::numeric_limits<F>::min());
    v.push_back(std::numeric_limits<F>::denorm_min());
    v.push_back(std::numeric_limits<F>::lowest());
    v.push_back(std::numeric_limits<F>::epsilon());
    // Covers every normal power of two. For float, min_exponent is -125 and max_exponent 128, so e
    // runs from -126, the smallest normal number, to 127. The lower neighbour of the first one is
    // already subnormal.
    for (int e = std::numeric_limits<F>::min_exponent - 1; e < std::numeric_limits<F>::max_exponent; ++e) {
        const F p = std::ldexp(F(1), e);
        v.push_back(p);
        v.push_back(std::nextafter(p, F(0)));
        v.push_back(std::nextafter(p, std::numeric_limits<F>::infinity()));
    }
    for (double x = 1; x < 1e30; x *= 10) {
        v.push_back(static_cast<F>(x));
        v.push_back(static_cast<F>(x * 1.5));
        // Scales a number near 2^53 through the magnitudes: about 9.007 at x = 1, about
        // 9007199254740992 at x = 1e15, and integers too large for a double to hold exactly after
        // that.
        v.push_back(static_cast<F>(9007199254740993.0 * x / 1e15));
    }
    return v;
}

}  // namespace

TEST(FloatText, FloatsAreWrittenAsLibstdcxxWritesThem) {
    // A mismatch prints the bits of the value, as its decimal text is the very thing in question.
    // EXPECT lists every edge value that differs, while the random loops stop at the first.
    for (float f : EdgeValues<float>()) EXPECT_EQ(Web(f), Std(f)) << std::bit_cast<std::uint32_t>(f);
    // The fixed seed makes the generator give the same sequence in every run, so a failure can be
    // repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 60000; ++i) {
        // Random bits spread the values evenly over all exponents, subnormals included; drawing
        // evenly from the range of float would give almost only huge numbers.
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isnan(f)) continue;
        ASSERT_EQ(Web(f), Std(f)) << std::bit_cast<std::uint32_t>(f);
    }
    // Game-sized values: money, positions, times, factors.
    std::uniform_real_distribution<float> game(-5000.0f, 5000.0f);
    for (int i = 0; i < 30000; ++i) {
        const float f = game(random);
        ASSERT_EQ(Web(f), Std(f)) << std::bit_cast<std::uint32_t>(f);
    }
}

TEST(FloatText, DoublesAreWrittenAsLibstdcxxWritesThem) {
    for (double d : EdgeValues<double>()) EXPECT_EQ(Web(d), Std(d)) << std::bit_cast<std::uint64_t>(d);
    // The 64-bit generator fills sign, exponent and mantissa of a double in one draw.
    std::mt19937_64 random(11);
    for (int i = 0; i < 30000; ++i) {
        const double d = std::bit_cast<double>(static_cast<std::uint64_t>(random()));
        if (std::isnan(d)) continue;
        ASSERT_EQ(Web(d), Std(d)) << std::bit_cast<std::uint64_t>(d);
    }
    std::uniform_real_distribution<double> game(-1e6, 1e6);
    for (int i = 0; i < 30000; ++i) {
        const double d = game(random);
        ASSERT_EQ(Web(d), Std(d)) << std::bit_cast<std::uint64_t>(d);
    }
    // Named one by one because 30000 random patterns will practically never hit an infinity, and
    // the loop above skips NaN.
    EXPECT_EQ(Web(std::numeric_limits<double>::infinity()), Std(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(Web(-std::numeric_limits<double>::infinity()), Std(-std::numeric_limits<double>::infinity()));
    EXPECT_EQ(Web(std::numeric_limits<double>::quiet_NaN()), Std(std::numeric_limits<double>::quiet_NaN()));
}

TEST(FloatText, FormatsWithAPrecisionAreThoseOfPrintf) {
    struct Case {
        std::chars_format format;
        int precision;
    };
    // Some pairs are exact ties, which printf rounds to even: with fixed and precision 0, 0.5
    // gives "0" and 2.5 gives "2"; with precision 2, 0.125 gives "0.12". General with precision 7
    // has to turn 123456789 into 1.234568e+08.
    const Case cases[] = {{std::chars_format::general, 7}, {std::chars_format::general, 3},
                          {std::chars_format::scientific, 6}, {std::chars_format::fixed, 0},
                          {std::chars_format::fixed, 2}};
    for (const Case& c : cases)
        for (double d : {0.0, -0.0, 1.0, 0.5, 2.5, 0.125, 123456789.0, 1e-7, 99.995, 1234.5678, -3.25, 1e21})
            EXPECT_EQ(WebFormatted(d, c.format, c.precision), StdFormatted(d, c.format, c.precision))
                << d << " format " << static_cast<int>(c.format) << " precision " << c.precision;
}

TEST(FloatText, ReadingTakesWhatFromCharsTakesAndStopsWhereItStops) {
    // Unlike strtod, from_chars takes neither leading space nor a plus sign, and no 0x prefix:
    // "0x10" reads as 0 and stops at the x. "1e" reads as 1 and stops before the e, and "12,5"
    // stops at the comma. The format matters too: fixed reads only the 1 of "1e5", and scientific
    // rejects "1.5" for want of an exponent.
    const char* texts[] = {"0", "-0", "1.5", "  1", "+1", "-", "", "abc", "1e5", "1e", "1e+", ".5", "5.", "0x10", "-0x1p3",
                           "inf", "-infinity", "nan", "1e400", "-1e400", "1e-400", "3.4028236e38", "0.1xyz", "12,5"};
    for (const char* text : texts) {
        const std::string s = text;
        for (std::chars_format format : {std::chars_format::general, std::chars_format::fixed, std::chars_format::scientific}) {
            double mine = -7, theirs = -7;
            const auto a = engine::web_charconv::read(s.data(), s.data() + s.size(), mine, format);
            const auto b = std::from_chars(s.data(), s.data() + s.size(), theirs, format);
            EXPECT_EQ(a.ec, b.ec) << "'" << s << "' format " << static_cast<int>(format);
            // Compared as offsets from the start, since a parser that goes on from there depends
            // on the stopping place as much as on the value.
            EXPECT_EQ(a.ptr - s.data(), b.ptr - s.data()) << "'" << s << "' format " << static_cast<int>(format);
            if (a.ec == std::errc{} && b.ec == std::errc{} && !std::isnan(theirs)) {
                // Comparing bits tells -0 from 0, which == would treat as equal. Values count only
                // when both reads succeeded.
                EXPECT_EQ(std::bit_cast<std::uint64_t>(mine), std::bit_cast<std::uint64_t>(theirs)) << "'" << s << "'";
            }
            // Float is read separately because its range is its own: 3.4028236e38 is just too
            // large for a float but ordinary for a double.
            float myFloat = -7, theirFloat = -7;
            const auto c = engine::web_charconv::read(s.data(), s.data() + s.size(), myFloat, format);
            const auto d = std::from_chars(s.data(), s.data() + s.size(), theirFloat, format);
            EXPECT_EQ(c.ec, d.ec) << "'" << s << "' as float";
            if (c.ec == std::errc{} && d.ec == std::errc{} && !std::isnan(theirFloat)) {
                EXPECT_EQ(std::bit_cast<std::uint32_t>(myFloat), std::bit_cast<std::uint32_t>(theirFloat)) << "'" << s << "'";
            }
        }
    }
}
