// Overlap tables for every pair of trigger volumes: overlapping, separated and exactly touching cases,
// each checked in both argument orders and through the WorldShape dispatch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Overlap.h"

namespace engine {
namespace {

// Lists pairs of world volumes with hand-computed verdicts and passes them through checkTable(),
// which asks overlaps() in both argument orders and, for pairs that meet, also checks that their
// slightly grown bounds meet. Exact contact counts as overlap throughout, and many cases come in
// twos, one just reaching and one just short, to pin the limit from both sides. Shapes shrunk to
// points, segments or flat plates are included. The last test checks boundsOf() directly.
const float kRoot2 = std::sqrt(2.0f);

// angleAxis needs a unit axis, so the axis is normalised here and callers can pass one such as {1,
// 2, 3}.
Quat turn(float degrees, const Vec3& axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

// Both sides are held as WorldShape, so the table exercises the dispatch on shape kind rather than
// a typed overload.
struct Case {
    std::string name;
    WorldShape a;
    WorldShape b;
    bool expected;
};

// Works on its own copy. Both boxes of a pair are grown, so bounds up to twice the slop apart
// still meet; this keeps touching pairs from being lost to rounding.
Aabb grown(Aabb box) {
    box.min -= Vec3(kContactSlop);
    box.max += Vec3(kContactSlop);
    return box;
}

void checkTable(const std::vector<Case>& table) {
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(overlaps(c.a, c.b), c.expected);
        // A pair of different kinds reaches the dispatch with its types reversed here, so both
        // directions need to agree.
        EXPECT_EQ(overlaps(c.b, c.a), c.expected);
        // Bounds grown by the slop (as the world's broad phase grows them) must keep every pair the
        // exact test keeps.
        if (c.expected) {
            EXPECT_TRUE(grown(boundsOf(c.a)).overlaps(grown(boundsOf(c.b))));
        }
    }
}

TEST(OverlapTest, SphereSphere) {
    // Spheres meet when the distance between centers is at most the sum of the radii. The diagonal
    // cases use a 3-4-5 triangle: distance 5 equals 2 + 3 and touches, while 2 + 2.99 falls short.
    // A zero radius makes a point: (0.5, 0.5, 0.5) is 0.866 from the origin and inside radius 1,
    // (0.6, 0.6, 0.6) is 1.039 away and outside.
    checkTable({
        {"same center", Sphere{{0, 0, 0}, 1}, Sphere{{0, 0, 0}, 0.1f}, true},
        {"overlapping", Sphere{{0, 0, 0}, 1}, Sphere{{1.5f, 0, 0}, 1}, true},
        {"touching on x", Sphere{{0, 0, 0}, 1}, Sphere{{2, 0, 0}, 1}, true},
        {"just apart", Sphere{{0, 0, 0}, 1}, Sphere{{2.001f, 0, 0}, 1}, false},
        {"touching on a diagonal", Sphere{{0, 0, 0}, 2}, Sphere{{3, 4, 0}, 3}, true},
        {"apart on a diagonal", Sphere{{0, 0, 0}, 2}, Sphere{{3, 4, 0}, 2.99f}, false},
        {"point inside", Sphere{{0, 0, 0}, 1}, Sphere{{0.5f, 0.5f, 0.5f}, 0}, true},
        {"point outside", Sphere{{0, 0, 0}, 1}, Sphere{{0.6f, 0.6f, 0.6f}, 0}, false},
        {"far apart on z", Sphere{{0, 0, -10}, 1}, Sphere{{0, 0, 10}, 1}, false},
    });
}

TEST(OverlapTest, SphereBox) {
    // Three different half extents, so mixing up the axes changes the results.
    const Obb box{{0, 0, 0}, {1, 2, 3}, {1, 0, 0, 0}};
    const Obb turned{{0, 0, 0}, {1, 1, 1}, turn(45, {0, 1, 0})};
    // The sphere meets the box when the box's nearest point is within its radius. From (2, 3, 4)
    // the nearest point is the corner (1, 2, 3), at distance sqrt(3) = 1.732, which lies between
    // the radii 1.8 and 1.7. The turned box's edge at 1.414 leaves 0.586 to a center at x = 2,
    // between 0.6 and 0.55. The flat box has no thickness in y, so the gap to it is simply the
    // center's height, 0.5.
    checkTable({
        {"inside", Sphere{{0.2f, 0.3f, 0.4f}, 0.1f}, box, true},
        {"center outside, reaching in", Sphere{{1.3f, 0, 0}, 0.5f}, box, true},
        {"touching the x face", Sphere{{1.5f, 0, 0}, 0.5f}, box, true},
        {"short of the x face", Sphere{{1.5f, 0, 0}, 0.49f}, box, false},
        {"touching the z face", Sphere{{0, 0, -4}, 1}, box, true},
        {"short of the z face", Sphere{{0, 0, -4}, 0.99f}, box, false},
        // Near a corner the box is sharp: inside the box's bounds but outside its rounding.
        {"reaching the corner", Sphere{{2, 3, 4}, 1.8f}, box, true},
        {"short of the corner", Sphere{{2, 3, 4}, 1.7f}, box, false},
        // The turned box's edge reaches x = sqrt(2); the same box unturned would end at x = 1.
        {"reaching a turned box's edge", Sphere{{2, 0, 0}, 0.6f}, turned, true},
        {"short of a turned box's edge", Sphere{{2, 0, 0}, 0.55f}, turned, false},
        {"touching a turned box's edge", Sphere{{2 * kRoot2, 0, 0}, kRoot2}, turned, true},
        {"sphere holding the box", Sphere{{0, 0, 0}, 10}, box, true},
        {"flat box crossed", Sphere{{0, 0.5f, 0}, 0.6f}, Obb{{0, 0, 0}, {1, 0, 1}, {1, 0, 0, 0}}, true},
        {"flat box missed", Sphere{{0, 0.5f, 0}, 0.4f}, Obb{{0, 0, 0}, {1, 0, 1}, {1, 0, 0, 0}}, false},
        {"moved box", Sphere{{10, 0, 0}, 0.5f}, Obb{{11.4f, 0, 0}, {1, 1, 1}, {1, 0, 0, 0}}, true},
        {"moved box apart", Sphere{{10, 0, 0}, 0.5f}, Obb{{11.6f, 0, 0}, {1, 1, 1}, {1, 0, 0, 0}}, false},
    });
}

TEST(OverlapTest, BoxBox) {
    const Quat id{1, 0, 0, 0};
    const Obb unit{{0, 0, 0}, {1, 1, 1}, id};
    // Turned 45 degrees about z the box's right edge (along z) sits at x = sqrt(2); turned about y its
    // left edge (along y) sits at x = center - sqrt(2). Only the cross product of the two edges, the x
    // axis, can separate them: no face normal does.
    const Obb edgeZ{{0, 0, 0}, {1, 1, 1}, turn(45, {0, 0, 1})};
    // Takes the distance between the centers. The two edges touch at 2 * sqrt(2) = 2.828, so 2.8
    // overlaps and 2.9 is apart.
    auto edgeY = [&](float x) { return Obb{{x, 0, 0}, {1, 1, 1}, turn(45, {0, 1, 0})}; };
    // The box turned about z reaches 1.414 towards the unit box, so contact lies at 1 + 1.414 =
    // 2.414, between 2.3 and 2.5. The two parallel thin boxes are offset by (0.5, 0, 0.5), square
    // to their length: 0.707 apart against a combined half thickness of 0.2. Boxes with parallel
    // edges, as in the first cases, have edge cross products of zero, which give no direction to
    // separate along and must not count as a gap.
    checkTable({
        {"identical", unit, unit, true},
        {"overlapping", unit, Obb{{1.5f, 0.5f, 0}, {1, 1, 1}, id}, true},
        {"touching faces", unit, Obb{{2, 0, 0}, {1, 1, 1}, id}, true},
        {"apart on x", unit, Obb{{2.01f, 0, 0}, {1, 1, 1}, id}, false},
        {"apart on y", unit, Obb{{0, -2.5f, 0}, {1, 1, 1}, id}, false},
        {"touching corners", unit, Obb{{2, 2, 2}, {1, 1, 1}, id}, true},
        {"apart at corners", unit, Obb{{2.01f, 2.01f, 2.01f}, {1, 1, 1}, id}, false},
        {"turned corner reaching in", unit, Obb{{2.3f, 0, 0}, {1, 1, 1}, turn(45, {0, 0, 1})}, true},
        {"turned corner short", unit, Obb{{2.5f, 0, 0}, {1, 1, 1}, turn(45, {0, 0, 1})}, false},
        {"turned corner touching", unit, Obb{{1 + kRoot2, 0, 0}, {1, 1, 1}, turn(45, {0, 0, 1})}, true},
        {"crossed edges overlapping", edgeZ, edgeY(2.8f), true},
        {"crossed edges touching", edgeZ, edgeY(2 * kRoot2), true},
        {"crossed edges apart", edgeZ, edgeY(2.9f), false},
        {"small box inside a turned one", Obb{{0, 0, 0}, {3, 3, 3}, turn(30, {1, 2, 3})},
         Obb{{0.5f, 0.5f, 0}, {0.1f, 0.2f, 0.3f}, turn(70, {0, 1, 0})}, true},
        {"flat boxes crossing", Obb{{0, 0, 0}, {1, 0, 1}, id}, Obb{{0, 0, 0}, {1, 1, 0}, id}, true},
        {"flat boxes stacked apart", Obb{{0, 0, 0}, {1, 0, 1}, id}, Obb{{0, 0.1f, 0}, {1, 0, 1}, id}, false},
        {"long thin boxes crossing on a diagonal", Obb{{0, 0, 0}, {5, 0.1f, 0.1f}, turn(45, {0, 1, 0})},
         Obb{{0, 0, 0}, {5, 0.1f, 0.1f}, turn(-45, {0, 1, 0})}, true},
        {"long thin boxes parallel apart", Obb{{0, 0, 0}, {5, 0.1f, 0.1f}, turn(45, {0, 1, 0})},
         Obb{{0.5f, 0, 0.5f}, {5, 0.1f, 0.1f}, turn(45, {0, 1, 0})}, false},
    });
}

TEST(OverlapTest, CapsuleSphere) {
    // The points are the ends of the inner segment; with the caps the capsule reaches from y =
    // -1.5 to 1.5.
    const Capsule upright{{0, -1, 0}, {0, 1, 0}, 0.5f};
    // Distance is measured from the sphere's center to the segment. For (0.8, 1.6, 0) the nearest
    // point is the end (0, 1, 0), and the offset (0.8, 0.6) has length 1: radii 0.5 + 0.5 just
    // touch, 0.5 + 0.45 do not. For the slanted capsule the distance is taken square to the line y
    // = x: 0.3 against 0.35 in the first case, 0.707 against 0.7 in the second.
    checkTable({
        {"beside the middle, overlapping", upright, Sphere{{0.8f, 0.3f, 0}, 0.5f}, true},
        {"touching the side", upright, Sphere{{1, 0.9f, 0}, 0.5f}, true},
        {"short of the side", upright, Sphere{{1, 0, 0}, 0.49f}, false},
        {"touching the top cap", upright, Sphere{{0, 2, 0}, 0.5f}, true},
        {"short of the top cap", upright, Sphere{{0, 2, 0}, 0.49f}, false},
        // Beyond the end the cap is round: a cylinder would reach this sphere, the capsule does not.
        {"past the end, on the cap's rounding", upright, Sphere{{0.8f, 1.6f, 0}, 0.5f}, true},
        {"past the end, outside the rounding", upright, Sphere{{0.8f, 1.6f, 0}, 0.45f}, false},
        {"sphere holding the capsule", upright, Sphere{{0, 0, 0}, 5}, true},
        {"capsule that is a point", Capsule{{3, 0, 0}, {3, 0, 0}, 1}, Sphere{{0, 0, 0}, 2}, true},
        {"capsule that is a point, apart", Capsule{{3, 0, 0}, {3, 0, 0}, 1}, Sphere{{0, 0, 0}, 1.9f}, false},
        {"slanted capsule", Capsule{{0, 0, 0}, {2, 2, 0}, 0.1f}, Sphere{{1, 1 + 0.3f * kRoot2, 0}, 0.25f}, true},
        {"slanted capsule apart", Capsule{{0, 0, 0}, {2, 2, 0}, 0.1f}, Sphere{{0.5f, 1.5f, 0}, 0.6f}, false},
    });
}

TEST(OverlapTest, CapsuleCapsule) {
    const Capsule upright{{0, -1, 0}, {0, 1, 0}, 0.5f};
    // A level capsule 4 long, placed by height and depth, that crosses the upright one at a right
    // angle.
    auto alongX = [](float y, float z, float r) { return Capsule{{-2, y, z}, {2, y, z}, r}; };
    // Capsules meet when their segments are no further apart than the radii together. The skew
    // pair crosses at the middle, 0.5 apart and equal to 0.3 + 0.2, while every end is much
    // further from the other segment, so comparing ends alone would miss it. The cases with equal
    // end points check that a segment of zero length still gives a usable distance.
    checkTable({
        {"identical", upright, upright, true},
        {"parallel touching", upright, Capsule{{1, -1, 0}, {1, 1, 0}, 0.5f}, true},
        {"parallel apart", upright, Capsule{{1.1f, -1, 0}, {1.1f, 1, 0}, 0.5f}, false},
        {"parallel, offset along the axis, touching caps", upright, Capsule{{0, 2, 0}, {0, 4, 0}, 0.5f}, true},
        {"end to end apart", upright, Capsule{{0, 2.01f, 0}, {0, 4, 0}, 0.5f}, false},
        {"crossing", upright, alongX(0.9f, 0, 0.5f), true},
        {"crossing in front, touching", upright, alongX(0, 1, 0.5f), true},
        {"crossing in front, apart", upright, alongX(0, 1.1f, 0.5f), false},
        {"crossing above the end, touching", upright, alongX(1.5f, 0, 0), true},
        {"crossing above the end, apart", upright, alongX(1.6f, 0, 0), false},
        {"skew lines, interior points closest", Capsule{{-1, 0, -1}, {1, 0, 1}, 0.3f},
         Capsule{{-1, 0.5f, 1}, {1, 0.5f, -1}, 0.2f}, true},
        {"skew lines apart", Capsule{{-1, 0, -1}, {1, 0, 1}, 0.3f}, Capsule{{-1, 0.6f, 1}, {1, 0.6f, -1}, 0.2f},
         false},
        {"two points", Capsule{{0, 0, 0}, {0, 0, 0}, 1}, Capsule{{0, 0, 2}, {0, 0, 2}, 1}, true},
        {"point and segment apart", Capsule{{0, 0, 0}, {0, 0, 0}, 0.5f}, Capsule{{-1, 1, 0}, {1, 1, 0}, 0.4f},
         false},
    });
}

TEST(OverlapTest, CapsuleBox) {
    const Quat id{1, 0, 0, 0};
    const Obb unit{{0, 0, 0}, {1, 1, 1}, id};
    // Runs from z = -3 to 3, past both ends of the unit box, so the box edge along z is what it
    // comes closest to.
    auto alongZ = [](float x, float y, float r) { return Capsule{{x, y, -3}, {x, y, 3}, r}; };
    // Beside the edge, (2, 2) is 1.414 from (1, 1), between the radii 1.5 and 1.4. The first skew
    // segment passes over the top face at z = 1.5, a gap of exactly 0.5; the second crosses right
    // above the corner, where the same gap exceeds 0.3. In the moved cases the turn decides which
    // extent faces the capsule's side at z = 10.5: the long 0.9 brings the box to 10.3, but turned
    // upright it leaves 0.5 there and the box starts at 10.7.
    checkTable({
        {"segment through the box", Capsule{{-5, 0, 0}, {5, 0, 0}, 0}, unit, true},
        {"segment inside the box", Capsule{{-0.5f, 0, 0}, {0.5f, 0, 0}, 0}, unit, true},
        // Long and level above the top face: only face-interior points are close, not the ends.
        {"level above the top face, touching", Capsule{{-5, 1.5f, 0.2f}, {5, 1.5f, 0.2f}, 0.5f}, unit, true},
        {"level above the top face, apart", Capsule{{-5, 1.5f, 0.2f}, {5, 1.5f, 0.2f}, 0.4f}, unit, false},
        {"beside an edge, reaching it", alongZ(2, 2, 1.5f), unit, true},
        {"beside an edge, short", alongZ(2, 2, 1.4f), unit, false},
        {"end touching a face", Capsule{{1.5f, 0, 0}, {5, 0, 0}, 0.5f}, unit, true},
        {"end short of a face", Capsule{{1.5f, 0, 0}, {5, 0, 0}, 0.49f}, unit, false},
        {"end near a corner", Capsule{{2, 2, 2}, {5, 5, 5}, 1.8f}, unit, true},
        {"end short of a corner", Capsule{{2, 2, 2}, {5, 5, 5}, 1.7f}, unit, false},
        {"skew past a corner", Capsule{{2, -1, 1.5f}, {-1, 2, 1.5f}, 0.5f}, unit, true},
        {"skew past a corner, apart", Capsule{{2.5f, -0.5f, 1.5f}, {-0.5f, 2.5f, 1.5f}, 0.3f}, unit, false},
        {"beside a turned box's edge", alongZ(2, 0, 0.6f), Obb{{0, 0, 0}, {1, 1, 1}, turn(45, {0, 0, 1})}, true},
        {"short of a turned box's edge", alongZ(2, 0, 0.55f), Obb{{0, 0, 0}, {1, 1, 1}, turn(45, {0, 0, 1})},
         false},
        {"capsule holding the box", Capsule{{0, -1, 0}, {0, 1, 0}, 3}, unit, true},
        {"box holding the capsule", Capsule{{0, -1, 0}, {0, 1, 0}, 0.2f}, Obb{{0, 0, 0}, {5, 5, 5}, id}, true},
        {"capsule that is a point", Capsule{{1.5f, 0, 0}, {1.5f, 0, 0}, 0.5f}, unit, true},
        {"moved and turned box", Capsule{{10, 0, 10}, {10, 3, 10}, 0.5f},
         Obb{{10, 0, 11.2f}, {0.9f, 0.5f, 0.5f}, turn(90, {0, 1, 0})}, true},
        {"moved and turned box apart", Capsule{{10, 0, 10}, {10, 3, 10}, 0.5f},
         Obb{{10, 0, 11.2f}, {0.5f, 0.5f, 0.9f}, turn(90, {1, 0, 0})}, false},
    });
}

// Sphere and capsule bounds use values that floats hold exactly and are compared with equality;
// the turned boxes need a tolerance.
TEST(OverlapTest, BoundsOfEachShape) {
    const Aabb s = boundsOf(Sphere{{1, 2, 3}, 0.5f});
    EXPECT_EQ(s.min, Vec3(0.5f, 1.5f, 2.5f));
    EXPECT_EQ(s.max, Vec3(1.5f, 2.5f, 3.5f));

    // The ends are deliberately not ordered: the second is lower in y but higher in x and z.
    // Minimum and maximum must be taken for each axis before the radius is added.
    const Aabb c = boundsOf(Capsule{{0, 3, 0}, {1, -1, 2}, 0.5f});
    EXPECT_EQ(c.min, Vec3(-0.5f, -1.5f, -0.5f));
    EXPECT_EQ(c.max, Vec3(1.5f, 3.5f, 2.5f));

    // A quarter turn about y swaps the reach on x and z, from 1 and 3 to 3 and 1, and leaves y
    // alone.
    const Aabb b = boundsOf(Obb{{0, 0, 0}, {1, 2, 3}, turn(90, {0, 1, 0})});
    EXPECT_NEAR(b.max.x, 3, 1e-5f);
    EXPECT_NEAR(b.max.y, 2, 1e-5f);
    EXPECT_NEAR(b.max.z, 1, 1e-5f);

    // Turned 45 degrees about z, the box grows to sqrt(2) on x and y, while z keeps its half
    // extent of 1.
    const Aabb d = boundsOf(Obb{{0, 0, 0}, {1, 1, 1}, turn(45, {0, 0, 1})});
    EXPECT_NEAR(d.max.x, kRoot2, 1e-5f);
    EXPECT_NEAR(d.min.y, -kRoot2, 1e-5f);
    EXPECT_NEAR(d.max.z, 1, 1e-5f);
}

}  // namespace
}  // namespace engine
