/*
 * Turns walkable boxes into stored height layers, and those layers plus obstacles into Detour
 * tiles. buildLayers() runs Recast over the tile and a border around it, then packs the result;
 * buildNavTiles() unpacks a layer into scratch memory, lets carve() blank the blocked cells, and
 * traces what is left into polygons for the mesh. The scratch allocator and the list of nearby
 * obstacles are members reused between calls, so one builder cannot run two tile builds at the
 * same time.
 */
#include "engine/nav/detail/NavTileBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <DetourTileCacheBuilder.h>

#include <algorithm>
#include <cmath>

namespace engine::navdetail {
namespace {

// Recast objects must go back through Recast's own free functions; with these deleters the early
// error returns in buildLayers() release them too.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct LayerSetDeleter {
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

// Cell index limited to the grid: with size 32, -2.4 gives 0, 7.9 gives 7 and 40.2 gives 31.
int clampCell(float v, int size) { return std::clamp(static_cast<int>(std::floor(v)), 0, size - 1); }

}  // namespace

void DtFreeDeleter::operator()(unsigned char* p) const { dtFree(p); }

// The far edge is computed from the next tile's index, so neighbours share a border. With 32 cells
// of 0.1, tile 2 spans 6.4 to 9.6 from the origin.
NavAabb NavTileConfig::tileBounds(int tx, int tz) const {
    const float tw = tileWorldSize();
    return {{origin.x + static_cast<float>(tx) * tw, origin.y, origin.z + static_cast<float>(tz) * tw},
            {origin.x + static_cast<float>(tx + 1) * tw, maxY, origin.z + static_cast<float>(tz + 1) * tw}};
}

NavTileBuilder::NavTileBuilder(const NavTileConfig& config) : config_(config) {}

// On failure `out` may already hold some layers, so use it only when this returns true.
bool NavTileBuilder::buildLayers(int tx, int tz, const std::vector<WalkableShape>& floors,
                                 std::vector<NavCompressedLayer>& out, std::string& error) {
    out.clear();
    const NavTileConfig& c = config_;
    const NavAabb area = c.tileBounds(tx, tz).expandedXZ(static_cast<float>(c.borderSize) * c.cellSize);

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    // Must match the expanded area: 32 cells with a border of 4 make a grid of 40 by 40.
    const int size = c.tileSize + 2 * c.borderSize;
    if (!solid || !rcCreateHeightfield(&ctx_, *solid, size, size, &area.min.x, &area.max.x, c.cellSize, c.cellHeight)) {
        error = "out of memory creating a heightfield";
        return false;
    }
    bool any = false;
    for (const WalkableShape& shape : floors) {
        if (!shape.bounds.overlapsXZ(area)) continue;
        if (!rcRasterizeTriangles(&ctx_, shape.verts.data(), 8, shape.tris.data(), shape.areas.data(), 12, *solid,
                                  c.walkableClimb)) {
            error = "rasterising a walkable box failed";
            return false;
        }
        any = true;
    }
    // A tile without floor is a success with no layers; buildNavTiles() then just removes the old
    // tiles there.
    if (!any) return true;

    // No ledge filter: erosion already keeps agentRadius away from every drop higher than a climb,
    // and the filter costs as much as the erosion itself.
    rcFilterLowHangingWalkableObstacles(&ctx_, c.walkableClimb, *solid);
    // Has to follow the low-hanging pass, which can mark spans walkable again; in the other order,
    // spans without headroom could come back.
    rcFilterWalkableLowHeightSpans(&ctx_, c.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx_, c.walkableHeight, c.walkableClimb, *solid, *chf)) {
        error = "building the compact heightfield failed";
        return false;
    }
    solid.reset();
    // Shrinks only the floor here. Obstacles bring their own radius in the footprint, which is why
    // they can move without repeating this step.
    if (!rcErodeWalkableArea(&ctx_, c.walkableRadius, *chf)) {
        error = "eroding the walkable area failed";
        return false;
    }
    std::unique_ptr<rcHeightfieldLayerSet, LayerSetDeleter> lset(rcAllocHeightfieldLayerSet());
    // Cuts the border off again, so the layers cover just the tile itself.
    if (!lset || !rcBuildHeightfieldLayers(&ctx_, *chf, c.borderSize, c.walkableHeight, *lset)) {
        error = "building heightfield layers failed";
        return false;
    }

