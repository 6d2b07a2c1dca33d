// Queries over a built NavSurface: locating points, planning and smoothing paths, walking along
// the surface and raycasts. Shared by NavSurface's public queries and by NavAgent.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include <DetourCommon.h>

#include "engine/nav/detail/NavSurfaceImpl.h"

namespace engine {
namespace {

using navdetail::NavLocation;

constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;
constexpr int kMaxRayPolys = 256;
constexpr int kMaxVisited = 64;
// How many corners ahead the smoothing pass tries to see; bounds its cost on long paths.
constexpr int kSmoothLookAhead = 16;

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The outline of a polygon, as Detour's own queries collect it.
struct PolyOutline {
    float verts[DT_VERTS_PER_POLYGON * 3];
    int count = 0;

    PolyOutline(const dtMeshTile& tile, const dtPoly& poly) : count(poly.vertCount) {
        for (int i = 0; i < count; ++i) {
            const float* v = &tile.verts[poly.verts[i] * 3];
            verts[i * 3] = v[0];
            verts[i * 3 + 1] = v[1];
            verts[i * 3 + 2] = v[2];
        }
    }
    // Horizontally inside (false for points that are not finite).
    bool contains(const Vec3& p) const { return dtPointInPolygon(&p.x, verts, count); }
};

// A ground polygon whose outline and detail vertices all share one height (bit for bit, and not -0)
// has that height everywhere: Detour interpolates it over a detail triangle, or along a detail edge
// for a point on one, by adding zero-weighted differences to it, which leaves it as it is.
bool flatHeight(const dtMeshTile& tile, const dtPoly& poly, float& height) {
    if (poly.getType() != DT_POLYTYPE_GROUND || !tile.detailMeshes || poly.vertCount == 0) return false;
    const float y = tile.verts[poly.verts[0] * 3 + 1];
    if (y == 0.0f && std::signbit(y)) return false;
    const auto same = [y](float v) { return std::memcmp(&v, &y, sizeof v) == 0; };
    for (int i = 1; i < poly.vertCount; ++i)
        if (!same(tile.verts[poly.verts[i] * 3 + 1])) return false;
    const dtPolyDetail& detail = tile.detailMeshes[&poly - tile.polys];
    for (unsigned i = 0; i < detail.vertCount; ++i)
        if (!same(tile.detailVerts[(detail.vertBase + i) * 3 + 1])) return false;
    height = y;
    return true;
}

}  // namespace

bool NavSurface::Impl::nearest(const Vec3& position, const Vec3& extents, NavLocation& out) const {
    if (!built() || !finite(position) || !finite(extents)) return false;
    dtPolyRef found = 0;
    float pt[3];
    if (dtStatusFailed(state.query->findNearestPoly(&position.x, &extents.x, &filter, &found, pt)) || found == 0)
        return false;
    out.ref = found;
    out.point = {pt[0], pt[1], pt[2]};
    return true;
}

bool NavSurface::Impl::snap(const Vec3& position, int widenings, NavLocation& out) const {
    Vec3 extents = builtSettings.queryExtents;
    for (int i = 0; i <= widenings; ++i) {
        if (nearest(position, extents, out)) return true;
        extents.x *= 4.0f;
        extents.z *= 4.0f;
        extents.y *= 2.0f;
    }
    return false;
}

float NavSurface::Impl::heightAt(dtPolyRef ref, const Vec3& point) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    float h = 0.0f;
    // Over a flat polygon the answer is its height; no need to find the detail triangle under the point.
    if (dtStatusSucceed(state.mesh->getTileAndPolyByRef(ref, &tile, &poly)) && flatHeight(*tile, *poly, h) &&
        PolyOutline(*tile, *poly).contains(point))
        return h;
    if (dtStatusSucceed(state.query->getPolyHeight(ref, &point.x, &h))) return h;
    float closest[3];
    if (dtStatusSucceed(state.query->closestPointOnPoly(ref, &point.x, closest, nullptr))) return closest[1];
    return point.y;
}

