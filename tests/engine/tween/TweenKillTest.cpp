/*
 * Checks how tweens end other than by running out: by target, by handle, by owner or all at once,
 * and what a callback may do meanwhile. The tests start tweens, step the world to a known frame,
 * kill or destroy something, then step well past the natural end to catch late callbacks. Counters
 * captured by reference record which callbacks ran, so they must outlive the steps that follow.
 * Destroying an object takes effect at the end of a frame, which is why a step follows before the
 * result is checked.
 */
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;

namespace {

class TweenKillTest : public tweentest::TweenFixture {};

// The counter lives outside the component, so it can still be read after the component is
// destroyed. It must be set before hit() runs, because hit() dereferences it.
class Owner : public Behaviour<Owner> {
public:
    int* calls = nullptr;
    void hit() { ++*calls; }
};

}  // namespace

TEST_F(TweenKillTest, KillingATargetStopsAllItsTweensWithOrWithoutCompleting) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "complete" : "plain kill");
        Transform& t = object("t");
        Transform& other = object("other");
        int moveDone = 0, scaleDone = 0, otherDone = 0;
        tween::move(t, {4, 0, 0}, 1.0f).onComplete([&] { ++moveDone; });
        tween::scale(t, 3.0f, 1.0f).setDelay(2.0f).onComplete([&] { ++scaleDone; });  // not started yet
        tween::move(other, {4, 0, 0}, 1.0f).onComplete([&] { ++otherDone; });
        // Half a second in, the move is halfway and the scale is still inside its 2 s delay. The
        // kill below must count both, so a waiting tween belongs to its target too.
        steps(30);
        const Vec3 mid = t.position();
        ASSERT_TRUE(tween::isTweening(t));
        EXPECT_EQ(tween::killTarget(t, complete), 2);
        EXPECT_FALSE(tween::isTweening(t));
        EXPECT_TRUE(tween::isTweening(other));
        if (complete) {
            EXPECT_EQ(moveDone, 1);
            EXPECT_EQ(scaleDone, 1);
            EXPECT_EQ(t.position(), Vec3(4, 0, 0));
            EXPECT_EQ(t.localScale(), Vec3(3.0f));
        } else {
            EXPECT_EQ(moveDone, 0);
            EXPECT_EQ(scaleDone, 0);
            EXPECT_EQ(t.position(), mid);
        }
        // 200 frames are about 3.3 s, longer than the scale's 2 s delay plus 1 s run, so a tween
        // that survived the kill would show up here.
        steps(200);
        EXPECT_EQ(moveDone, complete ? 1 : 0);
        EXPECT_EQ(scaleDone, complete ? 1 : 0);
        EXPECT_EQ(otherDone, 1);
        EXPECT_EQ(t.position(), complete ? Vec3(4, 0, 0) : mid);
        EXPECT_EQ(tween::killTarget(t, complete), 0);
        world.destroy(t.sceneObject());
        world.destroy(other.sceneObject());
        // Lets the destruction happen before the next round creates objects with the same names.
        steps(1);
    }
}

TEST_F(TweenKillTest, CompletingJumpsToTheEndOfTheLastCycle) {
    struct Case {
        LoopType type;
        int cycles;
        float endX;
    };
    // With a move from 0 to 1, Yoyo ends back at 0 after an even number of cycles and at 1 after
    // an odd one. Incremental adds 1 per cycle, so 4 cycles end at 4, while Restart ends at 1
    // however often it runs.
    const Case cases[] = {{LoopType::Yoyo, 2, 0.0f}, {LoopType::Yoyo, 3, 1.0f}, {LoopType::Incremental, 4, 4.0f},
                          {LoopType::Restart, 5, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cycles);
        Transform& t = object("t");
        int completes = 0;
        Tween h = tween::moveX(t, 1.0f, 1.0f).setLoops(c.cycles, c.type).onComplete([&] { ++completes; });
        steps(10);
        h.complete();
        EXPECT_EQ(t.position().x, c.endX);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(h.alive());
        // The handle is dead by now, so neither completing nor killing it again may call back a
        // second time.
        h.complete();
        EXPECT_EQ(tween::kill(h, true), 0);
        EXPECT_EQ(completes, 1);
        world.destroy(t.sceneObject());
        steps(1);
    }
}

