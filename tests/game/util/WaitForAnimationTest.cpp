#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "game/util/Utility.h"

namespace {

std::shared_ptr<const engine::AnimatorController> actorController(float sitLength) {
    auto c = std::make_shared<engine::AnimatorController>("Actor");
    c->addTrigger("sit").addTrigger("stand");
    c->addState("Idle", 1.0f, true);
    c->addState("Sit", sitLength, false);
    c->addState("Sitting", 1.0f, true);
    c->addState("Waved", 0.5f, false);  // no way out: a played-out clip that stays so
    c->addAnyStateTransition("Sit").whenTrigger("sit");
    // Played out, the clip hands over at once: the wait must still see the end of "Sit".
    c->addTransition("Sit", "Sitting").withExitTime(1.0f);
    return c;
}

// Sets a trigger (if any) on its first frame and waits for the animation, like a customer sitting down.
// `wait` tracks the wait itself; `act` is the customer's own routine awaiting it.
class Actor : public engine::Behaviour<Actor> {
public:
    engine::Ref<engine::Animator> anim;
    std::string trigger;
    bool awaitIt = false;  // run the wait inside the actor's own routine instead of on its own
    engine::RoutineHandle wait;
    std::uint64_t startFrame = 0;
    std::uint64_t actEndFrame = 0;
    bool actEnded = false;

    void start() override {
        startFrame = engine::Time::frameCount();
        if (!trigger.empty()) anim->setTrigger(trigger);
        if (awaitIt)
            startRoutine(act());
        else
            wait = startRoutine(Utility::WaitForAnimation(anim));
    }

    engine::Routine act() {
        co_await Utility::WaitForAnimation(anim);
        actEnded = true;
        actEndFrame = engine::Time::frameCount();
    }
};

struct WaitForAnimationTest : ::testing::Test {
    engine::World world;
    // Normalized time of the actor's animator at the end of each frame stepped by runUntilEnded.
    std::vector<float> trace;
    // State of the animator at the end of the frame the wait ended in.
    std::string stateAtEnd;

    Actor& makeActor(std::shared_ptr<const engine::AnimatorController> controller, std::string trigger,
                     bool awaitIt = false) {
        engine::SceneObject& obj = world.createObject("Customer");
        engine::Animator& anim = controller ? obj.addComponent<engine::Animator>(std::move(controller))
                                            : obj.addComponent<engine::Animator>();
        Actor& actor = obj.addComponent<Actor>();
        actor.anim = &anim;
        actor.trigger = std::move(trigger);
        actor.awaitIt = awaitIt;
        return actor;
    }

    // Steps until the wait is over (or a generous limit); returns the frames it took from its start.
    int runUntilEnded(Actor& actor, float dt, int limit = 200) {
        trace.clear();
        stateAtEnd.clear();
        world.step(dt);  // the actor's first frame starts the wait
        trace.push_back(actor.anim ? actor.anim->normalizedTime() : 0.0f);
        for (int i = 0; i < limit && actor.wait.running(); ++i) {
            world.step(dt);
            trace.push_back(actor.anim ? actor.anim->normalizedTime() : 0.0f);
        }
        if (actor.wait.running()) return -1;
        if (actor.anim) stateAtEnd = actor.anim->currentStateName();
        return static_cast<int>(engine::Time::frameCount() - actor.startFrame);
    }
};

}  // namespace

