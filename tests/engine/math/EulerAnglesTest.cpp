// Euler angles to a rotation: the answers kept for angles asked again are the answers computed, bit for
// bit, however the asks of several callers interleave.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/math/Math.h"

namespace {

bool SameBits(const engine::Quat& a, const engine::Quat& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(EulerAngles, RotationsAskedAgainAreTheOnesFirstComputed) {
    // More angles than are kept, -0 beside +0, and angles a hundredth of a degree apart.
    const std::vector<engine::Vec3> angles{
        {0, 90, 0}, {0, -0.0f, 0}, {0, 0, 0}, {30, 45, 10}, {30, 45.01f, 10},
        {-20, 180, 5}, {90, 0, 0}, {12.5f, -33, 270},
    };
    std::vector<engine::Quat> first;
    for (const engine::Vec3& a : angles) first.push_back(engine::math::fromEuler(a));
    EXPECT_FALSE(SameBits(first[3], first[4])) << "angles close together are other rotations";
    for (int round = 0; round < 3; ++round)
        for (std::size_t i = 0; i < angles.size(); ++i) {
            // Each asked twice in a row, then the next: hits and misses in turn.
            const std::size_t k = (i * 3 + static_cast<std::size_t>(round)) % angles.size();
            EXPECT_TRUE(SameBits(engine::math::fromEuler(angles[k]), first[k])) << k;
            EXPECT_TRUE(SameBits(engine::math::fromEuler(angles[k]), first[k])) << k;
        }
    // And the rotation is the one the angles say: yaw about up, then pitch, then roll.
    const engine::Vec3 turned = engine::math::fromEuler({0, 90, 0}) * engine::math::forward();
    EXPECT_NEAR(turned.x, 1.0f, 1e-6f);
    EXPECT_NEAR(turned.z, 0.0f, 1e-6f);
}

}  // namespace
