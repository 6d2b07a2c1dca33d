/*
 * Builds a tiled Detour mesh from boxes, keeps it current as boxes change, and answers point, path
 * and ray queries on it. Floors are voxelised into layers per tile column, and obstacles are then
 * carved out of those layers, so a moved obstacle needs only the second stage. A full build
 * assembles a new state aside and swaps it in on success, while an update edits the live tiles in
 * place. Each mesh change raises the version, by which agents notice that their placement and path
 * are stale.
 */
#include "engine/nav/NavSurface.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/nav/detail/NavBoxDiff.h"
#include "engine/nav/detail/NavSurfaceImpl.h"

namespace engine {
namespace {

using navdetail::NavAabb;
using navdetail::NavSurfaceState;

// Tile and polygon bits share 22 of the 32 bits, which leaves 10 for the salt. At the full 14 tile
// bits, 8 remain for polygons, or 256 per tile.
constexpr int kMaxTileBits = 14;  // 32-bit poly refs: tile bits + poly bits must leave room for the salt
// Size of the node pool Detour searches with; a search cannot open more nodes than this.
constexpr int kQueryNodes = 2048;
// Voxel counts are ratios of user lengths (0.3 / 0.15); keep float noise from adding a cell.
constexpr float kCellSlack = 1e-3f;

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool positive(float v) { return std::isfinite(v) && v > 0.0f; }

// Returns the first problem found, or an empty string when the settings are usable. NaN makes
// every ordinary comparison false, so each float is tested for being finite as well as for its
// range.
std::string checkSettings(const NavBuildSettings& s) {
    if (!positive(s.cellSize) || !positive(s.cellHeight)) return "cell size and cell height must be positive";
    if (!positive(s.agentHeight) || s.agentHeight < 3.0f * s.cellHeight)
        return "agent height must be at least three cell heights";
    if (!std::isfinite(s.agentRadius) || s.agentRadius < 0.0f) return "agent radius must not be negative";
    if (!std::isfinite(s.agentMaxClimb) || s.agentMaxClimb < 0.0f) return "agent climb must not be negative";
    if (!std::isfinite(s.agentMaxSlope) || s.agentMaxSlope < 0.0f || s.agentMaxSlope >= 90.0f)
        return "agent slope must be in [0, 90) degrees";
    if (s.tileSize < 8 || s.tileSize > 255) return "tile size must be between 8 and 255 cells";
    if (s.maxLayersPerTile < 1 || s.maxLayersPerTile > 32) return "layers per tile must be between 1 and 32";
    if (!std::isfinite(s.maxEdgeError) || s.maxEdgeError < 0.0f) return "edge error must not be negative";
    if (!positive(s.queryExtents.x) || !positive(s.queryExtents.y) || !positive(s.queryExtents.z))
        return "query extents must be positive";
    return {};
}

// Reports the first invalid box by its index in the list passed in. At least one walkable box is
// required, and prepareShapes relies on that.
std::string checkBoxes(const std::vector<NavBox>& boxes) {
    bool anyWalkable = false;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (!navdetail::isValidBox(boxes[i]))
            return "box " + std::to_string(i) + " is invalid (non-finite values, non-positive extents or zero rotation)";
        anyWalkable = anyWalkable || boxes[i].walkable;
    }
    if (!anyWalkable) return "no walkable box: there is no floor to build a surface on";
    return {};
}

NavBuildResult failure(std::string why) {
    NavBuildResult r;
    r.error = std::move(why);
    return r;
}

// Smallest number of bits whose power of two is at least v: 1 gives 0, 324 gives 9 and 512 also
// gives 9.
int ceilLog2(unsigned v) {
    int bits = 0;
    while ((1u << bits) < v) ++bits;
    return bits;
}

// Derives the floor and obstacle shapes from state.boxes, so it must run again whenever that list
// is replaced.
void prepareShapes(const NavBuildSettings& s, NavSurfaceState& state) {
    state.floors.clear();
    state.obstacles.clear();
    for (const NavBox& box : state.boxes) {
        if (box.walkable) {
            state.floors.push_back(navdetail::makeWalkableShape(box, s.agentMaxSlope));
        } else {
            state.obstacles.push_back(
                navdetail::makeObstacleFootprint(box, s.agentRadius, s.agentHeight, s.cellHeight));
        }
    }
    // front() needs a non-empty floor list, which checkBoxes has ensured before either caller gets
    // here.
    state.walkableBounds = state.floors.front().bounds;
    for (const auto& f : state.floors) state.walkableBounds.merge(f.bounds);
}

// Tile range [x0, x1] x [z0, z1] covered by the bounds, clamped to the grid; false if outside.
bool tileRange(const navdetail::NavTileConfig& c, int tilesX, int tilesZ, const NavAabb& b, int& x0, int& x1, int& z0,
               int& z1) {
    const float tw = c.tileWorldSize();
    // floor() rather than a plain cast, which rounds towards zero: a box ending half a tile left
    // of the grid gives -1 and is rejected, where a cast would give 0 and touch the first column.
    x0 = static_cast<int>(std::floor((b.min.x - c.origin.x) / tw));
    x1 = static_cast<int>(std::floor((b.max.x - c.origin.x) / tw));
    z0 = static_cast<int>(std::floor((b.min.z - c.origin.z) / tw));
    z1 = static_cast<int>(std::floor((b.max.z - c.origin.z) / tw));
    if (x1 < 0 || z1 < 0 || x0 >= tilesX || z0 >= tilesZ) return false;
    x0 = std::max(x0, 0);
    z0 = std::max(z0, 0);
    x1 = std::min(x1, tilesX - 1);
    z1 = std::min(z1, tilesZ - 1);
    return true;
}

}  // namespace

