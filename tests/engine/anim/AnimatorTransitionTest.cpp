/*
 * Checks how an Animator picks its next state from an AnimatorController: parameter conditions,
 * triggers, exit times, transitions from any state, and direct jumps. Each test builds a small
 * controller in code, attaches it through the fixture's animatorFor, then advances frames with
 * steps and reads back the state name or time. Parameters have to be set before the steps that
 * should react to them, because transitions are taken while a frame runs. Expected times are
 * counted in frames, and the frame that enters a state already counts towards its time.
 */
#include <functional>
#include <string>

#include "engine/io/Log.h"
#include "tests/engine/anim/AnimatorFixture.h"

using namespace engine;

namespace {

class AnimatorTransitionTest : public animtest::AnimatorFixture {};

// Builds the two-state controller behind each row of the condition table. The callback receives
// the A-to-B transition by reference, so the conditions it adds land in the controller that is
// returned. bt starts out true for the whenFalse rows: a bool that began false would let them fire
// without any change.
std::shared_ptr<AnimatorController> machine(const std::function<void(AnimatorTransition&)>& condition) {
    auto c = std::make_shared<AnimatorController>("Conditions");
    c->addBool("b").addBool("bt", true).addInt("i").addFloat("f").addTrigger("t");
    c->addState("A", 1.0f, true);
    // No transition leads out of B, so an animator that arrives there stays for the later check.
    c->addState("B", 1.0f, true);
    condition(c->addTransition("A", "B"));
    return c;
}

}  // namespace

TEST_F(AnimatorTransitionTest, EveryConditionKindDecidesTheTransition) {
    using Set = std::function<void(Animator&)>;
    // One row: condition puts the tests on the transition, set changes parameters just before the
    // first frame, and fires says whether B must be reached.
    struct Case {
        const char* label;
        std::function<void(AnimatorTransition&)> condition;
        Set set;
        bool fires;
    };
    // For rows where the starting values alone decide.
    const Set nothing = [](Animator&) {};
    // Comparison rows come in pairs at the limit: whenGreater("i", 2) fires at 3 but not at 2,
    // which pins it as strict. The float limit 0.5 is exact in binary, so its equal rows really
    // compare equal values. In the last row b is true while i keeps its starting value, so one
    // condition out of two must not be enough.
    const Case cases[] = {
        {"bool true, set", [](auto& t) { t.whenTrue("b"); }, [](Animator& a) { a.setBool("b", true); }, true},
        {"bool true, unset", [](auto& t) { t.whenTrue("b"); }, nothing, false},
        {"bool false, cleared", [](auto& t) { t.whenFalse("bt"); }, [](Animator& a) { a.setBool("bt", false); }, true},
        {"bool false, default true", [](auto& t) { t.whenFalse("bt"); }, nothing, false},
        {"int equals, equal", [](auto& t) { t.whenEquals("i", 2); }, [](Animator& a) { a.setInteger("i", 2); }, true},
        {"int equals, other", [](auto& t) { t.whenEquals("i", 2); }, [](Animator& a) { a.setInteger("i", 3); }, false},
        {"int not equal, other", [](auto& t) { t.whenNotEqual("i", 2); }, [](Animator& a) { a.setInteger("i", -2); }, true},
        {"int not equal, equal", [](auto& t) { t.whenNotEqual("i", 2); }, [](Animator& a) { a.setInteger("i", 2); }, false},
        {"int greater, above", [](auto& t) { t.whenGreater("i", 2); }, [](Animator& a) { a.setInteger("i", 3); }, true},
        {"int greater, equal", [](auto& t) { t.whenGreater("i", 2); }, [](Animator& a) { a.setInteger("i", 2); }, false},
        {"int less, below", [](auto& t) { t.whenLess("i", 2); }, [](Animator& a) { a.setInteger("i", 1); }, true},
        {"int less, equal", [](auto& t) { t.whenLess("i", 2); }, [](Animator& a) { a.setInteger("i", 2); }, false},
        {"float greater, above", [](auto& t) { t.whenGreater("f", 0.5f); }, [](Animator& a) { a.setFloat("f", 0.51f); }, true},
        {"float greater, equal", [](auto& t) { t.whenGreater("f", 0.5f); }, [](Animator& a) { a.setFloat("f", 0.5f); }, false},
        {"float less, below", [](auto& t) { t.whenLess("f", 0.5f); }, [](Animator& a) { a.setFloat("f", 0.49f); }, true},
        {"float less, equal", [](auto& t) { t.whenLess("f", 0.5f); }, [](Animator& a) { a.setFloat("f", 0.5f); }, false},
        {"trigger, set", [](auto& t) { t.whenTrigger("t"); }, [](Animator& a) { a.setTrigger("t"); }, true},
        {"trigger, set and reset", [](auto& t) { t.whenTrigger("t"); },
         [](Animator& a) { a.setTrigger("t"); a.resetTrigger("t"); }, false},
        {"trigger, unset", [](auto& t) { t.whenTrigger("t"); }, nothing, false},
        {"all of two, both", [](auto& t) { t.whenTrue("b").whenGreater("i", 1); },
         [](Animator& a) { a.setBool("b", true); a.setInteger("i", 5); }, true},
        {"all of two, one", [](auto& t) { t.whenTrue("b").whenGreater("i", 1); },
         [](Animator& a) { a.setBool("b", true); }, false},
    };
    // Each row gets its own controller and animator, so no parameter or trigger left by one row
    // reaches the next.
    for (const Case& c : cases) {
        // Adds the label to a failure below, which would otherwise not say which row it came from.
        SCOPED_TRACE(c.label);
        auto controller = machine(c.condition);
        ASSERT_TRUE(controller->validate().empty());
        Animator& a = animatorFor(controller);
        c.set(a);
        steps(1);
        EXPECT_EQ(a.currentStateName(), c.fires ? "B" : "A");
        // Three further frames show that the outcome holds: a taken transition isn't undone and a
        // refused one isn't merely late.
        steps(3);
        EXPECT_EQ(a.currentStateName(), c.fires ? "B" : "A");
        // a refers to a component of this object and must not be used past here.
        world.destroy(a.sceneObject());
    }
}