TEST_F(WaitForAnimationTest, EndsOnTheFirstFrameThatSeesTheClipPlayedOut) {
    struct Case {
        const char* what;
        float sitLength;
        std::string trigger;
        float dt;
        float timeScale;
        int expectedFrames;
        const char* expectedStateAfter;  // at the end of that frame, after the animator's own step
    };
    // The trigger is acted on in the frame it is set; from then on each frame adds dt x time scale to
    // the clip, and the wait reads it before the animators step in the next frame.
    const std::vector<Case> cases = {
        {"half-second clip at 0.1 s frames", 0.5f, "sit", 0.1f, 1.0f, 5, "Sitting"},
        {"same clip at half speed takes twice as long", 0.5f, "sit", 0.1f, 0.5f, 10, "Sitting"},
        {"clip that ends between frames", 0.45f, "sit", 0.1f, 1.0f, 5, "Sitting"},
        {"clip of no length is over at once, yet one frame passes", 0.0f, "sit", 0.1f, 1.0f, 1, "Sitting"},
        {"a looping state counts its first play", 0.5f, "", 0.1f, 1.0f, 10, "Idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.time().timeScale = c.timeScale;
        Actor& actor = makeActor(actorController(c.sitLength), c.trigger);
        EXPECT_EQ(runUntilEnded(actor, c.dt), c.expectedFrames);
        EXPECT_EQ(stateAtEnd, c.expectedStateAfter);
        // The wait read what the previous frame left: played out then, not yet the frame before.
        const std::size_t n = trace.size();
        ASSERT_GE(n, 2u);
        EXPECT_GE(trace[n - 2], 1.0f);
        if (n >= 3) {
            EXPECT_LT(trace[n - 3], 1.0f);
        }
        world.destroy(actor.sceneObject());
        world.step(c.dt);
    }
}

TEST_F(WaitForAnimationTest, AnAwaitingRoutineGoesOnOnceTheClipPlayedOut) {
    Actor& alone = makeActor(actorController(0.5f), "sit");
    const int waitFrames = runUntilEnded(alone, 0.1f);
    ASSERT_EQ(waitFrames, 5);

    Actor& customer = makeActor(actorController(0.5f), "sit", true);
    for (int i = 0; i < 20 && !customer.actEnded; ++i) world.step(0.1f);
    ASSERT_TRUE(customer.actEnded);
    const auto frames = static_cast<int>(customer.actEndFrame - customer.startFrame);
    // The engine may hand control back to the awaiting routine on the frame after the wait ended.
    EXPECT_GE(frames, waitFrames);
    EXPECT_LE(frames, waitFrames + 1);
}

TEST_F(WaitForAnimationTest, NeverEndsOnTheFrameItStarts) {
    // The state has played out before the wait begins.
    Actor& actor = makeActor(actorController(0.5f), "");
    actor.anim->play("Waved", 1.0f);
    ASSERT_GE(actor.anim->normalizedTime(), 1.0f);
    world.step(0.1f);
    EXPECT_TRUE(actor.wait.running());
    world.step(0.1f);
    EXPECT_FALSE(actor.wait.running());
    EXPECT_EQ(engine::Time::frameCount() - actor.startFrame, 1u);
}

TEST_F(WaitForAnimationTest, KeepsWaitingWhileTheClipIsPausedByTimeScaleZero) {
    Actor& actor = makeActor(actorController(0.5f), "sit");
    world.step(0.1f);
    world.time().timeScale = 0.0f;
    for (int i = 0; i < 50; ++i) world.step(0.1f);
    EXPECT_TRUE(actor.wait.running());
    EXPECT_TRUE(actor.anim->isInState("Sit"));
    world.time().timeScale = 1.0f;
    for (int i = 0; i < 4; ++i) world.step(0.1f);
    EXPECT_TRUE(actor.wait.running());
    world.step(0.1f);
    EXPECT_FALSE(actor.wait.running());
}

TEST_F(WaitForAnimationTest, EndsWhenThereIsNothingThatCouldFinish) {
    // No controller: nothing would ever play out.
    Actor& bare = makeActor(nullptr, "");
    EXPECT_EQ(runUntilEnded(bare, 0.1f), 1);

    // The animator goes away mid-wait.
    Actor& actor = makeActor(actorController(10.0f), "sit");
    world.step(0.1f);
    world.step(0.1f);
    ASSERT_TRUE(actor.wait.running());
    world.destroy(*actor.anim.get());
    world.step(0.1f);  // destroyed at the end of this frame
    EXPECT_TRUE(actor.wait.running());
    world.step(0.1f);
    EXPECT_FALSE(actor.wait.running());
}
