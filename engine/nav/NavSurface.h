#pragma once
// One walkable surface (for example the kitchen side or the dining side of a restaurant), built
// from boxes: walkable boxes make the floor, the other boxes are obstacles kept agentRadius away.
// The surface is split into tiles; update() diffs the new geometry against the current one and
// regenerates only the tiles the changed boxes touch, before and after the change.
//
// Agents (NavAgent) hold a weak reference to their surface, so keep it in a shared_ptr when agents
// walk on it. A surface can be neither copied nor moved.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/nav/NavBox.h"
#include "engine/nav/NavBuildResult.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavPath.h"
#include "engine/nav/NavRaycastHit.h"

namespace engine {

class NavSurface {
public:
    explicit NavSurface(const NavBuildSettings& settings = {});
    ~NavSurface();
    NavSurface(const NavSurface&) = delete;
    NavSurface& operator=(const NavSurface&) = delete;

    const NavBuildSettings& settings() const;
    // Takes effect on the next build(); update() keeps using the settings of the last build.
    void setSettings(const NavBuildSettings& settings);

    // Builds every tile from scratch. On failure the previous mesh (if any) stays as it was.
    NavBuildResult build(std::vector<NavBox> boxes);
    // Rebuilds only the tiles touched by boxes that were added, removed or changed since the last
    // build/update. Falls back to build() when nothing was built yet or when the floor grows
    // beyond the current tile grid. Invalid input leaves the mesh unchanged.
    NavBuildResult update(std::vector<NavBox> boxes);
    void clear();

    bool isBuilt() const { return built_; }
    const std::vector<NavBox>& geometry() const;
    int tileCount() const;
    // Bumped whenever the mesh changes; agents use it to put themselves back on the surface.
    std::uint64_t version() const { return version_; }

    // Closest walkable point within the box `position` +- `extents`.
    std::optional<Vec3> findNearestPoint(const Vec3& position, const Vec3& extents) const;
    std::optional<Vec3> findNearestPoint(const Vec3& position) const;  // settings().queryExtents
    // Straight path from `from` to `to`, both put onto the surface first (within queryExtents).
    // An unreachable end gives a Partial path to the reachable point closest to it.
    NavPath findPath(const Vec3& from, const Vec3& to) const;
    // Walks from `from` (put onto the surface) straight towards `to` and reports the first edge of
    // the surface in the way. Heights are ignored on the way; the result lies on the surface.
    NavRaycastHit raycast(const Vec3& from, const Vec3& to) const;
    // True when the point lies on a walkable polygon: within `tolerance` horizontally and within
    // the agent's climb height vertically.
    bool isOnSurface(const Vec3& position, float tolerance = 0.05f) const;
    // Horizontal distance from the point to the surface's walkable bounds (0 inside them), or
    // +inf when nothing is built. Cheap; used to pick the surface an agent belongs to.
    float distanceToBounds(const Vec3& position) const;

private:
    friend class NavAgent;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    // What every agent asks of its surface every frame, kept beside the mesh so the reads are inline:
    // set wherever the mesh is made, changed or cleared.
    bool built_ = false;
    std::uint64_t version_ = 0;
};

}  // namespace engine
