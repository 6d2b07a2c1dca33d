// The spreadsheet service's answer: a sheet read is within 256 x 256, and when its level text builds a
// grid of that size, every tile is the code of the cell at its row and column.
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzTarget.h"
#include "game/tools/tiles/SheetAnswer.h"
#include "game/tools/tiles/TileCode.h"

namespace fuzz {

void SheetAnswer(std::string_view input) {
    const std::string body(input);
    const engine::ParseResult<::SheetAnswer> sheet = ::SheetAnswer::Parse(body);
    if (!sheet) {
        Require(!sheet.error().reason.empty(), "a refused sheet gives no reason");
        return;
    }
    Require(sheet->RowCount >= 1 && sheet->ColumnCount >= 1 && sheet->RowCount <= TileCodes::kMaxSide &&
                sheet->ColumnCount <= TileCodes::kMaxSide,
            "a sheet of " + std::to_string(sheet->RowCount) + " x " + std::to_string(sheet->ColumnCount) + " was read");
    const auto codes = TileCodes::ParseLevel(sheet->SheetData, sheet->ColumnCount, sheet->RowCount);
    if (!codes) return;
    const nlohmann::json rows = nlohmann::json::parse(body)["values"];
    for (int r = 0; r < sheet->RowCount; ++r)
        for (int c = 0; c < sheet->ColumnCount; ++c) {
            const auto cell = TileCodes::Parse(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].get<std::string>());
            const auto& tile = (*codes)[static_cast<std::size_t>(r * sheet->ColumnCount + c)];
            Require(cell && *cell == tile, "the tile at row " + std::to_string(r + 1) + ", column " +
                                               std::to_string(c + 1) + " is not the code of that cell");
        }
}

}  // namespace fuzz
