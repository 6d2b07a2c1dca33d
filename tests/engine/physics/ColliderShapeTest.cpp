// Local collider shapes turned into world volumes by a pose, and the checks on bad sizes and poses.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/physics/ColliderShape.h"

namespace engine {
namespace {

// Feeds local box, sphere and capsule shapes with hand-picked poses to toWorld() and compares the
// resulting world volume with values worked out by hand. The poses combine offset, rotation,
// uneven and mirrored scale, so an error in the order of those steps moves the expected center.
// The last two tests cover validateShape() and validatePose(), which must throw on negative or
// non-finite sizes and unusable poses yet accept sizes and scales of zero.
Quat turn(float degrees, const Vec3& axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

// Compares each component with an absolute tolerance, since rotated results carry rounding error.
void expectNear(const Vec3& got, const Vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}

TEST(ColliderShapeTest, BoxFollowsPositionRotationAndScale) {
    const Pose pose{{10, 0, 5}, turn(90, {0, 1, 0}), {2, 3, 4}};
    const auto obb = std::get<Obb>(toWorld(BoxShape{{1, 0, 0}, {0.5f, 0.5f, 0.5f}}, pose));
    // The center offset is scaled (x2), then turned: +x becomes -z under a quarter turn about y.
    expectNear(obb.center, {10, 0, 3});
    // Each half extent is scaled by its own axis: 0.5 times 2, 3 and 4. The turn does not swap
    // them, because they are measured in the box's own frame.
    expectNear(obb.halfExtents, {1, 1.5f, 2});
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::fabs(glm::dot(obb.rotation, pose.rotation)), 1.0f, 1e-6f);
}

TEST(ColliderShapeTest, SphereScalesByLargestAxis) {
    const Pose pose{{0, 1, 0}, {1, 0, 0, 0}, {1, -3, 2}};
    const auto s = std::get<Sphere>(toWorld(SphereShape{{0, 1, 0}, 0.5f}, pose));
    expectNear(s.center, {0, -2, 0});  // mirrored scale puts the center below
    // The largest scale is taken by size, not sign: 0.5 * |-3| = 1.5.
    EXPECT_FLOAT_EQ(s.radius, 1.5f);
}

TEST(ColliderShapeTest, CapsuleAlongEachAxis) {
    struct Row {
        CapsuleAxis axis;
        Vec3 scale;
        Vec3 wantEnd;  // end point on the positive side
        float wantRadius;
    };
    const Row rows[] = {
        {CapsuleAxis::Y, {1, 1, 1}, {0, 0.5f, 0}, 0.5f},   // height 2, radius 0.5: segment of length 1
        {CapsuleAxis::X, {1, 1, 1}, {0.5f, 0, 0}, 0.5f},
        {CapsuleAxis::Z, {1, 1, 1}, {0, 0, 0.5f}, 0.5f},
        {CapsuleAxis::Y, {2, 3, 1}, {0, 2, 0}, 1.0f},      // half height 3, radius 0.5 * max(2, 1)
        {CapsuleAxis::Y, {4, 1, 1}, {0, 0, 0}, 2.0f},      // radius outgrows the height: a sphere
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.axis));
        // The segment's half length is the scaled half height less the scaled radius, never below
        // zero. For scale {2, 3, 1} that is 3 - 1 = 2; for {4, 1, 1} it would be 1 - 2, so both
        // ends fall on the center.
        const CapsuleShape shape{{0, 0, 0}, 0.5f, 2.0f, r.axis};
        const auto c = std::get<Capsule>(toWorld(shape, Pose{{0, 0, 0}, {1, 0, 0, 0}, r.scale}));
        expectNear(c.b, r.wantEnd);
        expectNear(c.a, -r.wantEnd);
        EXPECT_FLOAT_EQ(c.radius, r.wantRadius);
    }
}

TEST(ColliderShapeTest, CapsuleTurnsWithThePose) {
    const Pose pose{{1, 2, 3}, turn(90, {0, 0, 1}), {1, 1, 1}};
    const auto c = std::get<Capsule>(toWorld(CapsuleShape{{0, 1, 0}, 0.25f, 1.5f, CapsuleAxis::Y}, pose));
    // A quarter turn about z takes +y to -x.
    expectNear((c.a + c.b) * 0.5f, {0, 2, 3});
    // Height 1.5 less two caps of 0.25 leaves a segment of length 1. With the next check, which
    // finds that whole length on x, it shows the segment has turned fully.
    EXPECT_NEAR(glm::length(c.b - c.a), 1.0f, 1e-5f);
    EXPECT_NEAR(std::fabs((c.b - c.a).x), 1.0f, 1e-5f);
}

TEST(ColliderShapeTest, UnnormalisedRotationIsNormalised) {
    // Scaling the quaternion by 3 keeps its direction but makes it non-unit; used as it stands, it
    // could stretch the center offset as well as turn it.
    const Quat q = turn(90, {0, 1, 0}) * 3.0f;
    const auto obb = std::get<Obb>(toWorld(BoxShape{{1, 0, 0}, {1, 1, 1}}, Pose{{0, 0, 0}, q, {1, 1, 1}}));
    expectNear(obb.center, {0, 0, -1});
    EXPECT_NEAR(glm::length(obb.rotation), 1.0f, 1e-6f);
}

TEST(ColliderShapeTest, BadShapesAreRefused) {
    // NaN makes every ordered comparison false, so a plain "less than zero" test would let it
    // through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each entry has one bad value and is otherwise valid, so a throw can be traced to that value.
    const ColliderShape bad[] = {
        BoxShape{{0, 0, 0}, {-1, 1, 1}},
        BoxShape{{0, 0, 0}, {1, nan, 1}},
        BoxShape{{inf, 0, 0}, {1, 1, 1}},
        SphereShape{{0, 0, 0}, -0.1f},
        SphereShape{{0, nan, 0}, 1},
        CapsuleShape{{0, 0, 0}, -1, 2, CapsuleAxis::Y},
        CapsuleShape{{0, 0, 0}, 1, -2, CapsuleAxis::Y},
        CapsuleShape{{0, 0, 0}, 1, 2, static_cast<CapsuleAxis>(7)},
    };
    for (const ColliderShape& s : bad) EXPECT_THROW(validateShape(s), std::invalid_argument);
    EXPECT_NO_THROW(validateShape(BoxShape{{0, 0, 0}, {0, 0, 0}}));  // a point box is allowed
    EXPECT_NO_THROW(validateShape(CapsuleShape{{0, 0, 0}, 0, 0, CapsuleAxis::Z}));
}

TEST(ColliderShapeTest, BadPosesAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(validatePose(Pose{{nan, 0, 0}, {1, 0, 0, 0}, {1, 1, 1}}), std::invalid_argument);
    EXPECT_THROW(validatePose(Pose{{0, 0, 0}, {nan, 0, 0, 0}, {1, 1, 1}}), std::invalid_argument);
    // A zero quaternion has no direction and cannot be normalised, unlike the tripled one above.
    EXPECT_THROW(validatePose(Pose{{0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1}}), std::invalid_argument);
    EXPECT_THROW(validatePose(Pose{{0, 0, 0}, {1, 0, 0, 0}, {1, nan, 1}}), std::invalid_argument);
    // Zero scale is valid: it flattens the volume to a point, which the shapes may already be.
    EXPECT_NO_THROW(validatePose(Pose{{0, 0, 0}, {1, 0, 0, 0}, {0, 0, 0}}));
}

}  // namespace
}  // namespace engine
