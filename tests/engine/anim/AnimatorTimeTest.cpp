/*
 * Checks how frames become normalized time, where 1 is one full play of the current clip. Each
 * test builds a controller, has the fixture make animators for it, steps the world a counted
 * number of frames and then reads the clock. The counts rest on a frame of a sixtieth of a second,
 * so a half-second clip takes 30.
 */
#include <string>

#include "engine/core/Time.h"
#include "tests/engine/anim/AnimatorFixture.h"

using namespace engine;
using animtest::kFrame;

namespace {

class AnimatorTimeTest : public animtest::AnimatorFixture {};

std::shared_ptr<AnimatorController> twoClips() {
    auto c = std::make_shared<AnimatorController>("Clips");
    c->addFloat("walkSpeed", 1.0f).addBool("walk");
    c->addState("Once", 0.5f, false);
    c->addState("Walk", 0.5f, true).speedParameter = "walkSpeed";
    c->addTransition("Once", "Walk").whenTrue("walk");
    return c;
}

}  // namespace

TEST_F(AnimatorTimeTest, NormalizedTimeCountsPlaysOfTheClip) {
    Animator& once = animatorFor(twoClips(), "once");
    Animator& loop = animatorFor(twoClips(), "loop");
    loop.play("Walk");
    struct Point {
        int frame;
        float normalized;
    };
    // Frames are counted from the start, so the loop steps by the difference: 15, 15, 15, then 30.
    // At frame 75 the 30-frame clip reads 2.5, even the one that does not loop.
    const Point points[] = {{15, 0.5f}, {30, 1.0f}, {45, 1.5f}, {75, 2.5f}};
    int at = 0;
    for (const Point& p : points) {
        SCOPED_TRACE(p.frame);
        steps(p.frame - at);
        at = p.frame;
        EXPECT_NEAR(once.normalizedTime(), p.normalized, 1e-5f);
        EXPECT_NEAR(loop.normalizedTime(), p.normalized, 1e-5f);
    }
    EXPECT_FALSE(once.currentStateLoops());
    EXPECT_TRUE(loop.currentStateLoops());
    EXPECT_EQ(once.currentStateLength(), 0.5f);
}

TEST_F(AnimatorTimeTest, AWholePlayReadsExactlyOneDespiteFloatFrameTimes) {
    struct Case {
        float length;
        float frame;
        int frames;
    };
    // On paper each frame time multiplied by its count equals the length, but a sum of rounded
    // floats can fall just short of it.
    const Case cases[] = {{1.0f, 0.02f, 50}, {0.7f, 0.1f, 7}, {1.0f, kFrame, 60}, {0.3f, 0.1f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " / " + std::to_string(c.frame));
        auto controller = std::make_shared<AnimatorController>("Exact");
        controller->addState("Clip", c.length, false);
        Animator& a = animatorFor(controller);
        steps(c.frames - 1, c.frame);
        EXPECT_LT(a.normalizedTime(), 1.0f);
        steps(1, c.frame);
        EXPECT_GE(a.normalizedTime(), 1.0f);
        world.destroy(a.sceneObject());
        steps(1);
    }
}

TEST_F(AnimatorTimeTest, SpeedsMultiplyAndTimeScaleApplies) {
    Animator& fast = animatorFor(twoClips(), "fast");
    fast.setSpeed(2.0f);
    Animator& walker = animatorFor(twoClips(), "walker");
    walker.play("Walk");
    walker.setFloat("walkSpeed", 0.5f);
    Animator& stopped = animatorFor(twoClips(), "stopped");
    stopped.setSpeed(0.0f);
    steps(15);
    EXPECT_NEAR(fast.normalizedTime(), 1.0f, 1e-5f);
    EXPECT_NEAR(walker.normalizedTime(), 0.25f, 1e-5f);
    EXPECT_EQ(stopped.normalizedTime(), 0.0f);

    Time::setTimeScale(3.0f);
    // Ten frames at triple scale and half speed advance 10 / 60 * 3 * 0.5 = 0.25 seconds, half of
    // the clip.
    steps(10);
    EXPECT_NEAR(walker.normalizedTime(), 0.25f + 0.5f, 1e-5f);
    Time::setTimeScale(0.0f);
    steps(10);
    EXPECT_NEAR(walker.normalizedTime(), 0.75f, 1e-5f);
    // Time stands still, but parameters still act.
    stopped.setBool("walk", true);
    steps(1);
    EXPECT_EQ(stopped.currentStateName(), "Walk");
}

TEST_F(AnimatorTimeTest, AClipOfNoLengthHasPlayedOutAtOnce) {
    auto c = std::make_shared<AnimatorController>("Empty");
    c->addState("Pose", 0.0f, false);
    Animator& a = animatorFor(c);
    // Read before any step: a length of zero must give 1, not a division by zero.
    EXPECT_EQ(a.normalizedTime(), 1.0f);
    steps(3);
    EXPECT_EQ(a.normalizedTime(), 1.0f);
}