TEST_F(AnimatorTransitionTest, ATriggerIsConsumedByTheOneTransitionThatTakesIt) {
    auto c = std::make_shared<AnimatorController>("Customer");
    c->addTrigger("sit").addTrigger("stand");
    c->addState("Idle", 1.0f, true);
    c->addState("Sit", 0.5f, false);
    c->addState("Seated", 2.0f, true);
    c->addAnyStateTransition("Sit").whenTrigger("sit");
    c->addTransition("Sit", "Seated").withExitTime(1.0f);
    c->addTransition("Seated", "Idle").whenTrigger("stand");
    Animator& a = animatorFor(c);
    a.setTrigger("sit");
    steps(1);
    EXPECT_EQ(a.currentStateName(), "Sit");
    // Were sit still set, the any-state transition would pull the animator out of Seated and back
    // into Sit later on.
    EXPECT_FALSE(a.isTriggerSet("sit"));
    // No second entry: Sit plays on instead of restarting.
    steps(10);
    EXPECT_EQ(a.currentStateName(), "Sit");
    // One frame from the entering step plus ten more; a restart would have thrown the time back.
    EXPECT_NEAR(a.stateTime(), 11 * animtest::kFrame, 1e-5f);
    // A trigger no transition can take yet stays set until one can.
    a.setTrigger("stand");
    // 1 + 10 + 19 makes 30 frames, the whole 0.5 s clip. Sit is left only in the frame after the
    // one that reaches its end.
    steps(19);
    EXPECT_EQ(a.currentStateName(), "Sit");
    EXPECT_TRUE(a.isTriggerSet("stand"));
    steps(1);
    EXPECT_EQ(a.currentStateName(), "Seated");
    // stand has been set since Sit, yet Seated still gets a frame of its own, because a frame
    // takes at most one transition.
    steps(1);
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_FALSE(a.isTriggerSet("stand"));
}

TEST_F(AnimatorTransitionTest, ExitTimeHoldsTheTransitionUntilTheSourceHasPlayedFarEnough) {
    auto c = std::make_shared<AnimatorController>("Exit");
    c->addBool("go");
    c->addState("Drop", 1.0f, false);
    c->addState("After", 1.0f, true);
    c->addState("Other", 1.0f, true);
    // Both parts must hold. The first animator never sets go, so it passes the halfway point and
    // runs on to the transition at 1.0.
    c->addTransition("Drop", "Other").withExitTime(0.5f).whenTrue("go");
    c->addTransition("Drop", "After").withExitTime(1.0f);
    Animator& a = animatorFor(c);
    steps(60);
    // The clip has just played out; the transition is taken on the next frame, so it is seen at 1.
    EXPECT_EQ(a.currentStateName(), "Drop");
    EXPECT_EQ(a.normalizedTime(), 1.0f);
    steps(1);
    EXPECT_EQ(a.currentStateName(), "After");
    EXPECT_NEAR(a.normalizedTime(), animtest::kFrame, 1e-6f);

    // A second animator on the same controller, with its own time and parameters. Frame 30 brings
    // it to 0.5 and frame 31 takes the transition to Other.
    Animator& b = animatorFor(c, "b");
    b.setBool("go", true);  // set early: it still waits for half the clip
    steps(30);
    EXPECT_EQ(b.currentStateName(), "Drop");
    steps(1);
    EXPECT_EQ(b.currentStateName(), "Other");
}

