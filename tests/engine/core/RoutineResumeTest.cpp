#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace routine_resume_test {
namespace {

// Counts the routine frames torn down: a guard lives in each frame and notes its end.
int g_framesFreed = 0;
struct FrameGuard {
    FrameGuard() = default;
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;
    ~FrameGuard() { ++g_framesFreed; }
};

class Mixer : public Behaviour<Mixer> {
public:
    std::vector<std::string> log;
    bool flag = false;
    RoutineHandle victim;

    Routine scaled() {
        for (;;) {
            co_await waitSeconds(0.05f);
            log.push_back("scaled");
        }
    }
    Routine everyFrame() {
        for (;;) {
            co_await nextFrame();
            log.push_back("frame");
        }
    }
    Routine real() {
        for (;;) {
            co_await waitRealSeconds(0.05f);
            log.push_back("real");
        }
    }
    Routine untilFlag() {
        for (;;) {
            co_await waitUntil([this] { return flag; });
            log.push_back("until");
            co_await nextFrame();
        }
    }
    // Stops a routine started after it, one the pass has not reached yet.
    Routine stopper() {
        co_await nextFrame();
        stopRoutine(victim);
        log.push_back("stopper");
    }
    Routine guarded(int frames) {
        FrameGuard guard;
        for (int i = 0; i < frames; ++i) co_await nextFrame();
    }
    Routine guardedStoppingItself() {
        FrameGuard guard;
        stopAllRoutines();
        co_await nextFrame();
        log.push_back("never");
    }
    Routine guardedForever() {
        FrameGuard guard;
        for (;;) co_await waitSeconds(100);
    }
};

class RoutineResumeTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_framesFreed = 0;
        mixer = &world.createObject("mixer").addComponent<Mixer>();
        world.step(1.0f / 60);
    }
    void frame(float dt = 1.0f / 60) { world.step(dt); }
    World world;
    Mixer* mixer = nullptr;
};

}  // namespace

TEST_F(RoutineResumeTest, RoutinesOfEveryKindOfWaitResumeInTheOrderTheyStarted) {
    mixer->startRoutine(mixer->scaled());
    mixer->startRoutine(mixer->everyFrame());
    mixer->startRoutine(mixer->real());
    mixer->startRoutine(mixer->untilFlag());
    frame(0.02f);
    EXPECT_EQ(mixer->log, (std::vector<std::string>{"frame"}));
    mixer->log.clear();
    mixer->flag = true;
    frame(0.04f);  // both timed waits are over now
    EXPECT_EQ(mixer->log, (std::vector<std::string>{"scaled", "frame", "real", "until"}));
    mixer->log.clear();
    frame(0.02f);
    EXPECT_EQ(mixer->log, (std::vector<std::string>{"frame"}));  // "until" slept this frame: next one
}

TEST_F(RoutineResumeTest, ARoutineStoppedByOneResumedBeforeItIsNotResumed) {
    mixer->startRoutine(mixer->stopper());
    mixer->victim = mixer->startRoutine(mixer->everyFrame());
    frame();
    EXPECT_EQ(mixer->log, (std::vector<std::string>{"stopper"}));
    frame();
    EXPECT_EQ(mixer->log, (std::vector<std::string>{"stopper"}));
    EXPECT_EQ(world.routines().count(), 0u);
}

// However a routine ends, its frame is torn down by the next pass over the routines, not kept for good.
TEST_F(RoutineResumeTest, TheFrameOfAnEndedRoutineIsFreed) {
    mixer->startRoutine(mixer->guarded(2));
    frame();
    EXPECT_EQ(g_framesFreed, 0);
    frame();
    EXPECT_EQ(g_framesFreed, 1);  // ran to its end in this pass

    RoutineHandle h = mixer->startRoutine(mixer->guardedForever());
    frame();
    mixer->stopRoutine(h);
    EXPECT_EQ(g_framesFreed, 1);
    frame();
    EXPECT_EQ(g_framesFreed, 2);  // stopped from outside

    mixer->startRoutine(mixer->guardedStoppingItself());
    EXPECT_EQ(g_framesFreed, 2);
    frame();
    EXPECT_EQ(g_framesFreed, 3);  // stopped from inside itself as it started
    EXPECT_TRUE(mixer->log.empty());

    mixer->startRoutine(mixer->guardedForever());
    mixer->sceneObject().setActive(false);
    frame();
    EXPECT_EQ(g_framesFreed, 4);  // its object went inactive
    mixer->sceneObject().setActive(true);

    mixer->startRoutine(mixer->guardedForever());
    world.destroy(mixer->sceneObject());
    frame();
    frame();
    EXPECT_EQ(g_framesFreed, 5);  // its object was destroyed
    EXPECT_EQ(world.routines().count(), 0u);
}

}  // namespace routine_resume_test
