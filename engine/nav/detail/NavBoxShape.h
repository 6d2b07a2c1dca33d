#pragma once
// Geometry of a NavBox as the builder needs it: triangles for walkable boxes, a footprint test
// for obstacles.
#include <array>

#include "engine/nav/NavBox.h"
#include "engine/nav/detail/NavAabb.h"

namespace engine::navdetail {

// False for NaN/inf values, non-positive half extents or a zero rotation.
bool isValidBox(const NavBox& box);

NavAabb worldBounds(const NavBox& box);

// The 12 surface triangles of a walkable box, wound so that their normal points out of the box
// (what Recast's slope test expects), plus the Recast area of each triangle.
struct WalkableShape {
    NavAabb bounds;
    std::array<float, 8 * 3> verts{};
    std::array<int, 12 * 3> tris{};
    std::array<unsigned char, 12> areas{};
};
WalkableShape makeWalkableShape(const NavBox& box, float maxSlopeDegrees);

// An obstacle seen from above: a rectangle (possibly yawed) plus its vertical range. Floor cells
// within `radius` of the rectangle and whose standing space overlaps the box are blocked.
struct ObstacleFootprint {
    Vec2 center{0.0f};
    Vec2 axisX{1.0f, 0.0f};  // unit rectangle axes in the xz-plane
    Vec2 axisZ{0.0f, 1.0f};
    Vec2 half{0.0f};
    float minY = 0.0f;
    float maxY = 0.0f;
    float radius = 0.0f;
    float agentHeight = 0.0f;
    float floorTolerance = 0.0f;
    NavAabb bounds;  // everything the footprint can block, inflated by the radius

    bool blocks(float x, float floorY, float z) const;
};
// Boxes whose edges are not all horizontal/vertical are approximated by their world bounds.
ObstacleFootprint makeObstacleFootprint(const NavBox& box, float radius, float agentHeight, float floorTolerance);

}  // namespace engine::navdetail