NavPath NavSurface::Impl::plan(const NavLocation& start, const NavLocation& end) const {
    NavPath out;
    if (!built() || start.ref == 0 || end.ref == 0) return out;
    dtNavMeshQuery& q = *state.query;

    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    const dtStatus status =
        q.findPath(start.ref, end.ref, &start.point.x, &end.point.x, &filter, polys, &polyCount, kMaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) return out;
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[polyCount - 1] != end.ref;
    Vec3 target = end.point;
    if (partial && dtStatusFailed(q.closestPointOnPoly(polys[polyCount - 1], &end.point.x, &target.x, nullptr)))
        return out;

    float pts[kMaxCorners * 3];
    dtPolyRef refs[kMaxCorners];
    int count = 0;
    if (dtStatusFailed(q.findStraightPath(&start.point.x, &target.x, polys, polyCount, pts, nullptr, refs, &count,
                                          kMaxCorners)) ||
        count == 0)
        return out;

    // Detour's search costs polygons by their edge midpoints, so across large polygons it can pick a
    // corridor that bends needlessly. Skip every corner that the previous kept corner can see past.
    const float climb = builtSettings.agentMaxClimb + builtSettings.cellHeight;
    auto visible = [&](int from, int to) {
        const Vec3 a{pts[from * 3], pts[from * 3 + 1], pts[from * 3 + 2]};
        const Vec3 b{pts[to * 3], pts[to * 3 + 1], pts[to * 3 + 2]};
        dtPolyRef visited[kMaxRayPolys];
        dtRaycastHit hit{};
        hit.path = visited;
        hit.maxPath = kMaxRayPolys;
        if (dtStatusFailed(q.raycast(refs[from], &a.x, &b.x, &filter, 0, &hit)) || hit.pathCount == 0) return false;
        // A corner on an outer edge is reached exactly as the ray leaves the surface.
        if (hit.t != FLT_MAX && hit.t < 1.0f - 1e-4f) return false;
        // The ray ignores heights; make sure it ended on the same floor as the corner.
        return std::abs(heightAt(visited[hit.pathCount - 1], b) - b.y) <= climb;
    };
    out.corners.reserve(static_cast<std::size_t>(count));
    out.corners.emplace_back(pts[0], pts[1], pts[2]);
    int i = 0;
    while (i < count - 1) {
        int next = i + 1;
        for (int j = std::min(count - 1, i + kSmoothLookAhead); j > i + 1; --j) {
            if (refs[i] != 0 && visible(i, j)) {
                next = j;
                break;
            }
        }
        out.corners.emplace_back(pts[next * 3], pts[next * 3 + 1], pts[next * 3 + 2]);
        i = next;
    }
    out.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return out;
}

NavLocation NavSurface::Impl::moveAlong(const NavLocation& from, const Vec3& to) const {
    // A move that ends on the polygon it starts from (most steps of a walk) is what Detour's search
    // finds first, before it looks at any neighbour: the end point itself, on that polygon. Taken
    // directly, with the same checks of the input.
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (finite(from.point) && finite(to) && dtStatusSucceed(state.mesh->getTileAndPolyByRef(from.ref, &tile, &poly))) {
        if (PolyOutline(*tile, *poly).contains(to)) {
            NavLocation out;
            out.ref = from.ref;
            out.point = to;
            float flat = 0.0f;
            out.point.y = flatHeight(*tile, *poly, flat) ? flat : heightAt(out.ref, out.point);
            return out;
        }
    }
    float result[3];
    dtPolyRef visited[kMaxVisited];
    int visitedCount = 0;
    if (dtStatusFailed(state.query->moveAlongSurface(from.ref, &from.point.x, &to.x, &filter, result, visited,
                                                     &visitedCount, kMaxVisited)) ||
        visitedCount == 0)
        return from;
    NavLocation out;
    out.ref = visited[visitedCount - 1];
    out.point = {result[0], result[1], result[2]};
    out.point.y = heightAt(out.ref, out.point);
    return out;
}

NavRaycastHit NavSurface::Impl::raycast(const NavLocation& from, const Vec3& to) const {
    NavRaycastHit r;
    dtPolyRef visited[kMaxRayPolys];
    dtRaycastHit hit{};
    hit.path = visited;
    hit.maxPath = kMaxRayPolys;
    if (!finite(to) || dtStatusFailed(state.query->raycast(from.ref, &from.point.x, &to.x, &filter, 0, &hit)))
        return r;
    r.valid = true;
    const dtPolyRef last = hit.pathCount > 0 ? visited[hit.pathCount - 1] : from.ref;
    if (hit.t == FLT_MAX) {
        r.position = to;
    } else {
        r.hit = true;
        r.position = from.point + (to - from.point) * hit.t;
        r.normal = {hit.hitNormal[0], hit.hitNormal[1], hit.hitNormal[2]};
    }
    r.position.y = heightAt(last, r.position);
    const float dx = r.position.x - from.point.x;
    const float dz = r.position.z - from.point.z;
    r.distance = std::sqrt(dx * dx + dz * dz);
    return r;
}

}  // namespace engine