NavSurface::NavSurface(const NavBuildSettings& settings) : impl_(std::make_unique<Impl>()) {
    impl_->settings = settings;
    // Queries read builtSettings, so it holds usable values even before the first build.
    impl_->builtSettings = settings;
    impl_->filter.setIncludeFlags(navdetail::kNavFlagWalk);
    impl_->filter.setExcludeFlags(0);
}

// Defined here, where Impl is a complete type, as the unique_ptr needs in order to delete it.
NavSurface::~NavSurface() = default;

const NavBuildSettings& NavSurface::settings() const { return impl_->settings; }
void NavSurface::setSettings(const NavBuildSettings& settings) { impl_->settings = settings; }

NavBuildResult NavSurface::build(std::vector<NavBox> boxes) {
    // A failure at any return before the swap leaves the previous mesh, its settings and the
    // version as they were.
    const NavBuildSettings s = impl_->settings;
    if (std::string e = checkSettings(s); !e.empty()) return failure("invalid build settings: " + e);
    if (std::string e = checkBoxes(boxes); !e.empty()) return failure(e);

    NavSurfaceState next;
    next.boxes = std::move(boxes);
    prepareShapes(s, next);

    navdetail::NavTileConfig c;
    c.cellSize = s.cellSize;
    c.cellHeight = s.cellHeight;
    c.tileSize = s.tileSize;
    // Height and radius round up and climb rounds down, so rounding never favours a larger climb
    // or a smaller agent beyond the slack. With the defaults, 1.8 / 0.1 gives 18 cells of height,
    // 0.3 / 0.1 gives 3 of climb and 0.3 / 0.15 gives 2 of radius.
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight - kCellSlack));
    c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight + kCellSlack));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize - kCellSlack));
    c.borderSize = c.walkableRadius + 3;
    c.maxEdgeError = s.maxEdgeError;
    c.agentHeight = s.agentHeight;
    c.agentRadius = s.agentRadius;
    c.agentClimb = s.agentMaxClimb;
    c.maxLayers = s.maxLayersPerTile;
    // Vertical slack so a floor raised or lowered a little still fits the grid on update().
    const float slack = std::max(2.0f, s.agentHeight);
    // Put the highest floor top in the middle of a voxel: rasterising then rounds it up by exactly
    // half a cell whatever the float noise, and the tiles are shifted down by that half cell, so
    // agents stand at the floor's true height.
    const float topY = next.walkableBounds.max.y;
    const float cellsBelow = std::ceil((topY - (next.walkableBounds.min.y - slack)) / s.cellHeight);
    // For a top at 0, a bottom at -0.5, slack 2 and cells of 0.25, cellsBelow is 10 and the origin
    // lies at -2.625. The top is then 10.5 cells up, rounds to 11 (0.125 too high), and
    // heightOffset takes that 0.125 off again.
    c.origin = {next.walkableBounds.min.x, topY - (cellsBelow + 0.5f) * s.cellHeight, next.walkableBounds.min.z};
    c.maxY = topY + slack;
    c.heightOffset = -0.5f * s.cellHeight;

    const float tw = c.tileWorldSize();
    const double extentX = static_cast<double>(next.walkableBounds.max.x - next.walkableBounds.min.x);
    const double extentZ = static_cast<double>(next.walkableBounds.max.z - next.walkableBounds.min.z);
    // Counted in double and checked against the limit before the casts to int, so a huge floor
    // cannot overflow them. A floor of no more than one tile still gets one.
    const double tilesX = std::max(1.0, std::ceil(extentX / tw));
    const double tilesZ = std::max(1.0, std::ceil(extentZ / tw));
    const double maxTiles = tilesX * tilesZ * s.maxLayersPerTile;
    if (maxTiles > static_cast<double>(1 << kMaxTileBits))
        return failure("surface too large: " + std::to_string(static_cast<long long>(tilesX)) + "x" +
                       std::to_string(static_cast<long long>(tilesZ)) + " tiles; raise the tile or cell size");
    // Recast stores span heights in a limited number of bits, so the vertical cell count has a
    // ceiling too.
    if ((c.maxY - c.origin.y) / s.cellHeight > static_cast<float>(RC_SPAN_MAX_HEIGHT))
        return failure("surface too tall for the cell height");
    next.tilesX = static_cast<int>(tilesX);
    next.tilesZ = static_cast<int>(tilesZ);

    // A grid of 9 x 9 tiles with 4 layers needs 324 slots, hence 9 bits: room for 512 tiles and,
    // with the 13 bits left, 8192 polygons in each.
    const int tileBits = ceilLog2(static_cast<unsigned>(maxTiles));
    dtNavMeshParams params{};
    params.orig[0] = c.origin.x;
    params.orig[1] = c.origin.y;
    params.orig[2] = c.origin.z;
    params.tileWidth = tw;
    params.tileHeight = tw;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);

    next.mesh.reset(dtAllocNavMesh());
    next.query.reset(dtAllocNavMeshQuery());
    // The order matters: the query is initialised on the mesh, so the mesh has to be ready first.
    if (!next.mesh || !next.query || dtStatusFailed(next.mesh->init(&params)) ||
        dtStatusFailed(next.query->init(next.mesh.get(), kQueryNodes)))
        return failure("could not create the navigation mesh");

    next.builder = std::make_unique<navdetail::NavTileBuilder>(c);
    next.tileLayers.resize(static_cast<std::size_t>(next.tilesX * next.tilesZ));
    std::string error;
    for (int tz = 0; tz < next.tilesZ; ++tz) {
        for (int tx = 0; tx < next.tilesX; ++tx) {
            // Layers are kept in row order (z times width plus x) after the build, so update() can
            // carve new obstacles without voxelising the floor again.
            auto& layers = next.tileLayers[static_cast<std::size_t>(tz * next.tilesX + tx)];
            if (!next.builder->buildLayers(tx, tz, next.floors, layers, error) ||
                !next.builder->buildNavTiles(tx, tz, layers, next.obstacles, *next.mesh, error))
                return failure("tile " + std::to_string(tx) + "," + std::to_string(tz) + ": " + error);
        }
    }

    // Only a complete build reaches this point; the state, the settings it was made with and the
    // version change together.
    impl_->state = std::move(next);
    impl_->builtSettings = s;
    built_ = impl_->built();
    ++version_;

    NavBuildResult r;
    r.ok = true;
    r.tilesTotal = impl_->state.tilesX * impl_->state.tilesZ;
    r.tilesRebuilt = r.tilesTotal;
    r.fullRebuild = true;
    return r;
}

