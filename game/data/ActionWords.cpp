/*
 * Writes action arguments as words and reads numbers back, giving no value for a word that is not
 * wholly a number.
 */
#include "game/data/ActionWords.h"

#include <charconv>
#include <cmath>

namespace ActionWords {

std::string Number(float value) {
    char buffer[32];
    // The shortest form of a float fits well within 32 characters, so the error code needs no
    // check.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);  // shortest round trip
    return std::string(buffer, result.ptr);
}

std::optional<float> ParseNumber(const std::string& word) {
    float value = 0;
    const char* last = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), last, value);
    // "12x" stops at the x and is refused; "inf" and "nan" do parse, so isfinite has to turn them
    // away.
    if (ec != std::errc() || ptr != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> ParseInt(const std::string& word) {
    int value = 0;
    const char* last = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), last, value);
    // "1.5" stops at the point and is refused, as is a number too large for int.
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}

}  // namespace ActionWords

namespace ActionWords {

std::vector<std::string> Tune(const std::string& field, float value, int level) {
    std::vector<std::string> words{field, Number(value)};
    if (level != 0) words.push_back(std::to_string(level));
    return words;
}

std::vector<std::string> CameraSetting(bool rotation, int axis, float value) {
    static const char* const kAxes[] = {"x", "y", "z"};
    // An axis outside 0 to 2 is written as x.
    return {rotation ? "rotation" : "position", kAxes[axis < 0 || axis > 2 ? 0 : axis], Number(value)};
}

}  // namespace ActionWords
