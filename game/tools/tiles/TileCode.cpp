/*
 * Reads and writes level text at two levels: single codes, and whole grids of them. ParseLevel and
 * LevelProblems both split at "/" and hand each piece to Parse, but the first stops at the first
 * fault and ignores surplus codes, while the second gathers all faults. Format and FormatLevel are
 * the way back.
 */
#include "game/tools/tiles/TileCode.h"

#include <charconv>

namespace TileCodes {

namespace {

// Gives one part more than there are separators, empty ones included: "2,,1" has three parts and
// an empty text has one. The parts are views into the text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

std::optional<int> wholeNumber(std::string_view part) {
    // Surrounding blanks are tolerated (sheet cells are often typed with them); signs and fractions not.
    while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
    while (!part.empty() && (part.back() == ' ' || part.back() == '\t' || part.back() == '\r')) part.remove_suffix(1);
    // Nine digits reach at most 999999999, which fits an int, so the conversion can't overflow.
    if (part.empty() || part.size() > 9) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // from_chars stops at the first character it can't use, so "1.5" leaves ".5" unread and fails
    // the end test. It does accept "-1", which the last test refuses.
    if (ec != std::errc() || end != part.data() + part.size() || value < 0) return std::nullopt;
    return value;
}

}  // namespace

engine::ParseResult<TileCode> Parse(std::string_view text) {
    const std::string place = "code \"" + std::string(text) + "\"";
    const auto parts = split(text, ',');
    if (parts.size() != 3) return engine::ParseError{{}, place, "must be three whole numbers separated by \",\""};
    static constexpr const char* kNames[] = {"type", "colour", "lock"};
    // The highest value allowed for each number, in the order of kNames: type 0..4, colour 0..3,
    // lock 0..1. So "2,4,0" fails with "colour 4 is outside 0..3".
    static constexpr int kLimits[] = {kTypeCount - 1, kColorCount - 1, 1};
    int values[3] = {};
    for (int i = 0; i < 3; ++i) {
        const auto v = wholeNumber(parts[static_cast<std::size_t>(i)]);
        if (!v)
            return engine::ParseError{{}, place, std::string(kNames[i]) + " \"" + std::string(parts[static_cast<std::size_t>(i)]) +
                                                     "\" is not a whole number"};
        if (*v > kLimits[i])
            return engine::ParseError{{}, place, std::string(kNames[i]) + " " + std::to_string(*v) + " is outside 0.." +
                                                     std::to_string(kLimits[i])};
        values[i] = *v;
    }
    return TileCode{values[0], values[1], values[2] != 0};
}

std::string Format(const TileCode& code) {
    return std::to_string(code.type) + "," + std::to_string(code.color) + "," + (code.locked ? "1" : "0");
}

namespace {

// "tile 5 (row 2, column 1)": where a code of the grid stands.
std::string TilePlace(std::size_t k, int columns) {
    // k counts from 0, the text from 1: with 4 columns, k = 4 is tile 5, row 4 / 4 + 1 = 2, column
    // 4 % 4 + 1 = 1.
    const auto c = static_cast<std::size_t>(columns);
    return "tile " + std::to_string(k + 1) + " (row " + std::to_string(k / c + 1) + ", column " + std::to_string(k % c + 1) + ")";
}

engine::ParseError GridOutOfRange(int columns, int rows) {
    return {{}, {}, "grid of " + std::to_string(columns) + " columns and " + std::to_string(rows) + " rows is outside 1.." +
                        std::to_string(kMaxSide) + " each way"};
}

}  // namespace

engine::ParseResult<std::vector<TileCode>> ParseLevel(std::string_view text, int columns, int rows) {
    // Must come first: it keeps the product below at 65536 or less and the divisor in TilePlace
    // above zero.
    if (columns < 1 || rows < 1 || columns > kMaxSide || rows > kMaxSide) return GridOutOfRange(columns, rows);
    const auto parts = split(text, '/');
    const std::size_t needed = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    // An empty text needs its own test, because split returns one empty part for it and a 1 x 1
    // grid would seem to have its code.
    if (text.empty() || parts.size() < needed)
        return engine::ParseError{{}, {}, std::to_string(text.empty() ? 0 : parts.size()) + " tile codes for " +
                                              std::to_string(columns) + " x " + std::to_string(rows) + " = " +
                                              std::to_string(needed) + " tiles"};
    std::vector<TileCode> codes;
    codes.reserve(needed);
    for (std::size_t k = 0; k < needed; ++k) {
        const engine::ParseResult<TileCode> code = Parse(parts[k]);
        if (!code) return engine::ParseError{{}, TilePlace(k, columns), code.error().text()};
        codes.push_back(*code);
    }
    return codes;
}

std::vector<engine::ParseError> LevelProblems(std::string_view text, int columns, int rows) {
    // Without a valid size neither the expected count nor a tile's place can be worked out, so
    // this is then the only problem reported.
    if (columns < 1 || rows < 1 || columns > kMaxSide || rows > kMaxSide) return {GridOutOfRange(columns, rows)};
    std::vector<engine::ParseError> problems;
    const auto parts = split(text, '/');
    const std::size_t needed = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    const bool trailing = !text.empty() && text.back() == '/';
    // A final "/" adds an empty last part. Leaving it out of the count means it is reported once,
    // as the trailing separator, and not again as a malformed code: "1,0,0/0,0,0/" splits into 3
    // parts but gives 2 codes.
    const std::size_t given = text.empty() ? 0 : parts.size() - (trailing ? 1 : 0);
    if (trailing) problems.push_back({{}, {}, "the text ends in \"/\" (no code after it)"});
    if (given != needed)
        problems.push_back({{}, {}, std::to_string(given) + " tile codes for " + std::to_string(columns) + " x " +
                                        std::to_string(rows) + " = " + std::to_string(needed) + " tiles"});
    for (std::size_t k = 0; k < given; ++k) {
        const engine::ParseResult<TileCode> code = Parse(parts[k]);
        if (code) continue;
        // Codes beyond the grid have no row or column, so their place is a running number instead.
        problems.push_back({{},
                            k < needed ? TilePlace(k, columns)
                                       : "code " + std::to_string(k + 1) + " (past the grid's " + std::to_string(needed) + " tiles)",
                            code.error().text()});
    }
    return problems;
}

std::string FormatLevel(const std::vector<TileCode>& codes) {
    std::string out;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (i) out += '/';
        out += Format(codes[i]);
    }
    return out;
}

}  // namespace TileCodes
