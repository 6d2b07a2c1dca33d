// A tile level's data asset (LevelScriptable/Level-N.json): a level read has sides of 1 to 256 and a code
// text that builds that grid, and written back it reads as the same level.
#include <string>

#include "fuzz/FuzzTarget.h"
#include "game/tools/tiles/LevelAssetStore.h"
#include "game/tools/tiles/TileCode.h"

namespace fuzz {

void LevelAsset(std::string_view input) {
    const std::string fileName = "LevelScriptable/Level-F.json";
    const engine::ParseResult<LevelData> level = LevelAssetStore::FromJson(std::string(input), fileName);
    if (!level) {
        Require(level.error().file == fileName, "a refusal that does not name the file: " + level.error().text());
        return;
    }
    const int columns = level->HorizontalTileCount;
    const int rows = level->VerticalTileCount;
    Require(columns >= 1 && rows >= 1 && columns <= TileCodes::kMaxSide && rows <= TileCodes::kMaxSide,
            "a level of " + std::to_string(columns) + " x " + std::to_string(rows) + " was read");
    Require(TileCodes::ParseLevel(level->LevelCodeNames, columns, rows).ok(), "a level read whose codes do not build");
    const auto back = LevelAssetStore::FromJson(LevelAssetStore::ToJson(*level), fileName);
    Require(back && back->HorizontalTileCount == columns && back->VerticalTileCount == rows &&
                back->LevelCodeNames == level->LevelCodeNames,
            "a level written back reads as a different level" + (back ? std::string() : ": " + back.error().text()));
}

}  // namespace fuzz
