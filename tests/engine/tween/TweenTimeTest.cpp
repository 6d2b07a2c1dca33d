/*
 * Checks which clock moves a tween. Scaled tweens follow the world's time scale and its cap on
 * frame time, unscaled ones follow the raw frame time, and speed and pause act on a single tween.
 * Two or three tweens of equal length run side by side, so differences in position or completion
 * come from these settings.
 */
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;

namespace {
class TweenTimeTest : public tweentest::TweenFixture {};
}  // namespace

TEST_F(TweenTimeTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
    Transform& scaled = object("scaled");
    Transform& unscaled = object("unscaled");
    int scaledDone = 0, unscaledDone = 0, delayedDone = 0;
    tween::moveX(scaled, 1.0f, 1.0f).setEase(Ease::Linear).onComplete([&] { ++scaledDone; });
    tween::moveX(unscaled, 1.0f, 1.0f).setEase(Ease::Linear).setUnscaled().onComplete([&] { ++unscaledDone; });
    // Due after 6 frames. Three run before the freeze, so it must keep its remaining time through
    // the 120 frozen ones.
    tween::delayedCall(0.1f, [&] { ++delayedDone; });
    steps(3);
    const float frozenAt = scaled.position().x;
    Time::setTimeScale(0.0f);
    steps(120);
    EXPECT_EQ(scaled.position().x, frozenAt);
    EXPECT_EQ(scaledDone, 0);
    EXPECT_EQ(delayedDone, 0);
    EXPECT_EQ(unscaledDone, 1);
    EXPECT_EQ(unscaled.position().x, 1.0f);
    Time::setTimeScale(1.0f);
    // Three scaled frames ran before the freeze, so 56 more make 59, one short of the full second.
    steps(56);
    EXPECT_EQ(scaledDone, 0);
    EXPECT_EQ(delayedDone, 1);
    steps(1);
    EXPECT_EQ(scaledDone, 1);
    EXPECT_EQ(scaled.position().x, 1.0f);
}

TEST_F(TweenTimeTest, AFasterTimeScaleShortensScaledTweensOnly) {
    Transform& a = object("a");
    Transform& b = object("b");
    int aDone = 0, bDone = 0;
    world.time().timeScale = 3.0f;
    tween::moveX(a, 1.0f, 1.0f).onComplete([&] { ++aDone; });
    tween::moveX(b, 1.0f, 1.0f).setUnscaled().onComplete([&] { ++bDone; });
    // 20 frames at three times the speed are one scaled second, while the unscaled tween is a
    // third of the way.
    steps(20);
    EXPECT_EQ(aDone, 1);
    EXPECT_EQ(bDone, 0);
    steps(40);
    EXPECT_EQ(bDone, 1);
}

TEST_F(TweenTimeTest, ALongFrameAdvancesScaledTweensByTheCappedFrameTime) {
    Transform& a = object("a");
    Transform& b = object("b");
    tween::moveX(a, 1.0f, 1.0f).setEase(Ease::Linear);
    tween::moveX(b, 1.0f, 1.0f).setEase(Ease::Linear).setUnscaled();
    steps(1, 0.9f);
    // A linear move from 0 to 1 in one second makes x equal to the seconds the tween has received,
    // so the cap can be read from the position.
    EXPECT_NEAR(a.position().x, world.time().maximumDeltaTime, 1e-5f);
    EXPECT_NEAR(b.position().x, 0.9f, 1e-5f);
}

TEST_F(TweenTimeTest, SpeedAndPauseActOnOneTween) {
    Transform& fast = object("fast");
    Transform& held = object("held");
    Transform& stopped = object("stopped");
    int fastDone = 0;
    tween::moveX(fast, 1.0f, 1.0f).setSpeed(2.0f).onComplete([&] { ++fastDone; });
    Tween h = tween::moveX(held, 1.0f, 1.0f).setEase(Ease::Linear);
    tween::moveX(stopped, 1.0f, 1.0f).setSpeed(0.0f);
    steps(30);
    EXPECT_EQ(fastDone, 1);
    h.setPaused(true);
    // Frames spent paused are not made up later: x stays at 0.5, and the second half still takes
    // 30 frames after the release.
    steps(30);
    EXPECT_NEAR(held.position().x, 0.5f, 1e-4f);
    EXPECT_EQ(stopped.position().x, 0.0f);
    h.setPaused(false);
    steps(30);
    EXPECT_EQ(held.position().x, 1.0f);
}
