#pragma once
// Authoring side of tile levels: builds an empty grid, a grid from spreadsheet text, and saves a built grid
// as a new level data asset.
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class LevelEditor : public engine::Behaviour<LevelEditor> {
public:
    engine::Ref<engine::SceneObject> CreatedLevel;
    engine::Ref<engine::SceneObject> SampleTile;
    int HorizontalTileCount = 5;
    int VerticalTileCount = 5;

    // A grid of the editor's size with every tile as the template is (the old grid goes first).
    void CreateLevel();
    // Writes the built grid as "Level-" + (assets in the folder + 1); returns that name, empty on failure.
    std::string SaveLevel();
    // Builds a grid of `columnCount` × `rowCount` from a level code text. Malformed text (a bad code, too
    // few codes, a size outside 1..256) is logged and leaves the previous grid as it was; returns success.
    bool SetLevelByGoogleSheet(const std::string& sheetData, int rowCount, int columnCount);

    void remapRefs(const engine::CloneMap& map) override;
};
