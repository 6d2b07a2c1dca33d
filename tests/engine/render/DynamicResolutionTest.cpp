#include "engine/render/DynamicResolution.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr double kPeriod = 1.0 / 30;

struct ScaleRun {
    float finalScale = 0;
    int stepsDown = 0;
    int stepsUp = 0;
    int stepsAfter = 0;  // steps taken after `settleBy` seconds
};

// Frames at 30 a second for `seconds`, each busy for cost(scale) of the scale then drawn with.
ScaleRun Play(engine::DynamicResolution& r, double seconds, const std::function<double(float)>& cost, float ceiling,
         double settleBy = 1e9, double start = 0) {
    ScaleRun out;
    float scale = r.scale(ceiling);
    int stepsBefore = 0;
    for (double t = start; t < start + seconds; t += kPeriod) {
        if (t >= settleBy && stepsBefore == 0) stepsBefore = r.stepsDown() + r.stepsUp() + 1;
        scale = r.onFrame(t, cost(scale), kPeriod, ceiling);
    }
    out.finalScale = scale;
    out.stepsDown = r.stepsDown();
    out.stepsUp = r.stepsUp();
    out.stepsAfter = stepsBefore ? r.stepsDown() + r.stepsUp() - (stepsBefore - 1) : 0;
    return out;
}

}  // namespace

TEST(DynamicResolution, FramesThatMissTheTargetStepDownToTheFloorAndNoFurther) {
    engine::DynamicResolution r;
    const ScaleRun run = Play(r, 30, [](float) { return 2 * kPeriod; }, 1.0f);
    EXPECT_FLOAT_EQ(run.finalScale, 0.5f);
    EXPECT_EQ(run.stepsDown, 10) << "0.05 at a time from 1.0 to 0.5";
    EXPECT_EQ(run.stepsUp, 0);
}

TEST(DynamicResolution, ItGoesDownSmoothlyOneStepASecondAtMost) {
    engine::DynamicResolution r;
    Play(r, 3, [](float) { return 2 * kPeriod; }, 1.0f);
    EXPECT_LE(r.stepsDown(), 3);
    EXPECT_GE(r.stepsDown(), 2);
}

TEST(DynamicResolution, WithHeadroomItComesBackUpToTheTiersScaleAndNoHigher) {
    engine::DynamicResolution r;
    Play(r, 30, [](float) { return 2 * kPeriod; }, 0.8f);
    ASSERT_FLOAT_EQ(r.scale(0.8f), 0.5f);
    const ScaleRun run = Play(r, 30, [](float s) { return 0.2 * kPeriod * s * s; }, 0.8f, 1e9, 30);
    EXPECT_FLOAT_EQ(run.finalScale, 0.8f);
    EXPECT_EQ(run.stepsUp, 6);
}

// A frame whose cost has a fixed part and a part that grows with the pixels settles on the largest scale
// it can hold and stays there: no step up into a miss, no steps at all once settled.
TEST(DynamicResolution, ItSettlesWhereTheFrameFitsAndDoesNotOscillate) {
    engine::DynamicResolution r;
    auto cost = [](float s) { return 0.010 + 0.040 * s * s; };  // 50 ms at full scale, 32.5 ms at 0.75
    const ScaleRun run = Play(r, 120, cost, 1.0f, 20);
    EXPECT_NEAR(run.finalScale, 0.75f, 1e-4f);
    EXPECT_EQ(run.stepsAfter, 0);
    EXPECT_EQ(run.stepsUp, 0);
}

// Between the thresholds nothing moves: a frame at 80 % of its period neither misses nor has the headroom
// a step up needs.
TEST(DynamicResolution, ALoadBetweenTheThresholdsHoldsTheScale) {
    engine::DynamicResolution r;
    Play(r, 30, [](float) { return 2 * kPeriod; }, 1.0f);
    const ScaleRun run = Play(r, 60, [](float) { return 0.8 * kPeriod; }, 1.0f, 1e9, 30);
    EXPECT_FLOAT_EQ(run.finalScale, 0.5f);
    EXPECT_EQ(run.stepsUp, 0);
}

// A scale just stepped down from is not tried again at once, even when the frames at the lower scale
// promise room for it (a cost the pixel count does not predict).
TEST(DynamicResolution, AScaleThatMissedIsNotRetriedForAWhile) {
    engine::DynamicResolution r;
    // Cheap below 0.95, far too dear at 0.95 and up.
    auto cost = [](float s) { return s > 0.9f + 1e-4f ? 3 * kPeriod : 0.2 * kPeriod; };
    Play(r, 9, cost, 1.0f);
    EXPECT_LE(r.stepsDown() + r.stepsUp(), 4) << "down from 1.0, down from 0.95, up to 0.95 at most once";
    EXPECT_LE(r.scale(1.0f), 0.95f);
}

// The first frames (uploads, shaders) and long frames among short ones later on are not a frame rate
// to adapt to.
TEST(DynamicResolution, TheFirstSecondAndLoneHitchesMoveNothing) {
    engine::DynamicResolution r;
    auto cost = [n = 0](float) mutable {
        ++n;
        if (n <= 20) return 10 * kPeriod;   // the start: two thirds of a second of slow frames
        if (n % 4 == 0) return 3 * kPeriod;  // and later one frame in four three times too long
        return 0.5 * kPeriod;
    };
    const ScaleRun run = Play(r, 30, cost, 1.0f);
    EXPECT_FLOAT_EQ(run.finalScale, 1.0f);
    EXPECT_EQ(run.stepsDown, 0);
}
