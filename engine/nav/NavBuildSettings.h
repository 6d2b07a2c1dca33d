#pragma once
// How a NavSurface voxelises its geometry and which agent size the surface is made for.
// The defaults build a 40 x 40 m room in a few tens of milliseconds and rebuild a moved obstacle's
// tiles in well under a millisecond.
#include "engine/math/Math.h"

namespace engine {

struct NavBuildSettings {
    float cellSize = 0.15f;    // horizontal voxel size, metres
    float cellHeight = 0.1f;   // vertical voxel size, metres
    float agentRadius = 0.3f;  // obstacles and open floor edges are kept this far away
    float agentHeight = 1.8f;  // obstacles lower than this above the floor block the floor
    float agentMaxClimb = 0.3f;
    float agentMaxSlope = 45.0f;  // degrees
    int tileSize = 32;            // cells per tile side; an update rebuilds only the tiles a change touches
    int maxLayersPerTile = 4;     // stacked floors within one tile
    float maxEdgeError = 1.0f;    // how far contours may be simplified, in cells
    // Half size of the box searched when a query point has to be put onto the surface.
    Vec3 queryExtents{1.0f, 2.0f, 1.0f};

    friend bool operator==(const NavBuildSettings&, const NavBuildSettings&) = default;
};

}  // namespace engine
