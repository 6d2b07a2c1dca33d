/*
 * Checks how tweens count cycles and wait out delays, in exact frames. The tests run tweens of
 * known length, stop on the frame before or on which something is due, and compare callback counts
 * and positions there. Most use linear easing, so the expected position is plain arithmetic; the
 * others compare with evaluateEase or look at counts and end values. Time left over in a frame
 * carries into the next cycle or into the tween after its delay, which the tests with long frames
 * pin down.
 */
#include <string>

#include "tests/engine/tween/TweenFixture.h"

using namespace engine;

namespace {
class TweenLoopDelayTest : public tweentest::TweenFixture {};

// Labels the trace of a failing case; a value outside the three enumerators gives "?".
const char* loopName(LoopType t) {
    switch (t) {
        case LoopType::Restart: return "Restart";
        case LoopType::Yoyo: return "Yoyo";
        case LoopType::Incremental: return "Incremental";
    }
    return "?";
}
}  // namespace

TEST_F(TweenLoopDelayTest, LoopsRunTheirCyclesAndEndWhereTheirTypeSays) {
    struct Case {
        LoopType type;
        int cycles;
        float endX;        // from 1 towards 3
        float afterFirst;  // x where the second cycle begins, on the frame the first one ends
    };
    // Each cycle covers 2 units. Incremental with 3 cycles therefore ends at 1 + 3 * 2 = 7 and
    // begins its second cycle at 3, while Restart jumps back to 1 and Yoyo turns round at 3.
    const Case cases[] = {
        {LoopType::Restart, 3, 3.0f, 1.0f},     {LoopType::Yoyo, 2, 1.0f, 3.0f},
        {LoopType::Yoyo, 3, 3.0f, 3.0f},        {LoopType::Incremental, 3, 7.0f, 3.0f},
        {LoopType::Restart, 1, 3.0f, 3.0f},     {LoopType::Restart, 0, 3.0f, 3.0f},  // 0 cycles: once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(loopName(c.type)) + " x" + std::to_string(c.cycles));
        Transform& t = object("t", {1, 0, 0});
        // The trailing underscore keeps the counter from hiding the fixture's steps(), which is
        // called below.
        int steps_ = 0, completes = 0;
        tween::moveX(t, 3.0f, 0.5f)
            .setEase(Ease::Linear)
            .setLoops(c.cycles, c.type)
            .onStepComplete([&] { ++steps_; })
            .onComplete([&] { ++completes; });
        const int cycles = std::max(1, c.cycles);
        steps(30);
        EXPECT_EQ(steps_, 1);
        EXPECT_EQ(completes, cycles == 1 ? 1 : 0);
        if (cycles > 1) {
            EXPECT_NEAR(t.position().x, c.afterFirst, 1e-4f);
            // One frame moves x by 2/30, about 0.067: enough to differ from the turning point, yet
            // within the 0.1 tolerance.
            steps(1);
            EXPECT_NEAR(t.position().x, c.afterFirst, 0.1f);
            EXPECT_NE(t.position().x, c.afterFirst);
            // 30 + 1 frames have run, so this brings the total to 30 per cycle: with 3 cycles, 59
            // more make 90.
            steps(30 * cycles - 31);
        }
        EXPECT_EQ(steps_, cycles);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(t.position().x, c.endX);
        steps(60);
        EXPECT_EQ(steps_, cycles);
        EXPECT_EQ(completes, 1);
        world.destroy(t.sceneObject());
        steps(1);
    }
}

TEST_F(TweenLoopDelayTest, EndlessLoopsNeverCompleteAndStopWhenKilled) {
    Transform& arrow = object("arrow", {0, 50, 0});
    int cycles = 0, completes = 0;
    Tween h = tween::localMoveY(arrow, -100.0f, 1.0f)
                  .setRelative()
                  .setEase(Ease::OutSine)
                  .setLoops(-1, LoopType::Restart)
                  .onStepComplete([&] { ++cycles; })
                  .onComplete([&] { ++completes; });
    // 600 frames are 10 s, so ten whole cycles have ended and the eleventh is about to begin.
    steps(600);
    EXPECT_EQ(cycles, 10);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(h.alive());
    steps(30);
    // Each cycle restarts from the start: the relative offset is not added again.
    EXPECT_NEAR(arrow.localPosition().y, 50.0f - 100.0f * evaluateEase(Ease::OutSine, 0.5f), 1e-2f);
    tween::kill(h);
    const float y = arrow.localPosition().y;
    steps(60);
    EXPECT_EQ(arrow.localPosition().y, y);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(h.alive());
}

