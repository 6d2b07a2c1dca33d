/*
 * Drives coroutine routines and named delayed calls by stepping a world by hand, so the time that
 * passes is whatever the test hands to step. Runner's coroutines append to a shared log or count
 * ticks, and the tests compare these after a known number of frames. Starting a routine runs it up
 * to its first wait before startRoutine returns; later steps resume it. Caller does the same job
 * for calls made by method name, with counters instead of a log.
 */
#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

class Runner : public Behaviour<Runner> {
public:
    // Holds markers in the order they were reached, so comparing the whole vector checks order as
    // well as presence.
    std::vector<std::string> log;
    // The handle selfStopping passes to stopRoutine; the test must store it before the next step.
    RoutineHandle current;
    int ticks = 0;
    bool flag = false;

    Routine waitScaled(float s) {
        log.push_back("begin");
        co_await waitSeconds(s);
        log.push_back("end");
    }
    Routine waitReal(float s) {
        co_await waitRealSeconds(s);
        log.push_back("real");
    }
    // Counts before it waits, so n passes give n ticks, the first of them inside startRoutine. The
    // marker needs one more resume after the last tick: with n = 3 the ticks reach 3 after two
    // frames and "frames" is logged in the third.
    Routine frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++ticks;
            co_await nextFrame();
        }
        log.push_back("frames");
    }
    Routine child() {
        log.push_back("child.begin");
        co_await nextFrame();
        co_await nextFrame();
        log.push_back("child.end");
    }
    Routine parent() {
        log.push_back("parent.begin");
        co_await child();
        log.push_back("parent.end");
    }
    // The co_return is what makes this function a coroutine, since it has no co_await; it ends
    // without ever waiting.
    Routine immediateChild() {
        log.push_back("quick");
        co_return;
    }
    Routine parentOfImmediate() {
        co_await immediateChild();
        log.push_back("after.quick");
    }
    Routine selfStopping() {
        co_await nextFrame();  // lets the caller store the handle first
        log.push_back("a");
        stopRoutine(current);  // stopped from inside: runs on to the next wait and ends there
        log.push_back("b");
        co_await nextFrame();
        log.push_back("never");
    }
    Routine selfStoppingAll() {
        log.push_back("a");
        co_await nextFrame();
        stopAllRoutines();
        log.push_back("b");
        co_await nextFrame();
        log.push_back("never");
    }
    // The predicate reads the member through this, so a test can set flag between frames and the
    // next check sees it.
    Routine untilFlag() {
        co_await waitUntil([this] { return flag; });
        log.push_back("flag");
    }
    // The handle is taken by value and so lives in the coroutine's own frame, whatever happens to
    // the caller's variable during the wait.
    Routine waitOther(RoutineHandle other) {
        co_await other;
        log.push_back("other.done");
    }
};

// Gives each test a fresh world with one Runner, already stepped once so that the component's
// first frame is over before a routine is started. The runner pointer is borrowed from the world
// and must not be used once its object is destroyed.
struct Fixture : ::testing::Test {
    World world;
    Runner* runner = nullptr;
    void SetUp() override {
        runner = &world.createObject("runner").addComponent<Runner>();
        world.step(1.0f / 60);
    }
    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) world.step(dt);
    }
};

struct ScaleCase {
    float scale;
    int framesUntilDone;  // -1: never within the checked window
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScaleCase; without it a failing case would print the raw bytes of the struct.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << "time scale " << c.scale; }

class ScaledWaitTest : public Fixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaledWaitTest, WaitSecondsFollowsTheTimeScaleAndRealSecondsDoNot) {
    const ScaleCase c = GetParam();
    world.time().timeScale = c.scale;
    runner->startRoutine(runner->waitScaled(1.0f));
    runner->startRoutine(runner->waitReal(1.0f));
    // Both keep the first frame at which the marker was seen, or -1 if it never was. One second at
    // 0.1 per step takes 10 frames at scale 1; at scale 3 each step counts 0.3, so the fourth
    // reaches 1.2 and ends the wait; at scale 0 no scaled time passes. The real wait takes 10
    // frames in all three cases.
    int doneAt = -1, realAt = -1;
    for (int f = 1; f <= 120; ++f) {
        world.step(0.1f);
        auto has = [&](const char* s) { return std::find(runner->log.begin(), runner->log.end(), s) != runner->log.end(); };
        if (doneAt < 0 && has("end")) doneAt = f;
        if (realAt < 0 && has("real")) realAt = f;
    }
    EXPECT_EQ(doneAt, c.framesUntilDone);
    EXPECT_EQ(realAt, 10);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledWaitTest, ::testing::Values(ScaleCase{1, 10}, ScaleCase{3, 4}, ScaleCase{0, -1}),
                         testsupport::CaseName());

TEST_F(Fixture, RoutineRunsAtOnceUntilItsFirstWaitAndNeverResumesInTheSameFrame) {
    runner->startRoutine(runner->frames(3));
    EXPECT_EQ(runner->ticks, 1);
    frames(1);
    EXPECT_EQ(runner->ticks, 2);
    frames(2);
    EXPECT_EQ(runner->log, std::vector<std::string>{"frames"});
}

TEST_F(Fixture, AwaitingARoutineWaitsForItsEnd) {
    runner->startRoutine(runner->parent());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"parent.begin", "child.begin"}));
    frames(1);
    // After one frame the child sits in its second wait, so nothing new is logged and the parent
    // is still held.
    EXPECT_EQ(runner->log.size(), 2u);
    frames(1);
    // The parent carries on in the frame its child ends.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"parent.begin", "child.begin", "child.end", "parent.end"}));
}

