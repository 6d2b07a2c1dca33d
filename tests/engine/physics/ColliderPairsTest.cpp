// Box, sphere and capsule colliders against each other through real scene objects: the volume each
// component describes must follow its object's world position, rotation and scale (parents included),
// and both sides must hear the contact.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/TriggerProbe.h"

namespace engine::testing {
namespace {

// Each table row puts two colliders into a fresh world, runs one step and compares the touching
// query and the contact log with the verdict written in the row. A Side describes one collider's
// pose, and build() turns it into a parent object and a child that carries the collider and a
// probe. The probes write into a log owned by the test, which therefore has to outlive the world.
// A second test keeps one pair alive and edits fields and parent transforms between steps, so
// contacts begin and end without rebuilding anything.
Quat turn(float degrees, const Vec3& axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }
// glm takes the w component first, so this is the identity rotation.
const Quat kNone{1, 0, 0, 0};

// One side of a pair: a collider on an object that sits under a parent.
struct Side {
    // Hands back the base type so that one Side can hold any of the three shapes; a test that
    // needs the concrete fields has to cast back.
    std::function<Collider&(SceneObject&)> add;
    Vec3 position{0, 0, 0};  // local to the parent
    Quat rotation = kNone;
    Vec3 scale{1, 1, 1};
    Quat parentRotation = kNone;
    Vec3 parentScale{1, 1, 1};
};

// The arguments are captured by value because the lambda runs later, inside build(). Size is the
// full edge length: size 2 reaches 1 from the center at scale 1.
auto box(Vec3 size, Vec3 center = {0, 0, 0}) {
    return [=](SceneObject& o) -> Collider& { return o.addComponent<BoxCollider>(size, center); };
}
auto sphere(float radius, Vec3 center = {0, 0, 0}) {
    return [=](SceneObject& o) -> Collider& { return o.addComponent<SphereCollider>(radius, center); };
}
// Height includes both round caps. Radius 0.5 with height 4 reaches 2 from the center: a segment
// end at 1.5 plus the radius.
auto capsule(float radius, float height, CapsuleAxis axis, Vec3 center = {0, 0, 0}) {
    return [=](SceneObject& o) -> Collider& { return o.addComponent<CapsuleCollider>(radius, height, axis, center); };
}

// Leaves the parent's rotation and scale at their defaults; rows that need a posed parent set
// those fields on the returned Side.
Side at(std::function<Collider&(SceneObject&)> add, Vec3 position, Quat rotation = kNone, Vec3 scale = {1, 1, 1}) {
    return Side{std::move(add), position, rotation, scale};
}

struct Row {
    std::string name;
    Side a;
    Side b;
    bool meet;
};

// The Side's position, rotation and scale go on the child, and the parent values on a separate
// root, so the world pose is the product of both. The batch stays open until the function returns,
// after the trigger flag, label and log pointer are set. The probe keeps the address of log, so
// the caller's log must live as long as the world.
Collider& build(World& world, Lines& log, const std::string& name, const Side& s) {
    SceneObject& parent = world.createObject(name + "-root");
    parent.transform().setLocalRotation(s.parentRotation);
    parent.transform().setLocalScale(s.parentScale);
    SceneObject& o = world.createObject(name, &parent.transform());
    o.transform().setLocalPosition(s.position);
    o.transform().setLocalRotation(s.rotation);
    o.transform().setLocalScale(s.scale);
    World::LifecycleBatch batch(world);
    Collider& c = s.add(o);
    c.isTrigger = true;
    TriggerProbe& p = o.addComponent<TriggerProbe>();
    p.label = name;
    p.log = &log;
    return c;
}

TEST(ColliderPairsTest, ShapePairsFollowRotationAndScale) {
    const Vec3 x{1, 0, 0};
    const Vec3 y{0, 1, 0};
    const Vec3 z{0, 0, 1};
    Side childOfScaled = at(box({1, 1, 1}, {1, 0, 0}), {0, 0, 0});
    childOfScaled.parentScale = {2, 2, 2};  // center lands at x = 2, half size 1: spans x 1..3
    Side childOfTurned = at(sphere(0.5f), {2, 0, 0});
    childOfTurned.parentRotation = turn(90, y);  // local +x becomes world -z: sits at (0, 0, -2)

    // Most pairs sit just either side of the limit. The straight unit box at x = 1.9 starts at
    // 1.4: the turned box reaches 1.414 and meets it, but at 2.0 the face moves to 1.5 and is
    // missed. A sphere of radius 0.5 scaled by 3 reaches 1.5, scaled by 2 only 1.0. The upright
    // thin box ends at x = 0.1, leaving 0.4 to the capsule's axis at 0.5, which radius 0.45 covers
    // and 0.3 does not.
    const std::vector<Row> rows = {
        // Box against box: a turned box reaches sqrt(2) along x, a straight one only 1.
        {"box turned 45 reaches", at(box({2, 2, 2}), {0, 0, 0}, turn(45, y)), at(box({1, 1, 1}), {1.9f, 0, 0}), true},
        {"box straight falls short", at(box({2, 2, 2}), {0, 0, 0}), at(box({1, 1, 1}), {1.9f, 0, 0}), false},
        {"box turned, other moved away", at(box({2, 2, 2}), {0, 0, 0}, turn(45, y)), at(box({1, 1, 1}), {2.0f, 0, 0}),
         false},
        {"box scaled on x reaches", at(box({2, 2, 2}), {0, 0, 0}, kNone, {1.5f, 1, 1}), at(box({1, 1, 1}), {1.9f, 0, 0}),
         true},
        // Sphere: its radius follows the largest scale axis.
        {"sphere scaled 3 on y reaches a box", at(sphere(0.5f), {0, 0, 0}, kNone, {1, 3, 1}),
         at(box({1, 1, 1}), {1.9f, 0, 0}), true},
        {"sphere scaled 2 on y falls short", at(sphere(0.5f), {0, 0, 0}, kNone, {1, 2, 1}),
         at(box({1, 1, 1}), {1.9f, 0, 0}), false},
        {"sphere with center offset", at(sphere(0.5f, {1, 0, 0}), {0, 0, 0}), at(sphere(0.5f), {1.9f, 0, 0}), true},
        {"sphere center offset turned away", at(sphere(0.5f, {1, 0, 0}), {0, 0, 0}, turn(180, y)),
         at(sphere(0.5f), {1.9f, 0, 0}), false},
        // Capsule: the segment follows direction and rotation, the length scales along its own axis.
        {"capsule along x reaches", at(capsule(0.5f, 4, CapsuleAxis::X), {0, 0, 0}), at(sphere(0.5f), {2.4f, 0, 0}), true},
        {"capsule along x falls short", at(capsule(0.5f, 4, CapsuleAxis::X), {0, 0, 0}), at(sphere(0.5f), {2.6f, 0, 0}),
         false},
        {"capsule along x turned to z", at(capsule(0.5f, 4, CapsuleAxis::X), {0, 0, 0}, turn(90, y)),
         at(sphere(0.5f), {2.4f, 0, 0}), false},
        {"capsule along z turned to x", at(capsule(0.5f, 4, CapsuleAxis::Z), {0, 0, 0}, turn(90, y)),
         at(sphere(0.5f), {2.4f, 0, 0}), true},
        {"capsule height scaled", at(capsule(0.5f, 2, CapsuleAxis::Y), {0, 0, 0}, kNone, {1, 2, 1}),
         at(sphere(0.5f), {0, 2.4f, 0}), true},
        {"capsule unscaled", at(capsule(0.5f, 2, CapsuleAxis::Y), {0, 0, 0}), at(sphere(0.5f), {0, 2.4f, 0}), false},
        {"capsule radius scaled by a cross axis", at(capsule(0.5f, 2, CapsuleAxis::Y), {0, 0, 0}, kNone, {1, 1, 2}),
         at(sphere(0.5f), {1.4f, 0, 0}), true},
        {"capsules crossing", at(capsule(0.25f, 4, CapsuleAxis::X), {0, 0, 0}),
         at(capsule(0.25f, 4, CapsuleAxis::Z), {0, 0.45f, 0}), true},
        {"capsules crossing apart", at(capsule(0.25f, 4, CapsuleAxis::X), {0, 0, 0}),
         at(capsule(0.25f, 4, CapsuleAxis::Z), {0, 0.55f, 0}), false},
        // Capsule against box: a long box stood upright by rotation.
        {"upright box beside a capsule, reaching", at(box({4, 0.2f, 0.2f}), {0, 0, 0}, turn(90, z)),
         at(capsule(0.45f, 2, CapsuleAxis::Y), {0.5f, 0, 0}), true},
        {"upright box beside a capsule, short", at(box({4, 0.2f, 0.2f}), {0, 0, 0}, turn(90, z)),
         at(capsule(0.3f, 2, CapsuleAxis::Y), {0.5f, 0, 0}), false},
        {"capsule turned onto a flat box", at(box({3, 0.1f, 3}), {0, 0, 0}),
         at(capsule(0.2f, 3, CapsuleAxis::Y), {0, 1.2f, 0}, turn(90, x)), false},
        {"capsule standing on a flat box", at(box({3, 0.1f, 3}), {0, 0, 0}),
         at(capsule(0.2f, 3, CapsuleAxis::Y), {0, 1.2f, 0}), true},
        // Parents: the world pose is what counts.
        {"box under a scaled parent reaches", childOfScaled, at(sphere(0.5f), {0.6f, 0, 0}), true},
        {"box under a scaled parent, short", childOfScaled, at(sphere(0.5f), {0.4f, 0, 0}), false},
        {"sphere under a turned parent", childOfTurned, at(sphere(0.5f), {0, 0, -2.8f}), true},
        {"sphere under a turned parent, not where it sits locally", childOfTurned, at(sphere(0.5f), {2, 0, 0}), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Declared before the world and so destroyed after it, which keeps the probes' pointer
        // valid during teardown.
        Lines log;
        World world;
        Collider& a = build(world, log, "a", row.a);
        Collider& b = build(world, log, "b", row.b);
        world.step(0.02f);
        EXPECT_EQ(world.subsystem<PhysicsSystem>().touching(a, b), row.meet);
        // The whole log is compared, so a repeated or one-sided report fails too. Object a was
        // built first and its line is expected first; a pair that misses must leave no line at
        // all.
        EXPECT_EQ(log, (row.meet ? Lines{"a E b", "b E a"} : Lines{}));
        // The same verdict with the sides swapped in creation order.
        Lines swappedLog;
        World swapped;
        Collider& b2 = build(swapped, swappedLog, "b", row.b);
        Collider& a2 = build(swapped, swappedLog, "a", row.a);
        swapped.step(0.02f);
        // Only the verdict is compared here, as the order of the log lines is not part of this
        // check.
        EXPECT_EQ(swapped.subsystem<PhysicsSystem>().touching(a2, b2), row.meet);
    }
}

// One pair goes through enter, exit, enter, exit. The log is cleared after each check, so every
// expectation sees only the lines of the latest step.
TEST(ColliderPairsTest, FieldsAndTransformChangesApplyOnTheNextFixedStep) {
    Lines log;
    World world;
    // The stove ends at x = 0.5 and the chef's sphere starts at 2.5, so the first step reports
    // nothing.
    Collider& stove = build(world, log, "stove", at(box({1, 1, 1}), {0, 0, 0}));
    Collider& chef = build(world, log, "chef", at(sphere(0.5f), {3, 0, 0}));
    world.step(0.02f);
    EXPECT_TRUE(log.empty());

    // The unchecked cast relies on the stove having been built with box() above.
    static_cast<BoxCollider&>(stove).size = {5.2f, 1, 1};  // now reaches x = 2.6
    world.step(0.02f);
    EXPECT_EQ(log, (Lines{"stove E chef", "chef E stove"}));
    log.clear();

    // With size 5.2 still in place the box now spans x from -5.6 to -0.4, clear of the sphere.
    static_cast<BoxCollider&>(stove).center = {-3, 0, 0};
    world.step(0.02f);
    EXPECT_EQ(log, (Lines{"stove X chef", "chef X stove"}));
    log.clear();

    // Mirroring the parent puts the offset box on the other side again.
    stove.transform().parent()->setLocalScale({-1, 1, 1});
    // The center goes from x = -3 to 3, so the box spans 0.4 to 5.6 and covers the sphere's 2.5 to
    // 3.5.
    world.step(0.02f);
    EXPECT_EQ(log, (Lines{"stove E chef", "chef E stove"}));
    log.clear();

    chef.transform().parent()->setLocalRotation(turn(90, {0, 1, 0}));  // carried to (0, 0, -3)
    world.step(0.02f);
    EXPECT_EQ(log, (Lines{"stove X chef", "chef X stove"}));
    // std::get throws if the shape is not a Sphere, so this checks the kind of volume as well as
    // its place. The tolerance absorbs rounding in the quarter turn.
    EXPECT_NEAR(std::get<Sphere>(chef.worldShape()).center.z, -3.0f, 1e-5f);
}

}  // namespace
}  // namespace engine::testing
