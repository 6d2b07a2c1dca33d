/*
 * Checks when tweens finish, which value they leave behind and where in a frame they run. Each
 * test sets up objects in the fixture's world, starts tweens, advances with steps() and then
 * compares values or callback counts. Frame counts follow from the durations: at kFrame one second
 * takes 60 frames, so 0.5 s takes 30 and 0.2 s takes 12. End values are mostly compared exactly,
 * because a finished tween has to land on its target and not merely near it.
 */
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using tweentest::kFrame;

namespace {

class TweenCompletionTest : public tweentest::TweenFixture {};

// Starts a tween from its first Update and records what Update and LateUpdate see on every frame.
class Mover : public Behaviour<Mover> {
public:
    // Owned by the test and set right after the component is added; it has to be there before the
    // first step, because the callbacks use it unchecked.
    std::vector<std::string>* log = nullptr;
    void start() override {
        tween::moveX(transform(), 1.0f, 0.5f).setEase(Ease::Linear).onComplete([this] {
            log->push_back("complete@" + std::to_string(Time::frameCount()));
        });
    }
    void update() override {
        // Exact comparison works because the tween writes its end value itself on the last frame.
        if (transform().position().x == 1.0f) log->push_back("update sees end@" + std::to_string(Time::frameCount()));
    }
    void lateUpdate() override {
        if (transform().position().x == 1.0f) log->push_back("late sees end@" + std::to_string(Time::frameCount()));
    }
};

}  // namespace

TEST_F(TweenCompletionTest, CompletesOnceOnTheFrameItsTimeIsUpAndLandsExactlyOnTheEnd) {
    struct Case {
        float duration;
        float frame;
        int completionFrame;
    };
    // Frame times that do not add up exactly in floats (7 * 0.1f < 0.7f) must not cost an extra frame.
    const Case cases[] = {{1.0f, kFrame, 60}, {0.7f, 0.1f, 7}, {0.25f, 0.02f, 13}, {0.3f, 1.0f / 30, 9},
                          {0.05f, 0.1f, 1}};
    // The expected frame is the duration divided by the frame time, rounded up: 0.25 / 0.02 = 12.5
    // gives 13, and a duration shorter than one frame still takes 1.
    for (const Case& c : cases) {
        SCOPED_TRACE("duration " + std::to_string(c.duration) + " frame " + std::to_string(c.frame));
        Transform& t = object("mover", {0.1f, 0.2f, 0.3f});
        const Vec3 end{3.3f, -2.7f, 1.1f};
        int completions = 0;
        std::uint64_t completedAt = 0;
        Tween h = tween::move(t, end, c.duration).onComplete([&] {
            ++completions;
            completedAt = world.time().frameCount;
        });
        // Taken before stepping, since the world's frame count keeps growing from case to case.
        const std::uint64_t first = world.time().frameCount;
        // Stops one frame short to show that the tween does not finish early.
        steps(c.completionFrame - 1, c.frame);
        EXPECT_EQ(completions, 0);
        EXPECT_NE(t.position(), end);
        EXPECT_TRUE(h.alive());
        steps(1, c.frame);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(completedAt, first + c.completionFrame);
        EXPECT_EQ(t.position(), end);  // exact, not near
        EXPECT_FALSE(h.alive());
        EXPECT_FALSE(tween::isTweening(t));
        // Further frames must neither repeat the callback nor move the object.
        steps(30, c.frame);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(t.position(), end);
        // Clears the object away, with a step to carry it out, before the next case makes its own.
        world.destroy(t.sceneObject());
        steps(1);
    }
}

