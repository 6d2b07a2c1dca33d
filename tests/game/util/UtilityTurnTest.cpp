/*
 * Checks turns that depend on the frame time, by setting it to a known value and comparing the
 * mover's rotation afterwards. Each test places the mover, and the target where one is used, sets
 * the frame time, calls one of Utility's turns and reads the rotation back. The frame time must be
 * set before the call, which uses whatever the world holds then. Frame time times speed is a
 * fraction of the remaining turn for LookAt and FollowRotation, but an angle in degrees for
 * ObjectRotator.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "game/util/Utility.h"

using engine::Quat;
using engine::Vec3;
namespace math = engine::math;

namespace {

// Looser than needed for plain positions, as these vectors come out of rotations; checks on angles
// in degrees pass 1e-2 instead.
void expectNear(const Vec3& actual, const Vec3& expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// The turns read the frame time of the current world; each test fixes it.
struct UtilityTurnTest : ::testing::Test {
    // Must stay the first member: the references below are initialised from it in declaration
    // order, and it is destroyed after them.
    engine::World world;
    engine::SceneObject& mover = world.createObject("Mover");
    engine::SceneObject& target = world.createObject("Target");
    engine::Transform& trans = mover.transform();

    // Writes the value directly and no test here steps the world, so it holds until the next call.
    void frameTime(float dt) { world.time().deltaTime = dt; }
};

}  // namespace

// The dropped component of the direction is set to zero and the rest sets the gaze. From the
// origin to (3, 4, 0), dropping y leaves (3, 0, 0), which faces (1, 0, 0), and dropping z changes
// nothing, giving (0.6, 0.8, 0).
TEST_F(UtilityTurnTest, LookAtPointDropsTheNamedAxisOfTheDirection) {
    struct Case {
        const char* what;
        Utility::Axis axis;
        Vec3 expectedForward;
    };
    const Vec3 goal(3, 4, 0);  // from (0, 0, 0)
    const std::vector<Case> cases = {
        {"y dropped: level gaze", Utility::Axis::Y, {1, 0, 0}},
        {"x dropped: straight up", Utility::Axis::X, {0, 1, 0}},
        {"z dropped: the whole direction here", Utility::Axis::Z, {0.6f, 0.8f, 0}},
        {"unknown axis keeps the direction whole", static_cast<Utility::Axis>(3), {0.6f, 0.8f, 0}},
    };
    frameTime(0.1f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one mover, so each must start from the same rotation rather than from the
        // last result.
        trans.setRotation(math::identity());
        Utility::LookAt(trans, goal, 10.0f, c.axis);  // factor 1: reaches the goal
        expectNear(trans.forward(), c.expectedForward);
    }
}

// The product is the share of the angle covered in one call: 0.1 * 5 = 0.5 of 90 degrees is 45,
// and 0.02 * 5 = 0.1 is 9. A product of 2 stops at the goal instead of overshooting to 180, and a
// frame time of 0 does not turn at all.
TEST_F(UtilityTurnTest, LookAtBlendsByFrameTimeTimesSpeed) {
    struct Case {
        float dt, speed, expectedDegrees;
    };
    // From facing +z towards +x (90 degrees away).
    const std::vector<Case> cases = {{0.1f, 5, 45}, {0.02f, 5, 9}, {0.5f, 1, 45}, {0.5f, 4, 90}, {0, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dt << " x " << c.speed);
        trans.setRotation(math::identity());
        frameTime(c.dt);
        Utility::LookAt(trans, Vec3(10, 0, 0), c.speed, Utility::Axis::Y);
        EXPECT_NEAR(math::angleBetween(trans.rotation(), math::identity()), c.expectedDegrees, 1e-2f);
    }
}

// The first call covers 0.25 * 2 = half of the 120 degrees. The second starts from there with a
// factor of 1 and must arrive.
TEST_F(UtilityTurnTest, LookAtRotationBlendsTowardsIt) {
    const Quat goal = math::fromEuler({0, 120, 0});
    frameTime(0.25f);
    Utility::LookAt(trans, goal, 2.0f);
    EXPECT_NEAR(math::angleBetween(trans.rotation(), math::identity()), 60.0f, 1e-2f);
    Utility::LookAt(trans, goal, 4.0f);
    EXPECT_NEAR(math::angleBetween(trans.rotation(), goal), 0.0f, 1e-2f);
}

TEST_F(UtilityTurnTest, LookAtTransformAppliesTheOffsetAfterTheGaze) {
    frameTime(1.0f);
    target.transform().setPosition({5, 3, 0});  // level gaze along +x once y is dropped
    // A pitch offset: applied after the gaze it tilts the gaze itself; applied before it would not.
    const Vec3 offset(30, 0, 0);
    Utility::LookAt(trans, target.transform(), offset, 1.0f, Utility::Axis::Y);
    const Vec3 pitched = math::fromEuler(offset) * math::forward();
    // The gaze carries +z to +x, so the depth part of the pitched forward vector shows up in x
    // while the height part stays in y.
    EXPECT_NEAR(trans.forward().x, pitched.z, 1e-4f);
    EXPECT_NEAR(trans.forward().y, pitched.y, 1e-4f);
    // The sine of 30 degrees is 0.5, so this rules out a level result. Turning about the world x
    // axis would leave a gaze along +x level.
    EXPECT_GT(std::abs(trans.forward().y), 0.4f);
}

// The factor is 1 and the offset is 45 degrees, so any turn, even by the offset alone, would show
// in full.
TEST_F(UtilityTurnTest, LookAtTransformIgnoresAZeroDirection) {
    frameTime(1.0f);
    const Quat before = math::fromEuler({10, 20, 0});
    trans.setRotation(before);
    mover.transform().setPosition({2, 0, 2});
    target.transform().setPosition({2, 6, 2});  // straight above: nothing left once y is dropped
    Utility::LookAt(trans, target.transform(), Vec3(0, 45, 0), 1.0f, Utility::Axis::Y);
    EXPECT_NEAR(math::angleBetween(trans.rotation(), before), 0.0f, 1e-3f);
}

// Both rotations are about y, so the goal is 90 + 30 = 120 degrees. A factor of 0.5 reaches 60,
// and the second call, with a factor of 1, goes the rest of the way.
TEST_F(UtilityTurnTest, FollowRotationBlendsTowardsTargetTimesOffset) {
    target.transform().setRotation(math::fromEuler({0, 90, 0}));
    frameTime(0.5f);
    Utility::FollowRotation(trans, target.transform(), Vec3(0, 30, 0), 1.0f);
    EXPECT_NEAR(math::angleBetween(trans.rotation(), math::identity()), 60.0f, 1e-2f);
    Utility::FollowRotation(trans, target.transform(), Vec3(0, 30, 0), 2.0f);
    expectNear(trans.eulerAngles(), {0, 120, 0}, 1e-2f);
}

// Adds frame time times speed to the named local angle: 0.5 * 20 = 10 degrees. Read back, 350 + 20
// appears as 10, and 10 - 20 appears as 350.
TEST_F(UtilityTurnTest, ObjectRotatorSpinsOneLocalAngle) {
    struct Case {
        const char* what;
        Vec3 start;
        float dt, speed;
        Utility::Axis axis;
        Vec3 expected;  // as read back, each in [0, 360)
    };
    const std::vector<Case> cases = {
        {"y", {0, 10, 0}, 0.5f, 20, Utility::Axis::Y, {0, 20, 0}},
        {"y wraps past 360", {0, 350, 0}, 1.0f, 20, Utility::Axis::Y, {0, 10, 0}},
        {"y backwards", {0, 10, 0}, 0.5f, -40, Utility::Axis::Y, {0, 350, 0}},
        {"x", {10, 0, 0}, 0.5f, 20, Utility::Axis::X, {20, 0, 0}},
        {"z keeps the others", {0, 40, 10}, 0.5f, 20, Utility::Axis::Z, {0, 40, 20}},
        {"unknown axis does nothing", {0, 40, 10}, 0.5f, 20, static_cast<Utility::Axis>(-1), {0, 40, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trans.setLocalEulerAngles(c.start);
        frameTime(c.dt);
        Utility::ObjectRotator(trans, c.speed, c.axis);
        expectNear(trans.localEulerAngles(), c.expected, 1e-2f);
    }
}

// On x the result is 10 + 10 + 5 = 25, while on z it is 10 + 10 = 20 without the 7. The two
// unnamed angles start at 0 and end at their part of the offset.
TEST_F(UtilityTurnTest, ObjectRotatorWithOffsetAddsItExceptOnZ) {
    struct Case {
        const char* what;
        Vec3 start;
        Utility::Axis axis;
        Vec3 expected;
    };
    // Three different values, so a mixed-up component shows in the result.
    const Vec3 offset(5, 6, 7);
    // Frame time x speed = 10 degrees.
    const std::vector<Case> cases = {
        {"x adds offset.x", {10, 0, 0}, Utility::Axis::X, {25, 6, 7}},
        {"y adds offset.y", {0, 10, 0}, Utility::Axis::Y, {5, 26, 7}},
        {"z ignores offset.z", {0, 0, 10}, Utility::Axis::Z, {5, 6, 20}},
        {"unknown axis does nothing", {0, 30, 0}, static_cast<Utility::Axis>(5), {0, 30, 0}},
    };
    frameTime(0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trans.setLocalEulerAngles(c.start);
        Utility::ObjectRotator(trans, 20.0f, c.axis, offset);
        expectNear(trans.localEulerAngles(), c.expected, 1e-2f);
    }
}
