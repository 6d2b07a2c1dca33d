#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/math/Math.h"
#include "engine/nav/detail/NavTurnLimit.h"

using namespace engine;

namespace {

// A heading as agents get them: a turn about the vertical axis from a flat direction.
Quat heading(float degrees) {
    const float r = degrees * math::kDegToRad;
    return math::lookRotation({std::sin(r), 0.0f, std::cos(r)});
}

}  // namespace

// Whenever the shortcut says "within", angleBetween() agrees, over headings on both sides of every
// limit, turns of every size and general rotations; and the shortcut does answer for an agent
// facing its way at the usual turn rate (else it would save nothing).
TEST(NavTurnLimitTest, WithinOnlyWhereAngleBetweenAgrees) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    navdetail::NavTurnLimit limit;
    int within = 0;
    for (float maxDegrees : {0.0f, 0.01f, 0.5f, 1.0f, 1.2f, 2.0f, 120.0f / 60.0f, 6.0f, 45.0f, 179.0f, 200.0f, 720.0f}) {
        SCOPED_TRACE(maxDegrees);
        for (int i = 0; i < 20000; ++i) {
            const float base = 360.0f * unit(rng);
            // Apart by up to twice the limit, densest near half of it and near it.
            const float apart = maxDegrees * (i % 3 == 0 ? 0.5f : 1.0f) * (1.0f + 0.2f * unit(rng)) +
                                (i % 7 == 0 ? 1e-3f * unit(rng) : 0.0f);
            Quat from = heading(base);
            Quat to = heading(base + apart);
            if (i % 5 == 0) {  // general rotations, not only about the vertical
                from = glm::normalize(Quat(unit(rng), unit(rng), unit(rng), unit(rng)));
                to = glm::normalize(from * glm::angleAxis(glm::radians(apart), glm::normalize(Vec3(unit(rng), unit(rng), unit(rng)))));
            }
            if (limit.clearlyWithin(from, to, maxDegrees)) {
                ++within;
                ASSERT_LE(math::angleBetween(from, to), maxDegrees) << "base " << base << " apart " << apart;
            }
        }
    }
    EXPECT_GT(within, 10000);
    const Quat facing = heading(30.0f);
    EXPECT_TRUE(limit.clearlyWithin(facing, facing, 120.0f / 60.0f));
    EXPECT_TRUE(limit.clearlyWithin(facing, heading(30.01f), 120.0f / 60.0f));
    EXPECT_FALSE(limit.clearlyWithin(facing, heading(31.5f), 120.0f / 60.0f));
}
