// The closest-distance helpers, and the two hardest overlap tests, checked against slow independent
// references on many random cases (fixed seed, so every run sees the same cases).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "engine/physics/Distance.h"
#include "engine/physics/Overlap.h"

namespace engine {
namespace {

using namespace geometry;

// Minimum of a convex function on [0, 1].
float convexMin(const std::function<float(float)>& f) {
    float lo = 0.0f;
    float hi = 1.0f;
    for (int i = 0; i < 80; ++i) {
        const float m1 = lo + (hi - lo) / 3.0f;
        const float m2 = hi - (hi - lo) / 3.0f;
        if (f(m1) < f(m2))
            hi = m2;
        else
            lo = m1;
    }
    return std::min({f(0.0f), f(1.0f), f((lo + hi) * 0.5f)});
}

Vec3 at(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

struct Rng {
    std::mt19937 gen{12345};
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(gen); }
    Vec3 point(float range) { return {uniform(-range, range), uniform(-range, range), uniform(-range, range)}; }
    Vec3 extents() { return {uniform(0.05f, 2.0f), uniform(0.05f, 2.0f), uniform(0.05f, 2.0f)}; }
    Quat rotation() {
        std::normal_distribution<float> n;
        return glm::normalize(Quat(n(gen), n(gen), n(gen), n(gen)));
    }
};

TEST(DistanceTest, PointSegmentTable) {
    const Vec3 a{0, 0, 0};
    const Vec3 b{2, 0, 0};
    EXPECT_FLOAT_EQ(pointSegmentDistanceSq({1, 3, 0}, a, b), 9.0f);   // beside the middle
    EXPECT_FLOAT_EQ(pointSegmentDistanceSq({-1, 1, 0}, a, b), 2.0f);  // before the start
    EXPECT_FLOAT_EQ(pointSegmentDistanceSq({4, 0, 0}, a, b), 4.0f);   // past the end
    EXPECT_FLOAT_EQ(pointSegmentDistanceSq({1, 0, 0}, a, b), 0.0f);   // on it
    EXPECT_FLOAT_EQ(pointSegmentDistanceSq({0, 0, 2}, b, b), 8.0f);   // segment that is a point
    EXPECT_EQ(closestPointOnSegment({1.5f, -2, 7}, a, b), Vec3(1.5f, 0, 0));
}

TEST(DistanceTest, PointBoxTable) {
    const Vec3 h{1, 2, 3};
    EXPECT_FLOAT_EQ(pointBoxDistanceSq({0, 0, 0}, h), 0.0f);
    EXPECT_FLOAT_EQ(pointBoxDistanceSq({1, 2, 3}, h), 0.0f);     // a corner
    EXPECT_FLOAT_EQ(pointBoxDistanceSq({3, 0, 0}, h), 4.0f);     // off a face
    EXPECT_FLOAT_EQ(pointBoxDistanceSq({-2, -3, 0}, h), 2.0f);   // off an edge
    EXPECT_FLOAT_EQ(pointBoxDistanceSq({2, 3, -4}, h), 3.0f);    // off a corner
}

TEST(DistanceTest, SegmentBoxIntersectionTable) {
    const Vec3 h{1, 1, 1};
    EXPECT_TRUE(segmentIntersectsBox({-5, 0, 0}, {5, 0, 0}, h));       // straight through
    EXPECT_TRUE(segmentIntersectsBox({0.1f, 0.1f, 0.1f}, {0.2f, 0.2f, 0.2f}, h));  // inside
    EXPECT_TRUE(segmentIntersectsBox({0.5f, 0, 0}, {0.5f, 0, 0}, h));  // a point inside
    EXPECT_FALSE(segmentIntersectsBox({1.5f, 0, 0}, {1.5f, 0, 0}, h)); // a point outside
    EXPECT_FALSE(segmentIntersectsBox({2, 0, 0}, {5, 0, 0}, h));       // points away
    EXPECT_TRUE(segmentIntersectsBox({1, -5, 1}, {1, 5, 1}, h));       // runs along an edge
    EXPECT_FALSE(segmentIntersectsBox({1.01f, -5, 0}, {1.01f, 5, 0}, h));  // parallel, just outside
    EXPECT_FALSE(segmentIntersectsBox({3, 0, 0}, {0, 3, 0}, h));       // cuts past a corner
    EXPECT_TRUE(segmentIntersectsBox({1.5f, 0, 0}, {0, 1.5f, 0}, h));  // cuts through a corner
}

TEST(DistanceTest, SegmentSegmentMatchesSearch) {
    Rng rng;
    for (int i = 0; i < 1500; ++i) {
        const Vec3 p1 = rng.point(3), q1 = rng.point(3);
        Vec3 p2 = rng.point(3), q2 = rng.point(3);
        if (i % 5 == 0) q2 = p2 + (q1 - p1) * rng.uniform(-2, 2);  // parallel pairs
        if (i % 7 == 0) q2 = p2;                                    // a point against a segment
        const float got = std::sqrt(segmentSegmentDistanceSq(p1, q1, p2, q2));
        const float want = convexMin([&](float s) {
            const Vec3 p = at(p1, q1, s);
            return convexMin([&](float t) { return glm::length(p - at(p2, q2, t)); });
        });
        ASSERT_NEAR(got, want, 2e-3f) << "case " << i;
    }
}

TEST(DistanceTest, SegmentBoxMatchesSearch) {
    Rng rng;
    int touching = 0;
    for (int i = 0; i < 1500; ++i) {
        const Vec3 h = rng.extents();
        const Vec3 a = rng.point(4);
        Vec3 b = rng.point(4);
        if (i % 6 == 0) b = a + Vec3(0, 0, rng.uniform(-3, 3));  // parallel to a face
        const float got = std::sqrt(segmentBoxDistanceSq(a, b, h));
        const float want = convexMin([&](float t) { return std::sqrt(pointBoxDistanceSq(at(a, b, t), h)); });
        ASSERT_NEAR(got, want, 2e-3f) << "case " << i;
        touching += want == 0.0f ? 1 : 0;
    }
    EXPECT_GT(touching, 50);  // the cases cover meeting segments too
}

TEST(DistanceTest, BoxBoxAgreesWithEdgeReference) {
    // Two boxes meet exactly when an edge of one has a point in the other: the meeting volume has a
    // corner, and each of its corners is a box corner or an edge crossing a face.
    auto corner = [](const Obb& box, int k) {
        const Vec3 s{(k & 1) ? 1.0f : -1.0f, (k & 2) ? 1.0f : -1.0f, (k & 4) ? 1.0f : -1.0f};
        return box.center + box.rotation * (s * box.halfExtents);
    };
    auto edgeMeets = [&](const Obb& from, const Obb& into) {
        for (int k = 0; k < 8; ++k)
            for (int bit : {1, 2, 4}) {
                if (k & bit) continue;
                const Vec3 p = glm::conjugate(into.rotation) * (corner(from, k) - into.center);
                const Vec3 q = glm::conjugate(into.rotation) * (corner(from, k | bit) - into.center);
                if (segmentIntersectsBox(p, q, into.halfExtents)) return true;
            }
        return false;
    };
    Rng rng;
    int meeting = 0;
    for (int i = 0; i < 3000; ++i) {
        const Obb a{rng.point(0.5f), rng.extents(), rng.rotation()};
        const Obb b{rng.point(3.5f), rng.extents(), rng.rotation()};
        const bool want = edgeMeets(a, b) || edgeMeets(b, a);
        ASSERT_EQ(overlaps(a, b), want) << "case " << i;
        meeting += want ? 1 : 0;
    }
    EXPECT_GT(meeting, 300);
    EXPECT_LT(meeting, 2700);
}

TEST(DistanceTest, CapsuleBoxAgreesWithSearch) {
    Rng rng;
    int meeting = 0;
    int checked = 0;
    for (int i = 0; i < 3000; ++i) {
        const Obb box{rng.point(0.5f), rng.extents(), rng.rotation()};
        const Capsule cap{rng.point(3.5f), rng.point(3.5f), rng.uniform(0, 1.5f)};
        const Vec3 a = glm::conjugate(box.rotation) * (cap.a - box.center);
        const Vec3 b = glm::conjugate(box.rotation) * (cap.b - box.center);
        const float dist =
            convexMin([&](float t) { return std::sqrt(pointBoxDistanceSq(at(a, b, t), box.halfExtents)); });
        if (std::fabs(dist - cap.radius) < 1e-3f) continue;  // too close to call for the reference
        ++checked;
        const bool want = dist < cap.radius;
        ASSERT_EQ(overlaps(cap, box), want) << "case " << i;
        meeting += want ? 1 : 0;
    }
    EXPECT_GT(checked, 2900);
    EXPECT_GT(meeting, 300);
    EXPECT_LT(meeting, checked - 300);
}

}  // namespace
}  // namespace engine
