/*
 * Steps a small world frame by frame and checks where a WorldFollower puts its object: at the
 * target's world position plus an offset. The fixture wires an actor to a bubble, and each test
 * then changes one thing, such as how the target moves, whether it is active, destroyed or unset,
 * or whether the pair was cloned. Comparing positions after a step also tests order within the
 * frame, because a follower that ran before its target moved would lag behind it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/WorldFollower.h"

using engine::SceneObject;
using engine::Vec3;
using engine::WorldFollower;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Moves its object by a fixed step every Update, the way a walking actor does.
class Walker : public engine::Behaviour<Walker> {
public:
    Vec3 velocity{0, 0, 0};
    // Scaling by the frame time makes velocity a distance per second, so the distance walked
    // follows from frames times kFrame.
    void update() override { transform().translate(velocity * engine::Time::deltaTime()); }
};

void ExpectVec(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

// The world owns both objects and the component; the pointers only refer into it and are filled by
// SetUp before each test body.
struct WorldFollowerTest : ::testing::Test {
    engine::World world;
    SceneObject* actor = nullptr;
    SceneObject* bubble = nullptr;
    WorldFollower* follower = nullptr;
    const Vec3 offset{0, 2.5f, -0.5f};

    void SetUp() override {
        engine::Log::setEcho(false);
        actor = &world.createObject("Customer");
        actor->transform().setPosition({3, 0, 4});
        bubble = &world.createObject("Bubble");
        follower = &bubble->addComponent<WorldFollower>();
        follower->target = &actor->transform();
        follower->offset = offset;
    }
};

TEST_F(WorldFollowerTest, KeepsTheOffsetWhileTheTargetWalksInTheSameFrame) {
    auto& walker = actor->addComponent<Walker>();
    walker.velocity = {1.2f, 0, -0.6f};
    for (int i = 0; i < 30; ++i) {
        // A follower updated before the walker would trail by one frame, here 0.02 on x (1.2 /
        // 60), far above the 1e-4 tolerance.
        world.step(kFrame);
        ExpectVec(bubble->transform().position(), actor->transform().position() + offset);
    }
    // Thirty frames are half a second, so the actor covers 0.6 on x and -0.3 on z. This shows that
    // the target really moved and the loop did not compare two resting objects.
    ExpectVec(actor->transform().position(), Vec3(3 + 0.6f, 0, 4 - 0.3f));
}

TEST_F(WorldFollowerTest, FollowsATweenedTargetInTheFrameTheTweenMovesIt) {
    // The tween lasts 15 frames of 1/60 s, so the 20 steps cover both the movement and a few
    // frames at rest on the end point.
    engine::tween::move(actor->transform(), {-2, 0, 1}, 0.25f);
    for (int i = 0; i < 20; ++i) {
        world.step(kFrame);
        ExpectVec(bubble->transform().position(), actor->transform().position() + offset);
    }
    ExpectVec(bubble->transform().position(), Vec3(-2, 0, 1) + offset);
}

TEST_F(WorldFollowerTest, FollowsAChildTargetThroughItsParent) {
    SceneObject& holder = world.createObject("Holder");
    SceneObject& head = world.createObject("Head", &holder.transform());
    // The height exists only as a local offset under the holder, so following needs the head's
    // world position: (-4, 0, 7) plus 1.5 up.
    head.transform().setLocalPosition({0, 1.5f, 0});
    follower->target = &head.transform();
    holder.transform().setPosition({-4, 0, 7});
    world.step(kFrame);
    ExpectVec(bubble->transform().position(), Vec3(-4, 1.5f, 7) + offset);
}

TEST_F(WorldFollowerTest, SnapPlacesAtOnceAndEnablingSnaps) {
    // No frame is stepped in this test, so the positions can come only from snap() and from the
    // enabling itself.
    follower->snap();
    ExpectVec(bubble->transform().position(), Vec3(3, 0, 4) + offset);
    bubble->setActive(false);
    actor->transform().setPosition({10, 0, 0});
    bubble->setActive(true);
    ExpectVec(bubble->transform().position(), Vec3(10, 0, 0) + offset);
}

TEST_F(WorldFollowerTest, InactiveTargetLeavesTheWidgetWhereItWas) {
    world.step(kFrame);
    const Vec3 before = bubble->transform().position();
    actor->setActive(false);
    // The move is far away, so a follower that still read an inactive target would clearly fail
    // the comparison.
    actor->transform().setPosition({50, 0, 50});
    world.step(kFrame);
    ExpectVec(bubble->transform().position(), before);
    EXPECT_TRUE(bubble->activeSelf());
}

struct LostCase {
    bool hide;
    bool activeAfter;
};

TEST_F(WorldFollowerTest, DestroyedTargetHidesTheWidgetWhenAsked) {
    // Each round builds its own target and widget, because the previous round's target is
    // destroyed and its widget may be hidden.
    for (const LostCase c : {LostCase{true, false}, LostCase{false, true}}) {
        SCOPED_TRACE(c.hide);
        SceneObject& target = world.createObject("Chef");
        SceneObject& widget = world.createObject("Status");
        auto& f = widget.addComponent<WorldFollower>();
        f.target = &target.transform();
        f.hideWhenTargetLost = c.hide;
        world.step(kFrame);
        world.destroy(target);
        world.step(kFrame);  // destroyed at the end of this frame
        // The first frame in which the target is already gone from the start, so the follower has
        // had a chance to react to the loss.
        world.step(kFrame);
        EXPECT_EQ(widget.activeSelf(), c.activeAfter);
    }
}

TEST_F(WorldFollowerTest, NoTargetLeavesTheWidgetAlone) {
    follower->target = nullptr;
    bubble->transform().setPosition({1, 2, 3});
    world.step(kFrame);
    ExpectVec(bubble->transform().position(), Vec3(1, 2, 3));
    // With no target, followPosition() falls back to the widget's own position and adds no offset.
    ExpectVec(follower->followPosition(), Vec3(1, 2, 3));
    EXPECT_TRUE(bubble->activeSelf());
}

TEST_F(WorldFollowerTest, CloneFollowsTheCopyOfItsTemplateTarget) {
    SceneObject& tpl = world.createTemplate("Actor");
    SceneObject& tplBubble = world.createObject("Bubble", &tpl.transform());
    auto& f = tplBubble.addComponent<WorldFollower>();
    // The target lies inside the template's own hierarchy, so cloning has to redirect it to the
    // matching transform of the copy.
    f.target = &tpl.transform();
    f.offset = {0, 2, 0};
    SceneObject& copy = world.instantiate(tpl, Vec3(5, 0, 5), engine::math::identity());
    auto* copied = copy.getComponentInChildren<WorldFollower>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->target.get(), &copy.transform());
    world.step(kFrame);
    ExpectVec(copied->sceneObject().transform().position(), Vec3(5, 2, 5));
}

}  // namespace
