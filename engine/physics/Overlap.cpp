/*
 * Decides whether two world volumes touch and finds their axis-aligned bounds. Spheres and
 * capsules are treated as a point or segment with a radius, so their tests compare a squared
 * distance with the radii; two boxes are tested for a separating axis instead. Box rotations must
 * have unit length, as toWorld() leaves them, because the conjugate and the matrix are used as a
 * pure rotation.
 */
#include "engine/physics/Overlap.h"

#include <cmath>

#include "engine/physics/Distance.h"

namespace engine {

namespace {

// The slop is added before squaring, so it is a length whatever the reach, and two shapes of zero
// size at one spot still meet.
bool withinSq(float distanceSq, float reach) {
    const float r = reach + kContactSlop;
    return distanceSq <= r * r;
}

// A point or segment end moved into the box's own frame, where the box is [-h, h].
Vec3 toBoxFrame(const Obb& box, const Vec3& p) { return glm::conjugate(box.rotation) * (p - box.center); }

}  // namespace

bool overlaps(const Sphere& a, const Sphere& b) {
    const Vec3 d = a.center - b.center;
    return withinSq(glm::dot(d, d), a.radius + b.radius);
}

bool overlaps(const Sphere& s, const Obb& box) {
    return withinSq(geometry::pointBoxDistanceSq(toBoxFrame(box, s.center), box.halfExtents), s.radius);
}

bool overlaps(const Obb& a, const Obb& b) {
    // Separating axis test over the 3 + 3 face normals and the 9 edge-pair cross products.
    const glm::mat3 ma = glm::mat3_cast(a.rotation);
    const glm::mat3 mb = glm::mat3_cast(b.rotation);
    const Vec3& ea = a.halfExtents;
    const Vec3& eb = b.halfExtents;

    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Cosine between axis i of a and axis j of b, which is also b's axis j written in a's
            // frame. Together with t, the center offset in that frame, it lets all 15 tests run
            // without going back to world space.
            r[i][j] = glm::dot(ma[i], mb[j]);
            // The small bias keeps near-parallel edges, whose cross product is almost zero, from
            // reporting a false separation.
            absR[i][j] = std::fabs(r[i][j]) + 1e-6f;
        }
    const Vec3 d = b.center - a.center;
    const float t[3] = {glm::dot(d, ma[0]), glm::dot(d, ma[1]), glm::dot(d, ma[2])};

    for (int i = 0; i < 3; ++i) {
        const float ra = ea[i];
        // How far b reaches along a's axis i. With half extents of 1 and b turned 45 degrees about
        // a shared z, this is about 1.414 along x, so the boxes part once the centers are more
        // than about 2.414 apart there.
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ra + rb + kContactSlop) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float rb = eb[j];
        const float proj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(proj) > ra + rb + kContactSlop) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            // The axis is a's edge i crossed with b's edge j. It is perpendicular to both, so
            // ea[i] and eb[j] drop out and only the other two extents of each box count.
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float proj = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            // The axis is not unit length (|A x B| = sin of their angle), so scale the slop with it.
            const float axisLen = std::sqrt(std::fmax(0.0f, 1.0f - r[i][j] * r[i][j]));
            if (std::fabs(proj) > ra + rb + kContactSlop * axisLen) return false;
        }
    }
    return true;
}

bool overlaps(const Capsule& c, const Sphere& s) {
    return withinSq(geometry::pointSegmentDistanceSq(s.center, c.a, c.b), c.radius + s.radius);
}

bool overlaps(const Capsule& a, const Capsule& b) {
    return withinSq(geometry::segmentSegmentDistanceSq(a.a, a.b, b.a, b.b), a.radius + b.radius);
}

bool overlaps(const Capsule& c, const Obb& box) {
    const float dSq =
        geometry::segmentBoxDistanceSq(toBoxFrame(box, c.a), toBoxFrame(box, c.b), box.halfExtents);
    return withinSq(dSq, c.radius);
}

bool overlaps(const WorldShape& a, const WorldShape& b) {
    // Every pair of shape types needs its own overload, in both orders. A missing one would still
    // compile, as both arguments convert to WorldShape and this function would call itself without
    // end.
    return std::visit([](const auto& x, const auto& y) { return overlaps(x, y); }, a, b);
}

Aabb boundsOf(const Sphere& s) {
    const Vec3 r(s.radius);
    return {s.center - r, s.center + r};
}

Aabb boundsOf(const Obb& box) {
    const glm::mat3 m = glm::mat3_cast(box.rotation);
    Vec3 extent(0.0f);
    // Each box axis adds its share to every world axis; the absolute value picks the corner that
    // reaches furthest. Bounds carry no kContactSlop, so those of two shapes that just meet can
    // lie a tiny gap apart.
    for (int axis = 0; axis < 3; ++axis)
        for (int k = 0; k < 3; ++k) extent[k] += std::fabs(m[axis][k]) * box.halfExtents[axis];
    return {box.center - extent, box.center + extent};
}

Aabb boundsOf(const Capsule& c) {
    const Vec3 r(c.radius);
    return {glm::min(c.a, c.b) - r, glm::max(c.a, c.b) + r};
}

Aabb boundsOf(const WorldShape& shape) {
    return std::visit([](const auto& s) { return boundsOf(s); }, shape);
}

}  // namespace engine
