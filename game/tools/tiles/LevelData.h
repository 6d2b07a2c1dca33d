#pragma once
// A tile level as a data asset: the grid's size and its level code text.
#include <string>

struct LevelData {
    int HorizontalTileCount = 0;  // columns
    int VerticalTileCount = 0;    // rows
    std::string LevelCodeNames;
};
