#pragma once
// Internals of NavSurface shared with NavAgent, which walks over the same Detour mesh.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

#include "engine/nav/NavSurface.h"
#include "engine/nav/detail/NavTileBuilder.h"

namespace engine {

namespace navdetail {

struct NavMeshDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct NavQueryDeleter {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

// Everything a successful build produces; swapped in whole so a failed build changes nothing.
struct NavSurfaceState {
    std::unique_ptr<NavTileBuilder> builder;
    int tilesX = 0;
    int tilesZ = 0;
    NavAabb walkableBounds;
    std::vector<NavBox> boxes;
    std::vector<WalkableShape> floors;
    std::vector<ObstacleFootprint> obstacles;
    std::vector<std::vector<NavCompressedLayer>> tileLayers;  // [tz * tilesX + tx]
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, NavQueryDeleter> query;
};

// A point on the surface and the polygon it lies on.
struct NavLocation {
    dtPolyRef ref = 0;
    Vec3 point{0.0f};
};

}  // namespace navdetail

struct NavSurface::Impl {
    NavBuildSettings settings;
    NavBuildSettings builtSettings;
    navdetail::NavSurfaceState state;
    dtQueryFilter filter;

    bool built() const { return state.mesh != nullptr; }

    // Nearest walkable point within the box; false when there is none.
    bool nearest(const Vec3& position, const Vec3& extents, navdetail::NavLocation& out) const;
    // Like nearest() with the built query extents, widening the search (x4 each time, `widenings`
    // times) until something is found. Used to put agents back after an obstacle moved onto them.
    bool snap(const Vec3& position, int widenings, navdetail::NavLocation& out) const;
    // Straight path between two located points, shortened where a corner can be seen past.
    NavPath plan(const navdetail::NavLocation& start, const navdetail::NavLocation& end) const;
    // Moves along the surface from `from` towards `to`; returns where it got (on the surface).
    navdetail::NavLocation moveAlong(const navdetail::NavLocation& from, const Vec3& to) const;
    NavRaycastHit raycast(const navdetail::NavLocation& from, const Vec3& to) const;
    // Height of the surface under the point on the polygon, or the point's own height if none.
    float heightAt(dtPolyRef ref, const Vec3& point) const;
};

}  // namespace engine
