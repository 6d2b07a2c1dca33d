#pragma once
// How a NavSurface voxelises its geometry and which agent size the surface is made for.
#include "engine/math/Math.h"

namespace engine {

struct NavBuildSettings {
    float cellSize = 0.1f;     // horizontal voxel size, metres
    float cellHeight = 0.1f;   // vertical voxel size, metres
    float agentRadius = 0.3f;  // obstacles and floor edges are kept this far away
    float agentHeight = 1.8f;  // obstacles lower than this above the floor block the floor
    float agentMaxClimb = 0.3f;
    float agentMaxSlope = 45.0f;  // degrees
    int tileSize = 32;            // cells per tile side; a change rebuilds only the tiles it touches
    int maxLayersPerTile = 4;     // stacked floors within one tile
    float maxEdgeError = 1.3f;    // contour simplification, in cells
    // Half size of the box searched when a query point has to be put onto the surface.
    Vec3 queryExtents{1.0f, 2.0f, 1.0f};
};

}  // namespace engine
