#pragma once
// Builds the tiles of a NavSurface in two stages, so that moving an obstacle does not have to
// voxelise the floor again:
//  1. buildLayers: the walkable boxes touching a tile are rasterised (with Recast) into height
//     layers, stored in tile-cache layer format. Only needed when the floor changes.
//  2. buildNavTiles: the stored layers get the obstacles carved out and become Detour tiles.
#include <DetourNavMesh.h>
#include <Recast.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/nav/detail/NavBoxShape.h"
#include "engine/nav/detail/NavCopyCompressor.h"
#include "engine/nav/detail/NavMeshProcess.h"
#include "engine/nav/detail/NavTileAllocator.h"

namespace engine::navdetail {

struct NavTileConfig {
    float cellSize = 0.1f;
    float cellHeight = 0.1f;
    int tileSize = 32;
    int borderSize = 0;      // cells around a tile rasterised so erosion is right at tile edges
    int walkableHeight = 0;  // cells
    int walkableClimb = 0;   // cells
    int walkableRadius = 0;  // cells
    float maxEdgeError = 1.3f;
    float agentHeight = 0.0f;
    float agentRadius = 0.0f;
    float agentClimb = 0.0f;
    int maxLayers = 4;
    Vec3 origin{0.0f};  // min corner of tile (0, 0); y is the bottom of the voxel grid
    float maxY = 0.0f;  // top of the voxel grid
    float heightOffset = 0.0f;  // added to voxel heights to get the surface height

    float tileWorldSize() const { return static_cast<float>(tileSize) * cellSize; }
    NavAabb tileBounds(int tx, int tz) const;
};

struct DtFreeDeleter {
    void operator()(unsigned char* p) const;
};

struct NavCompressedLayer {
    std::unique_ptr<unsigned char, DtFreeDeleter> data;
    int size = 0;
};

class NavTileBuilder {
public:
    explicit NavTileBuilder(const NavTileConfig& config);

    const NavTileConfig& config() const { return config_; }

    bool buildLayers(int tx, int tz, const std::vector<WalkableShape>& floors, std::vector<NavCompressedLayer>& out,
                     std::string& error);

    // Replaces whatever Detour tiles sit at (tx, tz).
    bool buildNavTiles(int tx, int tz, std::vector<NavCompressedLayer>& layers,
                       const std::vector<ObstacleFootprint>& obstacles, dtNavMesh& mesh, std::string& error);

private:
    void carve(dtTileCacheLayer& layer) const;

    NavTileConfig config_;
    rcContext ctx_{false};
    NavTileAllocator alloc_;
    NavCopyCompressor compressor_;
    NavMeshProcess process_;
    std::vector<const ObstacleFootprint*> nearby_;
};

}  // namespace engine::navdetail
