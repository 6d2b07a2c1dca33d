// Pacing of the display loop on a clock that moves only when the test or the pacer's sleep moves it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/FramePacer.h"

namespace {

// One steady loop: the target rate, display rate and work per frame go in, the expected frame time
// and whether the pacer sleeps come out.
struct PaceCase {
    std::string name;
    int targetFps;
    double displaySync;  // 0: no vsync
    double workSeconds;  // per frame, before the next beginFrame
    double expectedFrameTime;
    bool sleeps;
};

}  // namespace

TEST(FramePacerTest, FramesComeAtTheTargetRateUnlessTheDisplayPacesThem) {
    const std::vector<PaceCase> cases{
        {"30 fps without vsync sleeps the rest of each frame", 30, 0, 0.005, 1.0 / 30, true},
        {"60 fps without vsync", 60, 0, 0.002, 1.0 / 60, true},
        {"vsync at the target rate paces the loop itself", 60, 60, 0.0167, 0.0167, false},
        {"vsync faster than the target: the limiter still holds 30", 30, 60, 0.0167, 1.0 / 30, true},
        {"vsync slower than the target: no extra sleep", 120, 60, 0.0167, 0.0167, false},
        {"no target: as fast as the work allows", 0, 0, 0.004, 0.004, false},
        {"work longer than a frame: no sleep, the frame is as long as the work", 60, 0, 0.03, 0.03, false},
    };
    for (const PaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ManualClock clock;
        engine::FramePacer pacer(clock);
        pacer.setDisplaySync(c.displaySync);
        // The first call has no earlier frame to measure, so it only starts the schedule and its
        // result is left unchecked.
        pacer.beginFrame(c.targetFps);
        for (int i = 0; i < 60; ++i) {
            clock.advance(c.workSeconds);
            EXPECT_NEAR(pacer.beginFrame(c.targetFps), c.expectedFrameTime, 1e-9);
        }
        EXPECT_EQ(clock.sleptSeconds() > 0, c.sleeps);
        if (c.sleeps) {
            // Sleep fills exactly what the work leaves over: at 30 fps with 5 ms of work that is
            // 60 * (0.0333 - 0.005) = 1.7 s.
            EXPECT_NEAR(clock.sleptSeconds(), 60 * (c.expectedFrameTime - c.workSeconds), 1e-6);
        }
    }
}

TEST(FramePacerTest, ADisplayThatSaysItSyncsButDoesNotWaitCannotLetTheLoopSpin) {
    // Target 60 matches the display and 0 sets no target; in both cases the pacer must hold a
    // frame to at least 0.8 of a refresh, 13.3 ms at 60 Hz.
    for (int target : {60, 0}) {
        SCOPED_TRACE(target);
        engine::ManualClock clock;
        engine::FramePacer pacer(clock);
        pacer.setDisplaySync(60);
        pacer.beginFrame(target);
        // Frames that cost nothing and swaps that return at once: 100 of them still take 100 * 0.8 / 60 s.
        for (int i = 0; i < 100; ++i) EXPECT_NEAR(pacer.beginFrame(target), 0.8 / 60, 1e-9);
        EXPECT_NEAR(clock.sleptSeconds(), 100 * 0.8 / 60, 1e-6);
    }
}

TEST(FramePacerTest, ALateFrameMovesTheScheduleInsteadOfABurstOfShortFrames) {
    engine::ManualClock clock;
    engine::FramePacer pacer(clock);
    pacer.beginFrame(30);
    clock.advance(0.2);  // a stall of six frames
    EXPECT_NEAR(pacer.beginFrame(30), 0.2, 1e-9);
    // Had the schedule kept its old slots, these frames would already be overdue and return after
    // 1 ms each. Counted from the late frame, each sleeps 32.3 ms on top of its 1 ms of work.
    for (int i = 0; i < 5; ++i) {
        clock.advance(0.001);
        EXPECT_NEAR(pacer.beginFrame(30), 1.0 / 30, 1e-9);
    }
}

TEST(FramePacerTest, AStallIsHandedOnAsOneFrameOfAtMostAQuarterSecond) {
    engine::ManualClock clock;
    engine::FramePacer pacer(clock);
    EXPECT_NEAR(pacer.beginFrame(30), 1.0 / 30, 1e-9);  // the first frame has no measure yet
    clock.advance(5);
    // The 0.2 s stall in the test above is under the limit and reported whole; 5 s is cut to the
    // constant itself, hence the exact comparison.
    EXPECT_EQ(pacer.beginFrame(30), engine::FramePacer::kMaxFrameTime);
}

// Runs on real time, so only the lower bound is checked: the system may wake a sleeper late.
TEST(FramePacerTest, TheSteadyClockSleepsAtLeastAsLongAsAsked) {
    engine::SteadyClock clock;
    const double start = clock.now();
    clock.sleepFor(0.01);
    EXPECT_GE(clock.now() - start, 0.01);
}
