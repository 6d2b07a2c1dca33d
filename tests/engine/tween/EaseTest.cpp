/*
 * Checks the easing curves by running through every value of the enum and comparing evaluateEase
 * with properties that all curves share, with known values and with each other. The helpers sort
 * out the curves that may leave the range 0 to 1 or turn back on the way, as these are exempt from
 * the test for a steady rise. The names are checked for a round trip in both directions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// Relies on the enum values running from 0 without gaps up to Count, so that a new curve placed
// before Count is tested without further changes here.
Ease easeAt(int i) { return static_cast<Ease>(i); }
constexpr int kEaseCount = static_cast<int>(Ease::Count);

// These curves leave the range 0 to 1 on the way; InBack, for one, is at about -0.088 halfway.
bool overshoots(Ease e) {
    switch (e) {
        case Ease::InBack: case Ease::OutBack: case Ease::InOutBack:
        case Ease::InElastic: case Ease::OutElastic: case Ease::InOutElastic:
            return true;
        default:
            return false;
    }
}
// Bounces fall back on the way: OutBounce first touches 1 near t = 0.36 and is down to 0.765625 at
// 0.5.
bool bounces(Ease e) { return e == Ease::InBounce || e == Ease::OutBounce || e == Ease::InOutBounce; }

}  // namespace

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndJoinsItsEnds) {
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease e = easeAt(i);
        SCOPED_TRACE(easeName(e));
        EXPECT_EQ(evaluateEase(e, 0.0f), 0.0f);
        EXPECT_EQ(evaluateEase(e, 1.0f), 1.0f);
        // The pinned ends must agree with the curve itself, or a tween would jump on its last frame.
        EXPECT_NEAR(evaluateEase(e, 1e-5f), 0.0f, 0.01f);
        EXPECT_NEAR(evaluateEase(e, 1.0f - 1e-5f), 1.0f, 0.01f);
        // Out of range input is clamped.
        EXPECT_EQ(evaluateEase(e, -0.5f), 0.0f);
        EXPECT_EQ(evaluateEase(e, 1.5f), 1.0f);
        // NaN fails every comparison, so a plain range check would let it through; it has to count
        // as the start.
        EXPECT_EQ(evaluateEase(e, std::nanf("")), 0.0f);
    }
}

TEST(EaseTest, MidpointsMatchTheirCurves) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Values follow from the formulas: InCirc at 0.6 is 1 - √(1 - 0.36) = 0.2, and InOutQuad at
    // 0.25 is 2 * 0.0625 = 0.125. Quarter points are used for some InOut curves, since at the
    // middle they all give 0.5.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},          {Ease::Linear, 0.2f, 0.2f},
        {Ease::InSine, 0.5f, 0.29289322f},   {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.5f, 0.5f},       {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},  {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},     {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.6f, 0.2f},          {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(easeName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(evaluateEase(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, OutCurvesMirrorTheirInCurves) {
    const std::pair<Ease, Ease> pairs[] = {
        {Ease::InSine, Ease::OutSine},   {Ease::InQuad, Ease::OutQuad},     {Ease::InCubic, Ease::OutCubic},
        {Ease::InQuart, Ease::OutQuart}, {Ease::InQuint, Ease::OutQuint},   {Ease::InExpo, Ease::OutExpo},
        {Ease::InCirc, Ease::OutCirc},   {Ease::InBack, Ease::OutBack},     {Ease::InElastic, Ease::OutElastic},
        {Ease::InBounce, Ease::OutBounce},
    };
    for (const auto& [in, out] : pairs) {
        SCOPED_TRACE(easeName(out));
        // An Out curve is its In curve turned by half a turn: InQuad(0.5) = 0.25 makes
        // OutQuad(0.5) = 0.75. The ends are left out, as they are pinned separately.
        for (float t = 0.05f; t < 1.0f; t += 0.05f) EXPECT_NEAR(evaluateEase(out, t), 1.0f - evaluateEase(in, 1.0f - t), 1e-5f);
    }
}

TEST(EaseTest, PlainCurvesRiseSteadilyInsideTheUnitRange) {
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease e = easeAt(i);
        if (overshoots(e) || bounces(e)) continue;
        SCOPED_TRACE(easeName(e));
        // Starting from 0 also makes the first comparison a check that the curve does not dip
        // below 0.
        float last = 0.0f;
        for (int k = 1; k <= 100; ++k) {
            // Dividing instead of adding up 0.01 makes the last sample exactly 1.
            const float v = evaluateEase(e, k / 100.0f);
            EXPECT_GE(v, last);
            EXPECT_LE(v, 1.0f);
            last = v;
        }
    }
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRejected) {
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease e = easeAt(i);
        // Must stop on failure, because the next line dereferences the optional.
        ASSERT_TRUE(easeFromName(easeName(e)).has_value()) << easeName(e);
        EXPECT_EQ(*easeFromName(easeName(e)), e);
    }
    // Matching is strict about case, and an empty name does not fall back to the default curve.
    EXPECT_FALSE(easeFromName("outQuad").has_value());
    EXPECT_FALSE(easeFromName("").has_value());
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}