TEST_F(Fixture, AwaitingARoutineThatEndsAtOnceCarriesOnWithoutWaiting) {
    runner->startRoutine(runner->parentOfImmediate());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"quick", "after.quick"}));
}

TEST_F(Fixture, RoutineStoppedFromInsideItselfRunsToItsNextWaitAndEndsThere) {
    runner->current = runner->startRoutine(runner->selfStopping());
    frames(1);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(runner->current.running());
    frames(3);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(Fixture, StopAllFromInsideARoutineAlsoLetsItFinishItsStep) {
    runner->startRoutine(runner->selfStoppingAll());
    runner->startRoutine(runner->frames(10));
    frames(3);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"a", "b"}));
    // Left alone, the second routine would have 1 tick from its start and 3 from the frames, 4 in
    // all; fewer shows that the stop reached it too.
    EXPECT_LT(runner->ticks, 4);
}

TEST_F(Fixture, RoutinesEndWhenTheObjectIsDeactivatedOrDestroyed) {
    runner->startRoutine(runner->frames(100));
    frames(2);
    const int before = runner->ticks;
    runner->sceneObject().setActive(false);
    // Switching the object back on must not revive the routine: the tick count stays where it was
    // before.
    runner->sceneObject().setActive(true);
    frames(3);
    EXPECT_EQ(runner->ticks, before);

    runner->startRoutine(runner->frames(100));
    world.destroy(runner->sceneObject());
    frames(3);
    EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(Fixture, InactiveObjectCannotStartARoutine) {
    runner->sceneObject().setActive(false);
    // The coroutine object is created here, but its body does not run until it is started, so a
    // refused start leaves ticks at 0.
    RoutineHandle h = runner->startRoutine(runner->frames(3));
    EXPECT_FALSE(h.running());
    EXPECT_EQ(runner->ticks, 0);
}

TEST_F(Fixture, WaitUntilAndWaitForAnotherRoutine) {
    RoutineHandle waiter = runner->startRoutine(runner->untilFlag());
    runner->startRoutine(runner->waitOther(waiter));
    frames(5);
    EXPECT_TRUE(runner->log.empty());
    runner->flag = true;
    frames(1);
    // The waiter checks after the routine it waits for, in the same pass, so both finish this frame.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"flag", "other.done"}));
}

// Delayed calls by name.
class Caller : public Behaviour<Caller> {
public:
    int pings = 0;
    int pongs = 0;
    void Ping() { ++pings; }
    void Pong() { ++pongs; }
    // Registers the methods under the strings that invoke, invokeRepeating and cancelInvoke take;
    // a new method needs an entry here before a test can call it by name.
    static void describe(TypeBuilder<Caller>& t) { t.method("Ping", &Caller::Ping).method("Pong", &Caller::Pong); }
};

struct InvokeCase {
    float scale;
    int pingsAfterOneRealSecond;
};
void PrintTo(const InvokeCase& c, std::ostream* os) { *os << "time scale " << c.scale; }

class InvokeTest : public ::testing::TestWithParam<InvokeCase> {};

TEST_P(InvokeTest, InvokeUsesScaledTime) {
    World world;
    Caller& c = world.createObject("c").addComponent<Caller>();
    world.time().timeScale = GetParam().scale;
    c.invoke("Ping", 0.5f);
    c.invokeRepeating("Pong", 0.0f, 0.25f);
    for (int i = 0; i < 60; ++i) world.step(1.0f / 60);
    EXPECT_EQ(c.pings, GetParam().pingsAfterOneRealSecond);
    // With time standing still Ping's 0.5 seconds never pass, and neither does the 0.25 before
    // Pong's second call, which leaves exactly one pong.
    if (GetParam().scale == 0) {
        EXPECT_EQ(c.pongs, 1);
    }  // the zero-delay call is due at once
}

INSTANTIATE_TEST_SUITE_P(Scales, InvokeTest, ::testing::Values(InvokeCase{1, 1}, InvokeCase{3, 1}, InvokeCase{0, 0}),
                         testsupport::CaseName());

TEST(InvokeNames, RepeatingCancelAndUnknownNames) {
    World world;
    Caller& c = world.createObject("c").addComponent<Caller>();
    c.invokeRepeating("Pong", 0.1f, 0.1f);
    for (int i = 0; i < 60; ++i) world.step(1.0f / 60);  // one second: calls at 0.1 .. 1.0
    // The tenth call falls right at the end of the last frame, so rounding in the summed 1/60
    // steps decides whether it is counted; both 9 and 10 are accepted.
    EXPECT_GE(c.pongs, 9);
    EXPECT_LE(c.pongs, 10);
    EXPECT_TRUE(c.isInvoking("Pong"));
    c.cancelInvoke("Pong");
    const int n = c.pongs;
    for (int i = 0; i < 30; ++i) world.step(1.0f / 60);
    EXPECT_EQ(c.pongs, n);
    c.invoke("NoSuchMethod", 0.0f);
    EXPECT_FALSE(c.isInvoking("NoSuchMethod"));
    c.invoke("Ping", 0.2f);
    world.destroy(c.sceneObject());
    // One step well past the 0.2 second delay, so a Ping that outlived its object would have come
    // due; the count is asked of the world because c went with its object.
    world.step(1.0f);
    EXPECT_EQ(world.invoker().count(), 0u);
}

}  // namespace
