/*
 * Converts oriented boxes into the shapes the tile builder works with. Walkable boxes become
 * twelve triangles, each marked walkable or not by slope; the other boxes become flat footprints
 * that can be tested against a point on a floor. Both routes normalise the rotation, so boxes
 * should pass isValidBox() first.
 */
#include "engine/nav/detail/NavBoxShape.h"

#include <cmath>

namespace engine::navdetail {
namespace {

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Bits 0, 1 and 2 of the index choose the sign of x, y and z: corner 5 is +x, -y, +z. The face
// table in makeWalkableShape() relies on this numbering.
std::array<Vec3, 8> corners(const NavBox& box) {
    const Quat q = glm::normalize(box.rotation);
    std::array<Vec3, 8> out{};
    for (int i = 0; i < 8; ++i) {
        const Vec3 local{(i & 1) ? box.halfExtents.x : -box.halfExtents.x,
                         (i & 2) ? box.halfExtents.y : -box.halfExtents.y,
                         (i & 4) ? box.halfExtents.z : -box.halfExtents.z};
        out[static_cast<std::size_t>(i)] = box.center + q * local;
    }
    return out;
}

}  // namespace

bool isValidBox(const NavBox& box) {
    if (!finite(box.center) || !finite(box.halfExtents)) return false;
    if (box.halfExtents.x <= 0.0f || box.halfExtents.y <= 0.0f || box.halfExtents.z <= 0.0f) return false;
    // The rotation needn't have unit length, but one near zero could not be normalised.
    const float len2 = glm::dot(box.rotation, box.rotation);
    return std::isfinite(len2) && len2 > 1e-8f;
}

NavAabb worldBounds(const NavBox& box) {
    const auto c = corners(box);
    NavAabb b{c[0], c[0]};
    for (const Vec3& p : c) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

WalkableShape makeWalkableShape(const NavBox& box, float maxSlopeDegrees) {
    // Quads in cyclic corner order; corner index bits are x, y, z sign.
    static constexpr int kFaces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    static constexpr float kOutward[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    const auto c = corners(box);
    const Quat q = glm::normalize(box.rotation);
    const float walkableCos = std::cos(maxSlopeDegrees * math::kDegToRad);

    WalkableShape shape;
    shape.bounds = worldBounds(box);
    for (std::size_t i = 0; i < 8; ++i) {
        shape.verts[i * 3 + 0] = c[i].x;
        shape.verts[i * 3 + 1] = c[i].y;
        shape.verts[i * 3 + 2] = c[i].z;
    }
    std::size_t t = 0;
    for (int f = 0; f < 6; ++f) {
        // The normal is rotated with the box, so whichever face ends up on top can be walkable,
        // not just local +y. With a 45 degree limit (cosine 0.707), a box tilted by 30 degrees has
        // a top at 0.866, which passes, and a raised side at 0.5, which doesn't.
        const Vec3 outward = q * Vec3{kOutward[f][0], kOutward[f][1], kOutward[f][2]};
        const int* quad = kFaces[f];
        const int triangles[2][3] = {{quad[0], quad[1], quad[2]}, {quad[0], quad[2], quad[3]}};
        for (const auto& tri : triangles) {
            int a = tri[0], b = tri[1], d = tri[2];
            const Vec3 n = glm::cross(c[static_cast<std::size_t>(b)] - c[static_cast<std::size_t>(a)],
                                      c[static_cast<std::size_t>(d)] - c[static_cast<std::size_t>(a)]);
            // Swapping two corners makes the winding face outward, whatever the order in the
            // table.
            if (glm::dot(n, outward) < 0.0f) std::swap(b, d);
            shape.tris[t * 3 + 0] = a;
            shape.tris[t * 3 + 1] = b;
            shape.tris[t * 3 + 2] = d;
            // Same test as Recast's slope marking, done here so a box is classified once.
            shape.areas[t] = outward.y > walkableCos ? 63 : 0;
            ++t;
        }
    }
    return shape;
}

bool ObstacleFootprint::blocks(float x, float floorY, float z) const {
    // The agent passes under a box whose bottom is at least agentHeight above the floor, and
    // ignores one whose top is more than the tolerance below it. At height 1.8 on a floor at 0, a
    // bottom at 1.8 is free and one at 1.7 goes on to the distance test.
    if (minY >= floorY + agentHeight || maxY < floorY - floorTolerance) return false;
    const Vec2 d{x - center.x, z - center.y};
    // Distance beyond the rectangle along each of its axes, 0 within it; the radius then rounds
    // the corners. With halves of 1 and radius 0.5, the offset (1.4, 0) is blocked (0.16 <= 0.25),
    // while (1.4, 1.4) is free (0.32).
    const float ex = std::max(std::abs(glm::dot(d, axisX)) - half.x, 0.0f);
    const float ez = std::max(std::abs(glm::dot(d, axisZ)) - half.y, 0.0f);
    return ex * ex + ez * ez <= radius * radius;
}

ObstacleFootprint makeObstacleFootprint(const NavBox& box, float radius, float agentHeight, float floorTolerance) {
    ObstacleFootprint fp;
    fp.radius = radius;
    fp.agentHeight = agentHeight;
    fp.floorTolerance = floorTolerance;
    fp.center = {box.center.x, box.center.z};

    const Quat q = glm::normalize(box.rotation);
    const Vec3 axes[3] = {q * Vec3{1, 0, 0}, q * Vec3{0, 1, 0}, q * Vec3{0, 0, 1}};
    const float halves[3] = {box.halfExtents.x, box.halfExtents.y, box.halfExtents.z};
    // Finds the box axis closest to vertical, so a crate lying on its side still gets an exact
    // footprint.
    int up = 0;
    for (int i = 1; i < 3; ++i) {
        if (std::abs(axes[i].y) > std::abs(axes[up].y)) up = i;
    }
    if (std::abs(axes[up].y) > 0.9999f) {
        // An upright prism: the two other axes lie in the floor plane.
        const int a = (up + 1) % 3;
        const int b = (up + 2) % 3;
        fp.axisX = glm::normalize(Vec2{axes[a].x, axes[a].z});
        fp.axisZ = glm::normalize(Vec2{axes[b].x, axes[b].z});
        fp.half = {halves[a], halves[b]};
        fp.minY = box.center.y - halves[up];
        fp.maxY = box.center.y + halves[up];
    } else {
        // A tilted box is replaced by its world bounds, which may block more floor than the box
        // covers but never less.
        const NavAabb b = worldBounds(box);
        fp.center = {(b.min.x + b.max.x) * 0.5f, (b.min.z + b.max.z) * 0.5f};
        fp.half = {(b.max.x - b.min.x) * 0.5f, (b.max.z - b.min.z) * 0.5f};
        fp.minY = b.min.y;
        fp.maxY = b.max.y;
    }
    // Projects the rotated rectangle onto world x and z. Halves of 2 and 1 turned by 45 degrees
    // with radius 0.5 reach 1.414 + 0.707 + 0.5 = 2.62.
    const float reachX = std::abs(fp.axisX.x) * fp.half.x + std::abs(fp.axisZ.x) * fp.half.y + radius;
    const float reachZ = std::abs(fp.axisX.y) * fp.half.x + std::abs(fp.axisZ.y) * fp.half.y + radius;
    // The height range mirrors blocks(): it spans the floor heights at which this box can block,
    // so it extends down by agentHeight and up by the tolerance.
    fp.bounds.min = {fp.center.x - reachX, fp.minY - agentHeight, fp.center.y - reachZ};
    fp.bounds.max = {fp.center.x + reachX, fp.maxY + floorTolerance, fp.center.y + reachZ};
    return fp;
}

}  // namespace engine::navdetail