    const int count = std::min(lset->nlayers, c.maxLayers);
    for (int i = 0; i < count; ++i) {
        const rcHeightfieldLayer& layer = lset->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        // Detour calls the second tile axis y; here it is z.
        header.ty = tz;
        header.tlayer = i;
        std::copy(layer.bmin, layer.bmin + 3, header.bmin);
        std::copy(layer.bmax, layer.bmax + 3, header.bmax);
        // These header fields are single bytes, so tileSize must not exceed 255.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);

        unsigned char* data = nullptr;
        int dataSize = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&compressor_, &header, layer.heights, layer.areas, layer.cons, &data,
                                                 &dataSize))) {
            error = "storing a tile layer failed";
            return false;
        }
        NavCompressedLayer stored;
        // The buffer comes from Detour's allocator, so it must be released with dtFree, which the
        // deleter does.
        stored.data.reset(data);
        stored.size = dataSize;
        out.push_back(std::move(stored));
    }
    return true;
}

// Marks the cells blocked by the obstacles in nearby_ as unwalkable. It needs the list
// buildNavTiles() has just filled, and must run before regions are built, because those are formed
// from the areas left here.
void NavTileBuilder::carve(dtTileCacheLayer& layer) const {
    const dtTileCacheLayerHeader& h = *layer.header;
    const float cs = config_.cellSize;
    const float ch = config_.cellHeight;
    const int w = h.width;
    const int d = h.height;
    for (const ObstacleFootprint* ob : nearby_) {
        // Skips obstacles outside the layer's height range, with one cell of slack at the top.
        if (ob->bounds.max.y < h.bmin[1] || ob->bounds.min.y > h.bmax[1] + ch) continue;
        const int x0 = clampCell((ob->bounds.min.x - h.bmin[0]) / cs, w);
        const int x1 = clampCell((ob->bounds.max.x - h.bmin[0]) / cs, w);
        const int z0 = clampCell((ob->bounds.min.z - h.bmin[2]) / cs, d);
        const int z1 = clampCell((ob->bounds.max.z - h.bmin[2]) / cs, d);
        for (int z = z0; z <= z1; ++z) {
            // Tests cell centres: cell 3 with a size of 0.1 is sampled at 0.35 from the layer's
            // corner.
            const float pz = h.bmin[2] + (static_cast<float>(z) + 0.5f) * cs;
            for (int x = x0; x <= x1; ++x) {
                const int idx = x + z * w;
                if (layer.areas[idx] == DT_TILECACHE_NULL_AREA) continue;
                const float px = h.bmin[0] + (static_cast<float>(x) + 0.5f) * cs;
                // Stored heights count cells up from the layer's bottom. The offset is the same
                // one added to the tile bounds later, so obstacles are tested against the final
                // surface height.
                const float py = h.bmin[1] + static_cast<float>(layer.heights[idx]) * ch + config_.heightOffset;
                if (ob->blocks(px, py, pz)) layer.areas[idx] = DT_TILECACHE_NULL_AREA;
            }
        }
    }
}