TEST_F(TweenKillTest, KillingAHandleLeavesTheOtherTweensOfItsTarget) {
    Transform& t = object("t");
    // The callbacks add 1, 10 and 100, so the sum tells which of them ran: 10 means the scale
    // alone.
    int done = 0;
    Tween mover = tween::moveX(t, 5.0f, 0.5f).onComplete([&] { done += 1; });
    tween::scale(t, 2.0f, 0.5f).onComplete([&] { done += 10; });
    steps(5);
    EXPECT_EQ(tween::kill(mover), 1);
    EXPECT_FALSE(mover.alive());
    EXPECT_TRUE(tween::isTweening(t));
    // Setters on a dead handle do nothing.
    mover.setDelay(0).onComplete([&] { done += 100; });
    steps(30);
    EXPECT_EQ(done, 10);
    EXPECT_LT(t.position().x, 5.0f);
    EXPECT_EQ(tween::kill(Tween{}), 0);
}

TEST_F(TweenKillTest, ADestroyedTargetsTweensDieWithoutCallbacks) {
    Transform& t = object("doomed");
    Transform& child = world.createObject("child", &t).transform();
    int calls = 0;
    // Updates up to frame 31 are legitimate, since the target lives until the end of that frame.
    // Only later ones are counted.
    tween::move(t, {1, 1, 1}, 1.0f).onComplete([&] { ++calls; }).onUpdate([&] {
        if (world.time().frameCount > 31) ++calls;
    });
    tween::localRotate(child, Vec3(0, 90, 0), 1.0f).setLoops(-1, LoopType::Yoyo).onStepComplete([&] { ++calls; });
    // The 0.8 s delay lasts 48 frames, so this tween is still waiting when its target goes in
    // frame 31 and must not start afterwards.
    tween::scale(child, 2.0f, 0.5f).setDelay(0.8f).onStart([&] { ++calls; });
    steps(30);
    world.destroy(t.sceneObject());
    steps(1);  // destroyed at the end of this frame
    EXPECT_EQ(tweens().count(), 0u);
    steps(120);
    EXPECT_EQ(calls, 0);
    // Passes the child's address as a plain pointer, so the query needs no live Transform.
    EXPECT_FALSE(tweens().isTweening(static_cast<const void*>(&child)));
}

TEST_F(TweenKillTest, LinkedCallsDieWithTheirOwner) {
    SceneObject& o = world.createObject("owner");
    SceneObject& bar = world.createObject("bar");
    int calls = 0;
    Owner& owner = o.addComponent<Owner>();
    owner.calls = &calls;
    // This link is to a component and the next one to a whole object, so both kinds of owner are
    // covered.
    tween::delayedCall(0.5f, [&owner] { owner.hit(); }).setLink(owner);
    // Adding 1000 per update keeps these apart from the single calls: 11001 is 11 updates plus one
    // unlinked call, and a surviving owner call would make it 11002.
    tween::value(0, 1, 0.5f, [&calls](float) { calls += 1000; }).setLink(bar);
    tween::delayedCall(0.5f, [&calls] { calls += 1; });  // not linked: still runs
    steps(10);
    world.destroy(owner);  // only the component: its object lives on
    world.destroy(bar);
    steps(40);
    // Both go at the end of frame 11, so the value tween ran 11 frames.
    EXPECT_EQ(calls, 1 + 11 * 1000);
    EXPECT_TRUE(o.components().empty());
}

