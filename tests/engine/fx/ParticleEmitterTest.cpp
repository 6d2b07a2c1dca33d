/*
 * Checks the sprites an emitter gives for a chosen age and seed, and then the way an effect, its
 * emitter and the renderer work together in a world. The emitter can be asked for any moment
 * directly, so the first tests need no world and no stepping. The last one steps a world, collects
 * billboards into a frame and follows one effect from waiting through two plays to its end.
 */
#include "engine/fx/ParticleEmitter.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/fx/ParticleRenderer.h"
#include "engine/render/RenderFrame.h"

namespace {

using engine::Billboard;
using engine::ParticleEmitter;
using engine::Vec3;

// Returns the sprites alive at age t around the fixed point (1, 2, 3), which the cone test
// subtracts again. The default seed keeps calls comparable, so only t differs between them.
std::vector<Billboard> at(const ParticleEmitter& e, float t, std::uint64_t seed = 7) {
    std::vector<Billboard> out;
    e.emit(Vec3(1, 2, 3), t, seed, out);
    return out;
}

TEST(ParticleEmitter, ABurstLivesItsLifetimeAndFadesToItsEndColour) {
    ParticleEmitter e;
    e.count = 10;
    e.lifetime = 0.5f;
    e.startColor = {1, 1, 1, 1};
    e.endColor = {1, 0, 0, 0};
    EXPECT_EQ(at(e, 0.0f).size(), 10u);
    // 0.45 of 0.5 s is 90% of the life; an even fade leaves alpha and green near 0.1, under the
    // 0.2 limit.
    const auto late = at(e, 0.45f);
    ASSERT_EQ(late.size(), 10u);
    for (const Billboard& b : late) {
        EXPECT_LT(b.color.a, 0.2f);
        EXPECT_LT(b.color.g, 0.2f);
    }
    // The end is exclusive: at exactly the lifetime the sprites are gone.
    EXPECT_TRUE(at(e, 0.5f).empty());
    EXPECT_TRUE(at(e, 3.0f).empty());
}

TEST(ParticleEmitter, SpritesFlyOutWithinTheirConeAndTheSameSeedGivesTheSameSprites) {
    ParticleEmitter e;
    e.count = 40;
    e.direction = {0, 1, 0};
    e.spreadDegrees = 30;
    // With no gravity and no spawn radius, a sprite's offset from the origin is purely its flight
    // direction.
    e.gravity = Vec3(0);
    e.spawnRadius = 0;
    e.lifetime = 2;
    for (const Billboard& b : at(e, 0.5f)) {
        const Vec3 d = glm::normalize(b.center - Vec3(1, 2, 3));
        // For a unit vector, y is the cosine of its angle from straight up, so 30 degrees gives a
        // floor of about 0.866. The spread is thus measured from the axis to the edge, not across
        // the whole cone.
        EXPECT_GT(d.y, std::cos(glm::radians(30.0f)) - 1e-4f);
    }
    const auto a = at(e, 0.3f, 11), b = at(e, 0.3f, 11), c = at(e, 0.3f, 12);
    ASSERT_EQ(a.size(), c.size());
    EXPECT_EQ(a[0].center, b[0].center);
    EXPECT_NE(a[0].center, c[0].center);
}

TEST(ParticleEmitter, AStreamKeepsAboutRateTimesLifetimeSpritesAlive) {
    ParticleEmitter e;
    e.rate = 10;
    e.lifetime = 1.5f;
    // A stream starts with one sprite at age zero, not after a first interval.
    EXPECT_EQ(at(e, 0.0f).size(), 1u);
    for (float t : {5.0f, 60.0f, 3600.0f}) {
        const std::size_t n = at(e, t).size();
        // 10 per second times 1.5 s is 15; one either way allows for where t falls between two
        // births. The late times show that the number does not grow with age.
        EXPECT_GE(n, 14u) << t;
        EXPECT_LE(n, 16u) << t;
    }
}

TEST(ParticleEmitter, OnlyPlayingEffectsAddSpritesAndEachPlayTakesACosmeticSeed) {
    engine::World world;
    engine::SceneObject& o = world.createObject("Puff");
    o.setActive(false);
    auto& fx = o.addComponent<engine::ParticleEffect>();
    fx.playOnEnable = false;
    fx.duration = 1;
    auto& emitter = o.addComponent<ParticleEmitter>();
    emitter.count = 5;
    o.setActive(true);
    auto& renderer = world.subsystem<engine::ParticleRenderer>();
    // Drawn from a separate new world, to learn the first number without using up this world's
    // own. The last check needs this world's generator to be still untouched.
    const std::uint64_t worldDraw = engine::World().random().next();
    world.step(1.0f / 60);

    engine::RenderFrame frame;
    renderer.contribute(world, frame);
    EXPECT_TRUE(frame.billboards.empty()) << "not playing";

    fx.play();
    world.step(1.0f / 60);
    renderer.contribute(world, frame);
    ASSERT_EQ(frame.billboards.size(), 5u);
    const Vec3 first = frame.billboards[0].center;

    // Played again: another seed, another spread.
    fx.stop();
    fx.play();
    world.step(1.0f / 60);
    // Emptied so the count and the first sprite belong to the second play alone.
    frame.billboards.clear();
    renderer.contribute(world, frame);
    ASSERT_EQ(frame.billboards.size(), 5u);
    EXPECT_NE(frame.billboards[0].center, first);

    // Done: the effect switches its object off and the emitter leaves the list.
    for (int i = 0; i < 80; ++i) world.step(1.0f / 60);
    // 80 frames are about 1.33 s, past the 1 s duration.
    EXPECT_FALSE(o.activeSelf());
    EXPECT_EQ(renderer.emitterCount(), 0u);
    // None of it drew from the world's generator.
    EXPECT_EQ(world.random().next(), worldDraw);
}

}  // namespace
