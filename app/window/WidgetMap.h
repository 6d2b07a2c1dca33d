#pragma once
// Where the window draws its controls, for a player outside the process (a driver moving the real
// mouse): the game state, the free camera rig's position, and every visible control (buttons, toggles,
// sliders, fields, scroll areas) with its rectangle in window points (origin top-left, the part left
// by the masks above it), its label and whether it takes a click now. The rectangles are the UI's own
// layout, the one the painter draws and the pointer is hit-tested against.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/Math.h"

namespace engine {
class World;
}

nlohmann::ordered_json BuildWidgetMap(engine::World& world, engine::Vec2 windowPoints);

// Writes the map to a file (whole, replacing it) whenever it changed since the last write.
class WidgetMapFile {
public:
    explicit WidgetMapFile(std::string path) : path_(std::move(path)) {}
    bool enabled() const { return !path_.empty(); }
    // False when the file could not be written (the map is tried again on the next change).
    bool update(engine::World& world, engine::Vec2 windowPoints);

private:
    std::string path_;
    std::string written_;
};
