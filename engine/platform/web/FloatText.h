#pragma once
// Floating-point text as std::to_chars and std::from_chars define it, over the C library's correctly rounded
// printf and strtod: for emscripten's libc++ 13, which converts integers only (compat/charconv puts these
// under the standard names there). The plain form is the shortest text that reads back as the same value,
// fixed or scientific, whichever is shorter (fixed on a tie), as libstdc++ writes it, so texts written by
// the desktop and the web builds (dumps, recordings) are byte for byte the same. Plain C++: the desktop's
// tests compare it with libstdc++.
#include <algorithm>
#include <charconv>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

namespace engine::web_charconv {

using namespace std;

inline to_chars_result put(char* first, char* last, const char* text, size_t size) {
    if (static_cast<size_t>(last - first) < size) return {last, errc::value_too_large};
    memcpy(first, text, size);
    return {first + size, errc{}};
}

template <class F>
F parse(const char* text) {
    if constexpr (is_same_v<F, float>) return strtof(text, nullptr);
    else return strtod(text, nullptr);
}

// Shortest significant digits of a positive finite value that read back as it: `digits` (no point, first
// digit non-zero), value = d.ddd x 10^exponent. Where the correctly rounded n digits miss, a neighbour of
// them may still hit (the gap below a power of two is half the one above).
template <class F>
void shortestDigits(F value, string& digits, int& exponent) {
    constexpr int kMost = is_same_v<F, float> ? 9 : 17;
    char text[64];
    for (int n = 1; n <= kMost; ++n) {
        snprintf(text, sizeof text, "%.*e", n - 1, static_cast<double>(value));
        char* e = strchr(text, 'e');
        const int exp10 = atoi(e + 1);
        string mantissa(text, e);
        mantissa.erase(remove(mantissa.begin(), mantissa.end(), '.'), mantissa.end());
        if (parse<F>(text) == value) {
            digits = mantissa;
            exponent = exp10;
            return;
        }
        if (n == kMost) break;
        const unsigned long long m = strtoull(mantissa.c_str(), nullptr, 10);
        const bool above = parse<F>(text) > value;
        for (const unsigned long long candidate : {above ? m - 1 : m + 1, above ? m + 1 : m - 1}) {
            const string other = to_string(candidate);
            if (other.size() != mantissa.size()) continue;  // a carry or a borrow: another length
            char again[64];
            snprintf(again, sizeof again, "%se%d", other.c_str(), exp10 - (n - 1));
            if (parse<F>(again) == value) {
                digits = other;
                exponent = exp10;
                return;
            }
        }
    }
    snprintf(text, sizeof text, "%.*e", kMost - 1, static_cast<double>(value));
    char* e = strchr(text, 'e');
    exponent = atoi(e + 1);
    digits.assign(text, e);
    digits.erase(remove(digits.begin(), digits.end(), '.'), digits.end());
}

template <class F>
to_chars_result shortest(char* first, char* last, F value) {
    if (isnan(value)) return signbit(value) ? put(first, last, "-nan", 4) : put(first, last, "nan", 3);
    string text = signbit(value) ? "-" : "";
    if (isinf(value)) return put(first, last, (text + "inf").c_str(), text.size() + 3);
    if (value == 0) return put(first, last, (text + "0").c_str(), text.size() + 1);
    string digits;
    int exponent = 0;
    shortestDigits(fabs(value), digits, exponent);
    const int n = static_cast<int>(digits.size());

    string scientific = digits.substr(0, 1);
    if (n > 1) scientific += "." + digits.substr(1);
    char exp[16];
    snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    scientific += exp;

    string fixed;
    if (exponent >= n - 1) {
        // An integer: every text of this length reads back as it only when exact, and the exact one is
        // the nearest (for values past 2^53 the digits beyond the shortest are not zeros).
        char whole[400];
        snprintf(whole, sizeof whole, "%.0f", static_cast<double>(fabs(value)));
        fixed = whole;
    } else if (exponent >= 0) {
        fixed = digits.substr(0, static_cast<size_t>(exponent + 1)) + "." + digits.substr(static_cast<size_t>(exponent + 1));
    } else {
        fixed = "0." + string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    text += fixed.size() <= scientific.size() ? fixed : scientific;
    return put(first, last, text.c_str(), text.size());
}

inline to_chars_result formatted(char* first, char* last, double value, chars_format format, int precision) {
    if (precision < 0) precision = 6;
    const char* pattern = format == chars_format::fixed ? "%.*f" : format == chars_format::scientific ? "%.*e" : "%.*g";
    const int size = snprintf(nullptr, 0, pattern, precision, value);
    if (size < 0) return {last, errc::value_too_large};
    string text(static_cast<size_t>(size) + 1, '\0');
    snprintf(text.data(), text.size(), pattern, precision, value);
    return put(first, last, text.c_str(), static_cast<size_t>(size));
}

template <class F>
from_chars_result read(const char* first, const char* last, F& value, chars_format format) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    // No leading space or '+', and no "0x" prefix outside the hex format: strtod would take them.
    if (p == last || !(isdigit(static_cast<unsigned char>(*p)) || *p == '.' || isalpha(static_cast<unsigned char>(*p))))
        return {first, errc::invalid_argument};
    string text(first, last);
    if (format != chars_format::hex && p + 1 < last && p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))
        text.resize(static_cast<size_t>(p - first) + 1);
    if (format == chars_format::fixed) {
        const size_t e = text.find_first_of("eE");
        if (e != string::npos && text.find_first_of("iInN") == string::npos) text.resize(e);
    }
    errno = 0;
    char* end = nullptr;
    const F parsed = is_same_v<F, float> ? strtof(text.c_str(), &end) : strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // Scientific needs its exponent in what was read (infinity and NaN have none).
    if (format == chars_format::scientific && isfinite(parsed) &&
        string(first, stop).find_first_of("eE") == string::npos)
        return {first, errc::invalid_argument};
    if (errno == ERANGE && (isinf(parsed) || parsed == 0)) return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc{}};
}

}  // namespace engine::web_charconv
