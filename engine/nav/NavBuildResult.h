#pragma once
// Outcome of NavSurface::build / NavSurface::update.
#include <string>

namespace engine {

struct NavBuildResult {
    bool ok = false;
    std::string error;     // why it failed; empty on success
    int tilesRebuilt = 0;  // tile columns whose mesh was regenerated
    int tilesTotal = 0;    // tile columns in the surface's grid
    bool fullRebuild = false;

    explicit operator bool() const { return ok; }
};

}  // namespace engine