NavBuildResult NavSurface::update(std::vector<NavBox> boxes) {
    if (!impl_->built()) return build(std::move(boxes));
    if (std::string e = checkBoxes(boxes); !e.empty()) return failure(e);

    NavSurfaceState& st = impl_->state;
    const navdetail::NavTileConfig& c = st.builder->config();
    // The live tiles were made with these settings, so rebuilt ones must use them as well to fit
    // their neighbours, even if setSettings() has been called since.
    const NavBuildSettings& s = impl_->builtSettings;
    // Compared before st.boxes is replaced below, as the old list is half of the comparison.
    const navdetail::NavBoxDiff diff = navdetail::diffBoxes(st.boxes, boxes);

    NavBuildResult r;
    r.ok = true;
    r.tilesTotal = st.tilesX * st.tilesZ;
    // Nothing changed, so the version stays and agents keep their paths.
    if (diff.empty()) return r;

    // A floor reaching outside the tile grid needs a new grid.
    NavAabb grid = c.tileBounds(0, 0);
    grid.merge(c.tileBounds(st.tilesX - 1, st.tilesZ - 1));
    for (const NavBox& box : diff.added) {
        if (!box.walkable) continue;
        const NavAabb b = navdetail::worldBounds(box);
        if (!grid.containsXZ(b) || b.min.y < grid.min.y || b.max.y > grid.max.y) {
            const NavBuildSettings pending = impl_->settings;
            // build() reads impl_->settings, so the built settings are lent to it for this call
            // and the pending ones put back afterwards, whether it succeeds or not.
            impl_->settings = s;
            NavBuildResult full = build(std::move(boxes));
            impl_->settings = pending;
            return full;
        }
    }

    // 2 = floor changed (re-rasterise, then rebuild), 1 = obstacles changed (rebuild only).
    std::vector<unsigned char> dirty(static_cast<std::size_t>(st.tilesX * st.tilesZ), 0);
    const float border = static_cast<float>(c.borderSize) * c.cellSize;
    auto mark = [&](const NavBox& box) {
        NavAabb b;
        unsigned char level = 1;
        if (box.walkable) {
            // A tile is voxelised with a border around it, so a floor change also dirties tiles up
            // to borderSize cells away. The default 5 cells of 0.15 m make 0.75 m.
            b = navdetail::worldBounds(box).expandedXZ(border);
            level = 2;
        } else {
            // The footprint is made for the agent's radius and height, so its bounds, not those of
            // the bare box, decide which tiles are touched.
            b = navdetail::makeObstacleFootprint(box, s.agentRadius, s.agentHeight, s.cellHeight).bounds;
        }
        int x0, x1, z0, z1;
        if (!tileRange(c, st.tilesX, st.tilesZ, b, x0, x1, z0, z1)) return;
        for (int tz = z0; tz <= z1; ++tz)
            for (int tx = x0; tx <= x1; ++tx) {
                auto& d = dirty[static_cast<std::size_t>(tz * st.tilesX + tx)];
                // The higher level wins, so an obstacle marked later cannot hide a floor change in
                // the same tile.
                d = std::max(d, level);
            }
    };
    // Removed boxes are marked too, so that the tiles they used to cover are rebuilt without them.
    for (const NavBox& box : diff.removed) mark(box);
    for (const NavBox& box : diff.added) mark(box);

    st.boxes = std::move(boxes);
    prepareShapes(s, st);

    std::string error;
    for (int tz = 0; tz < st.tilesZ; ++tz) {
        for (int tx = 0; tx < st.tilesX; ++tx) {
            const std::size_t i = static_cast<std::size_t>(tz * st.tilesX + tx);
            if (dirty[i] == 0) continue;
            auto& layers = st.tileLayers[i];
            // Level 1 skips buildLayers and reuses the stored layers; level 2 must refresh them
            // before the tiles are made from them.
            if ((dirty[i] == 2 && !st.builder->buildLayers(tx, tz, st.floors, layers, error)) ||
                !st.builder->buildNavTiles(tx, tz, layers, st.obstacles, *st.mesh, error)) {
                // Tiles earlier in the loop may already have been replaced, so agents have to plan
                // again even though the update failed.
                ++version_;
                return failure("tile " + std::to_string(tx) + "," + std::to_string(tz) + ": " + error);
            }
            ++r.tilesRebuilt;
        }
    }
    ++version_;
    return r;
}