TEST_F(TweenLoopDelayTest, ALongFrameRunsEveryCycleItCovers) {
    Transform& t = object("t");
    int cycles = 0, completes = 0;
    tween::moveX(t, 1.0f, 0.1f).setLoops(5, LoopType::Yoyo).onStepComplete([&] { ++cycles; }).onComplete([&] {
        ++completes;
    });
    steps(1, 0.25f);  // 2.5 cycles
    EXPECT_EQ(cycles, 2);
    EXPECT_NEAR(t.position().x, evaluateEase(kDefaultEase, 0.5f), 1e-3f);
    // The two frames add up to 0.5 s, which is all five cycles. The fifth runs forward, so the
    // tween ends at 1.
    steps(1, 0.25f);
    EXPECT_EQ(cycles, 5);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(t.position().x, 1.0f);
}

TEST_F(TweenLoopDelayTest, DelayHoldsTheStartAndTheStartValueIsReadWhenTheDelayEnds) {
    Transform& t = object("t", {0, 0, 0});
    int starts = 0, updates = 0, completes = 0;
    tween::moveX(t, 10.0f, 0.5f)
        .setDelay(0.5f)
        .setEase(Ease::Linear)
        .onStart([&] { ++starts; })
        .onUpdate([&] { ++updates; })
        .onComplete([&] { ++completes; });
    steps(10);
    t.setPosition({4, 0, 0});  // moved by someone else while the tween waits
    // 29 of the 30 delay frames have now passed, so nothing may have started or written to x.
    steps(19);
    EXPECT_EQ(t.position().x, 4.0f);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(updates, 0);
    steps(1);  // the delay is over; nothing of this frame is left for the tween
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(t.position().x, 4.0f, 1e-5f);
    // The start value was read as 4, so halfway to 10 is 7. Had it been read when the tween was
    // created, x would be 5.
    steps(15);
    EXPECT_NEAR(t.position().x, 7.0f, 1e-3f);
    steps(14);
    EXPECT_EQ(completes, 0);
    steps(1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(t.position().x, 10.0f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(updates, 31);  // the start frame plus 30 running frames
}

TEST_F(TweenLoopDelayTest, WhatIsLeftOfTheFrameThatEndsADelayRunsTheTween) {
    Transform& t = object("t");
    int completes = 0;
    std::uint64_t at = 0;
    // 0.3 s delay then 0.6 s, in frames of 0.2 s: 0.9 s in all, complete on the 5th frame (1.0 s).
    tween::moveX(t, 1.0f, 0.6f).setDelay(0.3f).setEase(Ease::Linear).onComplete([&] {
        ++completes;
        at = world.time().frameCount;
    });
    // After 0.4 s the delay of 0.3 s has been over for 0.1 s, so the second frame already moves
    // the tween by 0.1 / 0.6 of its way.
    steps(2, 0.2f);
    EXPECT_NEAR(t.position().x, 0.1f / 0.6f, 1e-4f);
    steps(3, 0.2f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(at, 5u);
}

TEST_F(TweenLoopDelayTest, OnlyTheFirstCycleWaitsForTheDelay) {
    Transform& t = object("t");
    int cycles = 0;
    tween::moveX(t, 1.0f, 0.25f).setDelay(0.5f).setLoops(3).onStepComplete([&] { ++cycles; });
    steps(30 + 15);
    EXPECT_EQ(cycles, 1);
    // Two more cycles of 15 frames fit in here only without further waiting. Were the delay
    // repeated, the second cycle would end on frame 90, and the count at frame 75 would still be
    // 1.
    steps(30);
    EXPECT_EQ(cycles, 3);
}