TEST_F(TweenKillTest, ACallbackMayStartTheNextTweenOnTheSameTarget) {
    Transform& t = object("chef");
    std::vector<std::string> log;
    tween::move(t, {1, 0, 0}, 0.3f).setEase(Ease::Linear).onComplete([&] {
        log.push_back("first@" + std::to_string(world.time().frameCount));
        // A finished tween no longer counts as running when its own completion callback is called.
        EXPECT_TRUE(tween::isTweening(t) == false);
        tween::move(t, {1, 0, 2}, 0.3f).setEase(Ease::Linear).onComplete([&] {
            log.push_back("second@" + std::to_string(world.time().frameCount));
        });
        EXPECT_TRUE(tween::isTweening(t));
    });
    steps(18);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "first@18");
    EXPECT_EQ(t.position(), Vec3(1, 0, 0));  // the new tween starts on the next frame
    // Nine frames are half of 0.3 s, so z has gone linearly from 0 to 1 on its way to 2.
    steps(9);
    EXPECT_NEAR(t.position().z, 1.0f, 1e-4f);
    steps(9);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "second@36");  // 0.6 s after the first started
    EXPECT_EQ(t.position(), Vec3(1, 0, 2));
}

TEST_F(TweenKillTest, ACallbackMayKillItsOwnTargetAndTweensDueInTheSameFrame) {
    Transform& t = object("t");
    int first = 0, second = 0, third = 0;
    // The order is nested: this callback completes the scale tween, whose callback runs its own
    // kill and finds nothing left, and only then does the move to -1 begin. That is why the kill
    // returns 1 and the new move survives.
    tween::moveX(t, 1.0f, 0.5f).onComplete([&] {
        ++first;
        // Kills (and completes) the scale tween due this same frame; this tween is already done.
        EXPECT_EQ(tween::killTarget(t, true), 1);
        tween::moveX(t, -1.0f, 0.5f).onComplete([&] { ++third; });
    });
    tween::scale(t, 2.0f, 0.5f).onComplete([&] {
        ++second;
        tween::killTarget(t);  // would kill the fresh tween, had it not already been completed above
    });
    steps(30);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(t.localScale(), Vec3(2.0f));
    // The scale callback's killTarget ran inside the first callback, before the fresh tween existed.
    EXPECT_TRUE(tween::isTweening(t));
    steps(30);
    EXPECT_EQ(third, 1);
    EXPECT_EQ(t.position().x, -1.0f);
    EXPECT_EQ(first + second, 2);
}

TEST_F(TweenKillTest, AKillInsideAnUpdateCallbackEndsTheTweenAtOnce) {
    Transform& t = object("t");
    int updates = 0, completes = 0;
    // Declared before the assignment so the update callback can capture it by reference. The
    // callback first runs during the steps, when the handle is already set.
    Tween h;
    h = tween::moveX(t, 1.0f, 1.0f).onUpdate([&] {
        if (++updates == 3) h.kill();
    }).onComplete([&] { ++completes; });
    steps(60);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenKillTest, TheLaterTweenOnTheSameValueWins) {
    Transform& door = object("door");
    tween::move(door, {1, 0, 0}, 0.2f);
    tween::move(door, {2, 0, 0}, 0.2f);
    tween::move(door, {3, 0, 0}, 0.2f);
    // All three moves end on frame 12, so the final position shows whose write comes last.
    steps(12);
    EXPECT_EQ(door.position(), Vec3(3, 0, 0));
}

TEST_F(TweenKillTest, KillAllCompletesEveryTweenOnce) {
    Transform& a = object("a");
    int done = 0;
    tween::moveX(a, 2.0f, 1.0f).onComplete([&] { ++done; });
    tween::delayedCall(5.0f, [&] { ++done; });
    // An endless tween has no last cycle, yet completing it through killAll still calls onComplete
    // once.
    tween::value(0, 1, 1, [](float) {}).setLoops(-1).onComplete([&] { ++done; });
    steps(3);
    EXPECT_EQ(tweens().killAll(true), 3);
    EXPECT_EQ(done, 3);
    EXPECT_EQ(a.position().x, 2.0f);
    EXPECT_EQ(tweens().count(), 0u);
    // 400 frames are about 6.7 s, past the 5 s at which the delayed call would have fired.
    steps(400);
    EXPECT_EQ(done, 3);
}
