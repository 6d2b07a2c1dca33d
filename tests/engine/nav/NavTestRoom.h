#pragma once
// A 40 x 40 m room used by the navigation tests: a floor slab whose top is at y = 0, walls around
// it and a counter across the middle (x in [-6, 6], z in [-0.5, 0.5]) that paths must go around.
#include <cmath>
#include <vector>

#include "engine/nav/NavBox.h"
#include "engine/nav/NavBuildSettings.h"

namespace navtest {

using engine::NavBox;
using engine::Vec3;

inline NavBox box(const Vec3& center, const Vec3& size, bool walkable = false) {
    NavBox b;
    b.center = center;
    b.halfExtents = size * 0.5f;
    b.walkable = walkable;
    return b;
}

inline NavBox floorBox() { return box({0.0f, -0.1f, 0.0f}, {40.0f, 0.2f, 40.0f}, true); }
inline NavBox counterBox(float x = 0.0f, float z = 0.0f) { return box({x, 0.5f, z}, {12.0f, 1.0f, 1.0f}); }

inline std::vector<NavBox> walls() {
    return {box({0.0f, 1.0f, 20.0f}, {40.0f, 2.0f, 0.3f}), box({0.0f, 1.0f, -20.0f}, {40.0f, 2.0f, 0.3f}),
            box({20.0f, 1.0f, 0.0f}, {0.3f, 2.0f, 40.0f}), box({-20.0f, 1.0f, 0.0f}, {0.3f, 2.0f, 40.0f})};
}

inline std::vector<NavBox> room() {
    std::vector<NavBox> boxes{floorBox(), counterBox()};
    for (const NavBox& w : walls()) boxes.push_back(w);
    return boxes;
}

// Horizontal distance from a point to an axis-aligned box's footprint (0 inside).
inline float footprintDistance(const NavBox& b, const Vec3& p) {
    const float dx = std::fmax(std::fabs(p.x - b.center.x) - b.halfExtents.x, 0.0f);
    const float dz = std::fmax(std::fabs(p.z - b.center.z) - b.halfExtents.z, 0.0f);
    return std::sqrt(dx * dx + dz * dz);
}

inline float horizontalDistance(const Vec3& a, const Vec3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace navtest
