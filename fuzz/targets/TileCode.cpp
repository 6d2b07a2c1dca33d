// One tile code "type,colour,locked": a code read is within the known types and colours, and its text
// form reads back as the same code.
#include <string>

#include "fuzz/FuzzTarget.h"
#include "game/tools/tiles/TileCode.h"

namespace fuzz {

void TileCode(std::string_view input) {
    const engine::ParseResult<::TileCode> code = TileCodes::Parse(input);
    if (!code) {
        Require(!code.error().reason.empty(), "a refused code gives no reason");
        return;
    }
    Require(code->type >= 0 && code->type < TileCodes::kTypeCount, "type " + std::to_string(code->type) + " out of range");
    Require(code->color >= 0 && code->color < TileCodes::kColorCount, "colour " + std::to_string(code->color) + " out of range");
    const std::string text = TileCodes::Format(*code);
    const engine::ParseResult<::TileCode> back = TileCodes::Parse(text);
    Require(back && *back == *code, "code \"" + text + "\" does not read back as itself");
}

}  // namespace fuzz
