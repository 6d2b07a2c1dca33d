#pragma once
// The text forms of tile levels: a tile code "type,colour,locked" (three whole numbers), a level code text
// of tile codes joined by "/", and the checks that keep malformed authored or downloaded text from
// building a broken grid. Every check says exactly which tile and which number is wrong.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/ParseResult.h"

struct TileCode {
    int type = 0;
    int color = 0;
    bool locked = false;
    friend bool operator==(const TileCode&, const TileCode&) = default;
};

namespace TileCodes {

// Fills an optional error text.
inline void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// The largest grid a level or a sheet may describe, each way.
inline constexpr int kMaxSide = 256;
inline constexpr int kTypeCount = 5;   // Tiles::TileTypes
inline constexpr int kColorCount = 4;  // Tiles::CarColors

// "2,1,1" → {2, 1, true}; an error (its place the code itself) unless it is exactly three whole numbers
// with a known type, a known colour and a lock of 0 or 1.
engine::ParseResult<TileCode> Parse(std::string_view text);
std::string Format(const TileCode& code);

// The codes of a level code text (split at "/"), checked: at least columns × rows codes, each well formed,
// sides within 1..kMaxSide. An error whose place is the tile (row and column, 1-based) otherwise.
engine::ParseResult<std::vector<TileCode>> ParseLevel(std::string_view text, int columns, int rows);
std::string FormatLevel(const std::vector<TileCode>& codes);

// Everything that keeps a level code text from being exactly what the format says: columns × rows codes
// joined by "/" with none at the end, each well formed. The game builds a grid from the first columns ×
// rows codes and lets the rest be; a designer's check names every fault, the codes past the grid's end
// and the count included. Empty when there is none.
std::vector<engine::ParseError> LevelProblems(std::string_view text, int columns, int rows);

}  // namespace TileCodes