TEST_F(AnimatorTransitionTest, AnyStateComesFirstThenTheStatesOwnInOrderOneTransitionPerFrame) {
    auto c = std::make_shared<AnimatorController>("Order");
    c->addBool("walk").addBool("panic");
    c->addState("Idle", 1.0f, true);
    c->addState("Walk", 1.0f, true);
    c->addState("Run", 1.0f, true);
    c->addState("Panic", 1.0f, true);
    c->addTransition("Idle", "Walk").whenTrue("walk");
    c->addTransition("Idle", "Run").whenTrue("walk");  // never reached: the first one wins
    // walk is already true here, so without the limit of one transition per frame the first step
    // could run through Walk straight to Run.
    c->addTransition("Walk", "Run").whenTrue("walk");
    c->addAnyStateTransition("Panic").whenTrue("panic");
    Animator& a = animatorFor(c);
    a.setBool("walk", true);
    steps(1);
    EXPECT_EQ(a.currentStateName(), "Walk");
    steps(1);
    EXPECT_EQ(a.currentStateName(), "Run");
    a.setBool("panic", true);
    steps(1);
    EXPECT_EQ(a.currentStateName(), "Panic");
    // It may not re-enter itself: Panic plays on.
    steps(20);
    EXPECT_EQ(a.currentStateName(), "Panic");
    // 21 frames: the one that entered Panic and the 20 after it. panic stays true throughout, so
    // only the rule against re-entry lets the time grow.
    EXPECT_NEAR(a.stateTime(), 21 * animtest::kFrame, 1e-5f);
}

TEST_F(AnimatorTransitionTest, AnAnyStateTransitionAllowedToItselfRestartsTheState) {
    auto c = std::make_shared<AnimatorController>("Self");
    c->addBool("hit");
    c->addState("Idle", 1.0f, true);
    c->addState("Hit", 1.0f, false);
    c->addAnyStateTransition("Hit").whenTrue("hit").allowTransitionToSelf();
    Animator& a = animatorFor(c);
    a.setBool("hit", true);
    // hit stays true, so each frame enters Hit anew. Only the last frame's advance is left, where
    // a single entry would show ten.
    steps(10);
    EXPECT_EQ(a.currentStateName(), "Hit");
    EXPECT_NEAR(a.stateTime(), animtest::kFrame, 1e-6f);
}

TEST_F(AnimatorTransitionTest, PlayJumpsToAStateAndUnknownStatesAreIgnored) {
    auto c = std::make_shared<AnimatorController>("Play");
    c->addState("Idle", 1.0f, true);
    c->addState("Cook", 2.0f, true);
    Animator& a = animatorFor(c);
    steps(5);
    // Takes effect without a step. The second argument is a fraction of the clip: 0.25 of the 2 s
    // Cook is half a second in.
    a.play("Cook", 0.25f);
    EXPECT_TRUE(a.isInState("Cook"));
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.25f);
    // Emptied first, so the message found below comes from the play call that follows.
    Log::clearRecent();
    a.play("Missing");
    EXPECT_TRUE(a.isInState("Cook"));
    EXPECT_TRUE(Log::contains("Animator state 'Missing' does not exist in controller 'Play'"));
}

// An animator that has sat in a state for many frames, nothing holding, still notices each thing that
// can change the choice: a parameter set anew, a trigger, an exit time reached, a transition added.
TEST_F(AnimatorTransitionTest, AnAnimatorIdlingInAStateStillTakesATransitionOnceItHolds) {
    auto c = std::make_shared<AnimatorController>("Idle");
    c->addBool("go").addTrigger("jump").addInt("n");
    c->addState("A", 1.0f, true);
    c->addState("B", 1.0f, true);
    c->addState("C", 0.5f, false);
    c->addState("D", 1.0f, true);
    c->addTransition("A", "B").whenTrue("go");
    c->addTransition("B", "A").whenFalse("go");
    c->addAnyStateTransition("C").whenTrigger("jump");
    c->addTransition("C", "A").withExitTime(1.0f);
    Animator& a = animatorFor(c);
    steps(30);
    ASSERT_TRUE(a.isInState("A"));
    // Set to what it already was: nothing to take; then to a new value: taken in the next frame.
    a.setBool("go", false);
    steps(10);
    EXPECT_TRUE(a.isInState("A"));
    a.setBool("go", true);
    steps(1);
    EXPECT_TRUE(a.isInState("B"));
    steps(20);
    a.setBool("go", false);
    steps(1);
    EXPECT_TRUE(a.isInState("A"));
    // A trigger from any state, then the exit time of a state that waits on nothing else.
    steps(20);
    a.setTrigger("jump");
    steps(1);
    EXPECT_TRUE(a.isInState("C"));
    // With the entering frame this makes 30; C is left in the 31st.
    steps(29);
    EXPECT_TRUE(a.isInState("C")) << "half a second is 30 frames";
    steps(2);
    EXPECT_TRUE(a.isInState("A"));
    // A parameter nothing tests, then a transition added while the animator idles.
    a.setInteger("n", 4);
    steps(10);
    EXPECT_TRUE(a.isInState("A"));
    // The running animator shares this controller, so the addition reaches it directly. n has
    // already been 4 for ten frames and isn't set again, so the new transition itself has to
    // prompt a fresh look.
    c->addTransition("A", "D").whenEquals("n", 4);
    steps(1);
    EXPECT_TRUE(a.isInState("D"));
    // Back on after being switched off: the default state, and the choice is made afresh.
    a.setEnabled(false);
    a.setEnabled(true);
    a.setInteger("n", 4);
    steps(2);
    EXPECT_TRUE(a.isInState("D"));
}