void NavSurface::clear() {
    // Clearing an empty surface does not raise the version. After a real clear the boxes are gone
    // as well, so the next update() becomes a full build.
    if (!impl_->built()) return;
    impl_->state = NavSurfaceState{};
    built_ = false;
    ++version_;
}

const std::vector<NavBox>& NavSurface::geometry() const { return impl_->state.boxes; }
int NavSurface::tileCount() const { return impl_->state.tilesX * impl_->state.tilesZ; }

std::optional<Vec3> NavSurface::findNearestPoint(const Vec3& position, const Vec3& extents) const {
    if (!positive(extents.x) || !positive(extents.y) || !positive(extents.z)) return std::nullopt;
    navdetail::NavLocation at;
    if (!impl_->nearest(position, extents, at)) return std::nullopt;
    return at.point;
}

std::optional<Vec3> NavSurface::findNearestPoint(const Vec3& position) const {
    // Before the first build there are no built settings to honour, so the current ones supply the
    // extents.
    return findNearestPoint(position, impl_->built() ? impl_->builtSettings.queryExtents : impl_->settings.queryExtents);
}

NavPath NavSurface::findPath(const Vec3& from, const Vec3& to) const {
    const Impl& m = *impl_;
    const Vec3 ext = m.builtSettings.queryExtents;
    navdetail::NavLocation start, end;
    // Either end missing the surface gives a default path, whose status is Invalid. Both ends are
    // searched with the extents the mesh was built with.
    if (!m.nearest(from, ext, start) || !m.nearest(to, ext, end)) return {};
    return m.plan(start, end);
}

