/*
 * Steps a World in sixtieths of a second and checks when a ParticleEffect starts, advances and
 * ends. An effect that ends shows it in two ways: isPlaying turns false and its own scene object
 * is switched off. Most tests get an effect from makeEffect, advance the world with steps, then
 * read those two flags and the elapsed time. Frame counts are kept a few frames away from the
 * exact end, so rounding in the summed time does not decide a result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEffect.h"

using engine::ParticleEffect;
using engine::SceneObject;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct ParticleEffectTest : ::testing::Test {
    engine::World world;

    void SetUp() override { engine::Log::setEcho(false); }

    // With active false the object is never enabled here, so playOnEnable has nothing to react to
    // and the test must start the effect itself.
    ParticleEffect& makeEffect(float duration, bool loop = false, bool playOnEnable = true, bool active = true) {
        // Configured while inactive, so the authored values are in place before the first enable.
        SceneObject& o = world.createObject("Effect");
        o.setActive(false);
        auto& fx = o.addComponent<ParticleEffect>();
        fx.duration = duration;
        fx.loop = loop;
        fx.playOnEnable = playOnEnable;
        o.setActive(active);
        return fx;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
};

struct ScaleCase {
    float timeScale;
    bool ends;
};

TEST_F(ParticleEffectTest, OneShotEndsAfterItsDurationOfScaledTime) {
    const std::vector<ScaleCase> cases{{1.0f, true}, {3.0f, true}, {0.0f, false}};
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.timeScale);
        // One world serves the three cases, so the scale is set before each effect is made and its
        // first step runs at the right speed.
        world.time().timeScale = c.timeScale;
        ParticleEffect& fx = makeEffect(1.0f);
        SceneObject& o = fx.sceneObject();
        ASSERT_TRUE(fx.isPlaying());
        if (!c.ends) {
            // Ten real seconds, ten times the duration, yet no scaled time passes at scale 0.
            steps(600);
            EXPECT_TRUE(o.activeSelf());
            EXPECT_TRUE(fx.isPlaying());
            EXPECT_FLOAT_EQ(fx.elapsed(), 0.0f);
            continue;
        }
        // Frames of scaled time that fill one second: 60 at scale 1, 20 at scale 3.
        const int frames = static_cast<int>(std::lround(60.0f / c.timeScale));
        // Two frames short of the end: 58 frames at scale 1 give about 0.967 s, 18 frames at scale
        // 3 give 0.9 s.
        steps(frames - 2);
        EXPECT_TRUE(o.activeSelf());
        EXPECT_TRUE(fx.isPlaying());
        EXPECT_NEAR(fx.elapsed(), (frames - 2) * kFrame * c.timeScale, 1e-4);
        // One frame beyond the nominal count, 61 or 21, because adding 1/60 repeatedly may land
        // just under one second.
        steps(3);
        EXPECT_FALSE(o.activeSelf());
        EXPECT_FALSE(fx.isPlaying());
    }
}

TEST_F(ParticleEffectTest, ReactivatedEffectPlaysAgainFromTheStart) {
    ParticleEffect& fx = makeEffect(0.5f);
    // The duration of 0.5 s is 30 frames, so 40 are enough to end it.
    steps(40);
    ASSERT_FALSE(fx.sceneObject().activeSelf());
    // A pool hands it out again by activating it.
    fx.sceneObject().setActive(true);
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_FLOAT_EQ(fx.elapsed(), 0.0f);
    steps(20);
    EXPECT_TRUE(fx.sceneObject().activeSelf());
    steps(15);
    EXPECT_FALSE(fx.sceneObject().activeSelf());
}

TEST_F(ParticleEffectTest, PlayActivatesAnEndedEffectAndRestartsARunningOne) {
    // Inactive and without playOnEnable, so play() alone has to switch the object on.
    ParticleEffect& fx = makeEffect(0.5f, false, false, false);
    EXPECT_FALSE(fx.isPlaying());
    fx.play();
    EXPECT_TRUE(fx.sceneObject().activeSelf());
    EXPECT_TRUE(fx.isPlaying());
    steps(20);
    fx.play();
    EXPECT_FLOAT_EQ(fx.elapsed(), 0.0f);
    // Without the restart, 20 + 20 frames would have passed the 30 that the duration lasts.
    steps(20);
    EXPECT_TRUE(fx.sceneObject().activeSelf()) << "the restart gave it a full duration again";
    steps(15);
    EXPECT_FALSE(fx.sceneObject().activeSelf());
}

TEST_F(ParticleEffectTest, WithoutPlayOnEnableItWaitsForPlay) {
    ParticleEffect& fx = makeEffect(0.1f, false, false);
    steps(30);
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_TRUE(fx.sceneObject().activeSelf()) << "an effect that never played does not end";
}

TEST_F(ParticleEffectTest, LoopingEffectPlaysUntilStoppedAndStaysActive) {
    ParticleEffect& fx = makeEffect(0.2f, true, false);
    fx.play();
    // Two seconds, or ten rounds of 0.2 s.
    steps(120);
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_TRUE(fx.sceneObject().activeSelf());
    EXPECT_GE(fx.normalizedTime(), 0.0f);
    EXPECT_LT(fx.normalizedTime(), 1.0f);
    fx.stop();
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_TRUE(fx.sceneObject().activeSelf());
    steps(5);
    EXPECT_FALSE(fx.isPlaying());
    fx.stop();  // stopping again changes nothing
    EXPECT_TRUE(fx.sceneObject().activeSelf());
}

TEST_F(ParticleEffectTest, StoppingAOneShotEndsItLikeItsDuration) {
    ParticleEffect& fx = makeEffect(5.0f);
    // Just 0.05 s of the five have passed, so the stop is what ends it.
    steps(3);
    fx.stop();
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_FALSE(fx.sceneObject().activeSelf());
}

TEST_F(ParticleEffectTest, EffectUnderAnInactiveParentDoesNotAdvance) {
    SceneObject& parent = world.createObject("Holder");
    SceneObject& child = world.createObject("Effect", &parent.transform());
    auto& fx = child.addComponent<ParticleEffect>();
    fx.duration = 0.1f;
    parent.setActive(false);
    steps(30);
    // activeSelf is the object's own flag. It ignores the parent, and an effect that had run out
    // would have cleared it.
    EXPECT_TRUE(child.activeSelf());
    parent.setActive(true);
    EXPECT_TRUE(fx.isPlaying());
    steps(10);
    EXPECT_FALSE(child.activeSelf());
}

}  // namespace