// The old tiles go first, so after a failure the position may be empty or hold only some of its
// layers.
bool NavTileBuilder::buildNavTiles(int tx, int tz, std::vector<NavCompressedLayer>& layers,
                                   const std::vector<ObstacleFootprint>& obstacles, dtNavMesh& mesh,
                                   std::string& error) {
    const NavTileConfig& c = config_;
    // getTilesAt() reports at most this many, so maxLayers must not exceed it or old tiles would
    // stay behind.
    constexpr int kMaxStacked = 32;
    const dtMeshTile* existing[kMaxStacked];
    const int existingCount = mesh.getTilesAt(tx, tz, existing, kMaxStacked);
    dtTileRef refs[kMaxStacked];
    for (int i = 0; i < existingCount; ++i) refs[i] = mesh.getTileRef(existing[i]);
    for (int i = 0; i < existingCount; ++i) mesh.removeTile(refs[i], nullptr, nullptr);

    const NavAabb tile = c.tileBounds(tx, tz);
    // Holds pointers into `obstacles`, valid only while that vector is unchanged. Bounds already
    // include the radius, so an obstacle in a neighbouring tile still counts if it reaches over
    // the edge.
    nearby_.clear();
    for (const ObstacleFootprint& ob : obstacles) {
        if (ob.bounds.overlapsXZ(tile)) nearby_.push_back(&ob);
    }

    const int walkableClimb = c.walkableClimb;
    for (NavCompressedLayer& stored : layers) {
        // Frees the previous layer's scratch data in one go, which is why the error returns below
        // release nothing themselves.
        alloc_.reset();
        dtTileCacheLayer* layer = nullptr;
        // Unpacks into a copy, so carving leaves the stored layer intact for the next rebuild with
        // other obstacles.
        if (dtStatusFailed(dtDecompressTileCacheLayer(&alloc_, &compressor_, stored.data.get(), stored.size, &layer))) {
            error = "reading a tile layer failed";
            return false;
        }
        carve(*layer);
        if (dtStatusFailed(dtBuildTileCacheRegions(&alloc_, *layer, walkableClimb))) {
            error = "building tile regions failed";
            return false;
        }
        dtTileCacheContourSet* contours = dtAllocTileCacheContourSet(&alloc_);
        if (!contours || dtStatusFailed(dtBuildTileCacheContours(&alloc_, *layer, walkableClimb, c.maxEdgeError,
                                                                 *contours))) {
            error = "building tile contours failed";
            return false;
        }
        dtTileCachePolyMesh* poly = dtAllocTileCachePolyMesh(&alloc_);
        if (!poly || dtStatusFailed(dtBuildTileCachePolyMesh(&alloc_, *contours, *poly))) {
            error = "building tile polygons failed";
            return false;
        }
        // A layer can be blocked completely; Detour refuses to create a tile without polygons, so
        // going on would turn this into an error.
        if (poly->npolys == 0) continue;

        dtNavMeshCreateParams params{};
        params.verts = poly->verts;
        params.vertCount = poly->nverts;
        params.polys = poly->polys;
        params.polyAreas = poly->areas;
        params.polyFlags = poly->flags;
        params.polyCount = poly->npolys;
        params.nvp = DT_VERTS_PER_POLYGON;
        // Agent sizes are in world units here, unlike the cell counts passed to Recast.
        params.walkableHeight = c.agentHeight;
        params.walkableRadius = c.agentRadius;
        params.walkableClimb = c.agentClimb;
        params.tileX = tx;
        params.tileY = tz;
        params.tileLayer = layer->header->tlayer;
        params.cs = c.cellSize;
        params.ch = c.cellHeight;
        params.buildBvTree = false;
        std::copy(layer->header->bmin, layer->header->bmin + 3, params.bmin);
        std::copy(layer->header->bmax, layer->header->bmax + 3, params.bmax);
        // Vertices are stored relative to this corner, so raising it lifts the whole tile to the
        // surface height.
        params.bmin[1] += c.heightOffset;
        params.bmax[1] += c.heightOffset;
        // Must come before the tile data is created, since that copies the areas and flags.
        process_.process(&params, poly->areas, poly->flags);

        unsigned char* navData = nullptr;
        int navDataSize = 0;
        if (!dtCreateNavMeshData(&params, &navData, &navDataSize)) {
            error = "creating Detour tile data failed";
            return false;
        }
        // With this flag the mesh owns navData once the call succeeds; after a failure it is still
        // ours to free.
        if (dtStatusFailed(mesh.addTile(navData, navDataSize, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(navData);
            error = "adding a tile to the navigation mesh failed (too many tiles or polygons)";
            return false;
        }
    }
    alloc_.reset();
    return true;
}

}  // namespace engine::navdetail