NavRaycastHit NavSurface::raycast(const Vec3& from, const Vec3& to) const {
    navdetail::NavLocation start;
    if (!impl_->nearest(from, impl_->builtSettings.queryExtents, start)) return {};
    return impl_->raycast(start, to);
}

bool NavSurface::isOnSurface(const Vec3& position, float tolerance) const {
    if (!std::isfinite(tolerance) || tolerance < 0.0f) return false;
    const Impl& m = *impl_;
    // One climb plus one cell of height error is allowed, 0.4 m with the defaults.
    const float vertical = m.builtSettings.agentMaxClimb + m.builtSettings.cellHeight;
    // The search box needs a positive size, so a tolerance of 0 still searches 1 mm to each side.
    const Vec3 ext{std::max(tolerance, 1e-3f), vertical, std::max(tolerance, 1e-3f)};
    navdetail::NavLocation at;
    if (!m.nearest(position, ext, at)) return false;
    const float dx = at.point.x - position.x;
    const float dz = at.point.z - position.z;
    // The nearest point may lie in a corner of the square search box, so the round distance is
    // tested here. The 1e-6 lets a tolerance of 0 accept an offset of up to 1 mm.
    return dx * dx + dz * dz <= tolerance * tolerance + 1e-6f && std::abs(at.point.y - position.y) <= vertical;
}

float NavSurface::distanceToBounds(const Vec3& position) const {
    if (!impl_->built() || !finite(position)) return std::numeric_limits<float>::infinity();
    const NavAabb& b = impl_->state.walkableBounds;
    // At most one outer term is positive: for bounds from -5 to 5, x = 8 gives 3 and x = 2 gives
    // 0. Height is ignored, and 0 means only inside the floors' common bounds, which can include
    // gaps and obstacles.
    const float dx = std::max({b.min.x - position.x, 0.0f, position.x - b.max.x});
    const float dz = std::max({b.min.z - position.z, 0.0f, position.z - b.max.z});
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace engine