TEST_F(TweenCompletionTest, EasesShapeTheWayAndOutQuadIsTheDefault) {
    Transform& plain = object("plain");
    Transform& linear = object("linear");
    Transform& inCubic = object("inCubic");
    tween::moveX(plain, 10.0f, 1.0f);
    tween::moveX(linear, 10.0f, 1.0f).setEase(Ease::Linear);
    tween::moveX(inCubic, 10.0f, 1.0f).setEase(Ease::InCubic);
    steps(30);
    // Half the time has passed, so each x is 10 times the curve at 0.5: 0.75 for OutQuad, 0.5 for
    // Linear and 0.125 for InCubic.
    EXPECT_NEAR(plain.position().x, 7.5f, 1e-3f);
    EXPECT_NEAR(linear.position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(inCubic.position().x, 1.25f, 1e-3f);
}

TEST_F(TweenCompletionTest, RunsAfterUpdateAndBeforeLateUpdateAndCountsFromTheFrameAfterItsCreation) {
    std::vector<std::string> log;
    SceneObject& o = world.createObject("mover");
    o.addComponent<Mover>().log = &log;
    // Start runs on frame 1, so the 0.5 s tween advances on frames 2..31.
    steps(31);
    // On frame 31 Update still sees the old position, then the tween completes, then LateUpdate
    // sees the end. That makes two entries, and Update's own follows a frame later.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "complete@31");
    EXPECT_EQ(log[1], "late sees end@31");
    steps(1);
    EXPECT_EQ(log.back(), "late sees end@32");
    EXPECT_EQ(log[2], "update sees end@32");
}

TEST_F(TweenCompletionTest, AxisMovesLeaveTheOtherAxesToWhoeverElseMovesThem) {
    Transform& t = object("t", {0, 0, 0});
    tween::moveX(t, 2.0f, 0.5f).setEase(Ease::Linear);
    for (int i = 0; i < 30; ++i) {
        // Writes the whole position back each frame, as other code might. The tween must replace x
        // alone, so y and z add up to 30 * 0.1 = 3 and -3.
        t.setPosition(t.position() + Vec3(0, 0.1f, -0.1f));
        steps(1);
    }
    EXPECT_EQ(t.position().x, 2.0f);
    EXPECT_NEAR(t.position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(t.position().z, -3.0f, 1e-4f);
}

TEST_F(TweenCompletionTest, LocalMovesWorkInTheParentsSpaceAndWorldMovesInWorldSpace) {
    Transform& parent = object("parent", {10, 0, 0});
    Transform& local = world.createObject("local", &parent).transform();
    Transform& global = world.createObject("global", &parent).transform();
    Transform& lz = world.createObject("lz", &parent).transform();
    lz.setLocalPosition({1, 2, 3});
    tween::localMoveY(parent, 5.0f, 0.2f);  // first, so that it has moved when the children's tweens run
    tween::localMove(local, {1, 2, 3}, 0.2f);
    tween::move(global, {1, 2, 3}, 0.2f);
    tween::localMoveZ(lz, -4.0f, 0.2f);
    steps(12);
    EXPECT_EQ(local.localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(parent.localPosition(), Vec3(10, 5, 0));
    // Parent (10, 5, 0) plus local (1, 2, 3) gives the world point (11, 7, 3).
    EXPECT_NEAR(glm::distance(local.position(), Vec3(11, 7, 3)), 0.0f, 1e-5f);
    // The world move was computed against the parent as it moved, and ends on the world point.
    EXPECT_NEAR(glm::distance(global.position(), Vec3(1, 2, 3)), 0.0f, 1e-4f);
    EXPECT_EQ(lz.localPosition(), Vec3(1, 2, -4));
}

TEST_F(TweenCompletionTest, ScaleAndRotationReachTheirTargets) {
    Transform& t = object("t");
    t.setLocalScale(Vec3(0.0f));
    tween::scale(t, 1.0f, 0.5f);
    tween::rotate(t, Vec3(0, 180, 0), 0.2f);
    Transform& q = object("q");
    const Quat target = math::fromEuler({0, 90, 0});
    tween::localRotate(q, target, 0.2f).setEase(Ease::Linear);
    // Half of the 12 frames, so the linear rotation stands at 45 of its 90 degrees.
    steps(6);
    EXPECT_NEAR(math::angleBetween(q.localRotation(), math::fromEuler({0, 45, 0})), 0.0f, 0.05f);
    steps(6);
    EXPECT_NEAR(math::angleBetween(t.rotation(), math::fromEuler({0, 180, 0})), 0.0f, 0.01f);
    EXPECT_NEAR(math::angleBetween(q.localRotation(), target), 0.0f, 0.01f);
    // After 12 of 30 frames the default curve gives 1 - 0.6² = 0.64. A linear one would be at 0.4,
    // below the lower bound.
    EXPECT_GT(t.localScale().x, 0.5f);
    EXPECT_LT(t.localScale().x, 1.0f);
    steps(18);
    EXPECT_EQ(t.localScale(), Vec3(1.0f));
}

TEST_F(TweenCompletionTest, RelativeTweensAddToTheValueTheyStartFrom) {
    Transform& t = object("t", {1, 2, 3});
    // The target is read as an offset: 2 - 100 = -98. Below, 30 + 60 gives 90 degrees and 0.25 +
    // 0.5 gives 0.75.
    tween::localMoveY(t, -100.0f, 0.5f).setRelative();
    Transform& r = object("r");
    r.setLocalEulerAngles({0, 30, 0});
    tween::rotate(r, Vec3(0, 60, 0), 0.5f).setRelative();
    float fill = 0.25f;
    tween::to([&] { return fill; }, [&](float v) { fill = v; }, 0.5f, 0.5f).setRelative();
    steps(30);
    EXPECT_EQ(t.localPosition(), Vec3(1, -98, 3));
    EXPECT_NEAR(math::angleBetween(r.rotation(), math::fromEuler({0, 90, 0})), 0.0f, 0.01f);
    EXPECT_EQ(fill, 0.75f);
}

TEST_F(TweenCompletionTest, FloatTweensFeedTheSetterAndEndExactly) {
    std::vector<float> seen;
    tween::value(0.2f, 0.9f, 0.1f, [&](float v) { seen.push_back(v); }).setEase(Ease::Linear);
    steps(6);
    // One call per frame and none at creation, so the first value seen is already past the start.
    ASSERT_EQ(seen.size(), 6u);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
    // The third of six frames is the halfway point, 0.55.
    EXPECT_NEAR(seen[2], 0.2f + 0.7f * 0.5f, 1e-4f);
    EXPECT_EQ(seen.back(), 0.9f);
    steps(3);
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(TweenCompletionTest, ZeroDurationAndDelayedCallsCompleteWhenTheirTimeIsUp) {
    Transform& t = object("t");
    t.setLocalScale(Vec3(0.0f));
    int calls = 0;
    tween::scale(t, 1.0f, 0.0f).onComplete([&] { ++calls; });
    // Adds 10 where the other callback adds 1, so the total tells which of them has run.
    tween::delayedCall(0.25f, [&] { calls += 10; });
    // Even a zero duration waits for the next step; nothing changes at the call itself.
    EXPECT_EQ(t.localScale(), Vec3(0.0f));
    steps(1);
    EXPECT_EQ(t.localScale(), Vec3(1.0f));
    EXPECT_EQ(calls, 1);
    // One frame of 1/60 s plus 11 * 0.02 is about 0.237 s, just short of 0.25; the next step
    // reaches about 0.257 and fires the call.
    steps(11, 0.02f);
    EXPECT_EQ(calls, 1);
    steps(1, 0.02f);
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(tweens().count(), 0u);
}
