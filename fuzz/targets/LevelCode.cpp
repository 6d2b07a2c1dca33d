// A level code text for a grid: the first two bytes are the columns and rows asked for (255 stands for
// one past the largest side), the rest the text. A level read holds exactly columns x rows codes, each the
// code at its place in the text, and its text form reads back as the same level.
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "game/tools/tiles/TileCode.h"

namespace fuzz {

namespace {

int Side(unsigned char byte) { return byte == 255 ? TileCodes::kMaxSide + 1 : byte; }

}  // namespace

void LevelCode(std::string_view input) {
    if (input.size() < 2) return;
    const int columns = Side(static_cast<unsigned char>(input[0]));
    const int rows = Side(static_cast<unsigned char>(input[1]));
    const std::string_view text = input.substr(2);
    const auto codes = TileCodes::ParseLevel(text, columns, rows);
    if (!codes) {
        Require(!codes.error().reason.empty(), "a refused level gives no reason");
        return;
    }
    Require(columns >= 1 && rows >= 1 && columns <= TileCodes::kMaxSide && rows <= TileCodes::kMaxSide,
            "a level of " + std::to_string(columns) + " x " + std::to_string(rows) + " was read");
    Require(codes->size() == static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows),
            std::to_string(codes->size()) + " codes for " + std::to_string(columns) + " x " + std::to_string(rows));
    std::size_t start = 0;
    for (std::size_t k = 0; k < codes->size(); ++k) {
        const std::size_t slash = text.find('/', start);
        const std::string_view part = text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        const auto own = TileCodes::Parse(part);
        Require(own && *own == (*codes)[k], "tile " + std::to_string(k + 1) + " is not the code at its place");
        start = slash + 1;
    }
    const std::string formatted = TileCodes::FormatLevel(*codes);
    const auto back = TileCodes::ParseLevel(formatted, columns, rows);
    Require(back && *back == *codes, "a level's text form does not read back as the same level");
}

}  // namespace fuzz
