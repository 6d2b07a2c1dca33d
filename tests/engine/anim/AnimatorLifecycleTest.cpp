/*
 * Checks what happens to an Animator as its object is switched off, disabled, destroyed or cloned,
 * and how unknown parameters and faulty controllers are reported. Tests step the world by fixed
 * frames and compare state names and state times, where a time that starts from zero again reveals
 * a reset. Tests of messages search the log's recent lines, which are cleared before each test so
 * that the counts belong to it alone.
 */
#include <algorithm>
#include <string>

#include "engine/anim/AnimatorSystem.h"
#include "engine/io/Log.h"
#include "tests/engine/anim/AnimatorFixture.h"

using namespace engine;
using animtest::kFrame;

namespace {

class AnimatorLifecycleTest : public animtest::AnimatorFixture {
protected:
    void SetUp() override { Log::clearRecent(); }
};

// Each call builds a new controller. cookAnimNum and walkSpeed start at 1, not 0, so a return to
// the defaults can be told from plain zeroing.
std::shared_ptr<AnimatorController> walker() {
    auto c = std::make_shared<AnimatorController>("Walker");
    c->addBool("walk").addInt("cookAnimNum", 1).addFloat("walkSpeed", 1.0f).addTrigger("drop");
    c->addState("Idle", 1.0f, true);
    c->addState("Walk", 1.0f, true);
    c->addTransition("Idle", "Walk").whenTrue("walk");
    c->addTransition("Walk", "Idle").whenFalse("walk");
    return c;
}

std::size_t linesWith(const std::string& fragment) {
    const auto& r = Log::recent();
    return static_cast<std::size_t>(
        std::count_if(r.begin(), r.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
}

}  // namespace

TEST_F(AnimatorLifecycleTest, InactiveAnimatorsStandStillAndStartOverWhenReactivated) {
    Animator& a = animatorFor(walker());
    a.setBool("walk", true);
    a.setInteger("cookAnimNum", 3);
    steps(30);
    ASSERT_EQ(a.currentStateName(), "Walk");
    a.sceneObject().setActive(false);
    // The reset happens inside setActive, before any further step: state and parameters are back
    // at the controller's defaults.
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_FALSE(a.getBool("walk"));
    EXPECT_EQ(a.getInteger("cookAnimNum"), 1);
    steps(30);
    EXPECT_EQ(a.stateTime(), 0.0f);
    a.sceneObject().setActive(true);
    steps(6);
    // walk went back to false with the reset, so nothing leads out of Idle, and the six frames
    // count from zero.
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_NEAR(a.stateTime(), 6 * kFrame, 1e-6f);
}

TEST_F(AnimatorLifecycleTest, ADisabledAnimatorStandsStillAndADestroyedOneLeavesTheSystem) {
    Animator& a = animatorFor(walker(), "a");
    Animator& b = animatorFor(walker(), "b");
    steps(1);
    EXPECT_EQ(world.subsystem<AnimatorSystem>().count(), 2u);
    a.setEnabled(false);
    steps(10);
    // The one frame a had played is gone too: disabling resets the state time instead of freezing
    // it.
    EXPECT_EQ(a.stateTime(), 0.0f);
    // b played the first frame and the ten after it, untouched by a being disabled.
    EXPECT_NEAR(b.stateTime(), 11 * kFrame, 1e-6f);
    world.destroy(b.sceneObject());
    steps(1);
    // Zero although a still exists: the system counts enabled animators only, and b has been
    // destroyed.
    EXPECT_EQ(world.subsystem<AnimatorSystem>().count(), 0u);
    a.setEnabled(true);
    steps(2);
    EXPECT_NEAR(a.stateTime(), 2 * kFrame, 1e-6f);
}

namespace {
// Adds an animator from inside its first Update.
class LateAnimator : public Behaviour<LateAnimator> {
public:
    Animator* added = nullptr;
    void update() override {
        // The check on added limits this to the first update; without it, each frame would add
        // another animator.
        if (!added) added = &sceneObject().addComponent<Animator>(walker());
    }
};
}  // namespace

TEST_F(AnimatorLifecycleTest, AnAnimatorEnabledDuringAFrameStartsCountingOnTheNext) {
    LateAnimator& spawner = world.createObject("late").addComponent<LateAnimator>();
    steps(1);
    ASSERT_NE(spawner.added, nullptr);
    // The frame in which the animator was added does not count for it.
    EXPECT_EQ(spawner.added->stateTime(), 0.0f);
    spawner.added->setBool("walk", true);
    steps(1);
    EXPECT_EQ(spawner.added->currentStateName(), "Walk");
    // The frame that enters Walk already counts toward it, so the time is one frame, not zero.
    EXPECT_NEAR(spawner.added->stateTime(), kFrame, 1e-6f);
}

TEST_F(AnimatorLifecycleTest, ClonesShareTheControllerAndCopyTheParameters) {
    auto c = walker();
    SceneObject& tpl = world.createTemplate("ChefTemplate");
    Animator& original = tpl.addComponent<Animator>(c);
    original.setInteger("cookAnimNum", 2);
    original.setFloat("walkSpeed", 1.5f);
    SceneObject& copy = world.instantiate(tpl);
    Animator* clone = copy.getComponent<Animator>();
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone, &original);
    // The same controller object, not an equal copy.
    EXPECT_EQ(clone->controller().get(), c.get());
    // 2 and 1.5 are the values set on the template; the controller's own defaults would give 1 for
    // both.
    EXPECT_EQ(clone->getInteger("cookAnimNum"), 2);
    EXPECT_EQ(clone->getFloat("walkSpeed"), 1.5f);
    // Each copy plays on its own.
    clone->setBool("walk", true);
    steps(2);
    EXPECT_EQ(clone->currentStateName(), "Walk");
    EXPECT_EQ(original.currentStateName(), "Idle");
    EXPECT_FALSE(original.getBool("walk"));
    EXPECT_EQ(original.stateTime(), 0.0f);  // templates never run
}

TEST_F(AnimatorLifecycleTest, UnknownOrMismatchedParametersLogOnceAndDoNothing) {
    Animator& a = animatorFor(walker());
    a.setBool("sit", true);
    a.setBool("sit", false);
    a.setTrigger("sit");
    EXPECT_FALSE(a.getBool("sit"));
    // Three setter calls and one getter used the name, yet there is one line: the report is made
    // once per name, whichever method meets it first.
    EXPECT_EQ(linesWith("'sit' does not exist in controller 'Walker'"), 1u);
    EXPECT_EQ(a.getInteger("nope"), 0);
    EXPECT_EQ(a.getFloat("nope"), 0.0f);
    EXPECT_EQ(linesWith("'nope'"), 1u);
    // Right name, wrong kind: the value is untouched.
    a.setFloat("cookAnimNum", 7.0f);
    a.setFloat("cookAnimNum", 8.0f);
    EXPECT_EQ(a.getInteger("cookAnimNum"), 1);
    EXPECT_EQ(linesWith("'cookAnimNum' of controller 'Walker' is a Int, not a Float"), 1u);
    // drop is a trigger, so setting it as a bool counts as the wrong kind and must not fire it.
    a.setBool("drop", true);
    EXPECT_FALSE(a.isTriggerSet("drop"));
    EXPECT_FALSE(a.hasParameter("sit"));
    EXPECT_TRUE(a.hasParameter("drop"));
    steps(5);
    EXPECT_EQ(a.currentStateName(), "Idle");

    // Without a controller, getters return neutral values (false, an empty name, 0) and stepping
    // the world must still work.
    Animator& bare = world.createObject("bare").addComponent<Animator>();
    bare.setBool("walk", true);
    EXPECT_FALSE(bare.getBool("walk"));
    EXPECT_EQ(bare.currentStateName(), "");
    EXPECT_EQ(bare.normalizedTime(), 0.0f);
    steps(2);
    EXPECT_EQ(linesWith("Animator without a controller: setBool 'walk' ignored"), 1u);
}

TEST_F(AnimatorLifecycleTest, ControllerProblemsAreSpeltOut) {
    auto c = std::make_shared<AnimatorController>("Broken");
    c->addBool("walk").addInt("level").addTrigger("sit");
    c->addBool("walk");  // twice
    c->addState("Idle", 1.0f, true);
    c->addState("Fall", -1.0f);
    c->addState("Idle", 2.0f);  // twice: the first stays
    // addState returns the new state, so its speed parameter can be set in place. level is an Int,
    // which validate must reject because a speed needs a Float.
    c->addState("Run", 1.0f, true).speedParameter = "level";
    c->addTransition("Idle", "Nowhere").whenTrue("walk");
    c->addTransition("Ghost", "Idle").whenTrigger("sit");
    c->addTransition("Idle", "Run").whenTrue("missing");
    c->addTransition("Idle", "Run").whenTrue("level");
    c->addTransition("Idle", "Run").whenGreater("walk", 1);
    c->addTransition("Run", "Idle");
    c->setDefaultState("Start");
    EXPECT_TRUE(Log::contains("Animator controller 'Broken': parameter 'walk' is already defined"));
    EXPECT_TRUE(Log::contains("Animator controller 'Broken': state 'Idle' is already defined"));
    // Idle, Fall and Run remain. The second Idle was refused, so the first keeps its length of 1.
    EXPECT_EQ(c->states().size(), 3u);
    EXPECT_EQ(c->states()[0].length, 1.0f);

    const auto problems = c->validate();
    const char* expected[] = {
        "default state 'Start' does not exist",
        "state 'Fall' has a negative length",
        "state 'Run' speed parameter 'level' is not a Float parameter",
        "transition Idle -> Nowhere: state 'Nowhere' does not exist",
        "transition Ghost -> Idle: state 'Ghost' does not exist",
        "transition Idle -> Run: parameter 'missing' does not exist",
        "transition Idle -> Run: condition on 'level' does not suit a Int parameter",
        "transition Idle -> Run: condition on 'walk' does not suit a Bool parameter",
        "transition Run -> Idle: has neither conditions nor an exit time",
    };
    // Together with the loop below this allows no extra problems, while leaving their order open.
    // The two duplicate definitions are not among them, as they were logged when added.
    EXPECT_EQ(problems.size(), std::size(expected));
    for (const char* e : expected) {
        SCOPED_TRACE(e);
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                                [&](const std::string& p) { return p.find(e) != std::string::npos; }));
    }
    // Playing it anyway: the unknown default falls back to the first state, broken links are skipped.
    Animator& a = animatorFor(c);
    EXPECT_TRUE(Log::contains("Animator controller 'Broken': default state 'Start' does not exist"));
    a.setBool("walk", true);
    steps(3);
    // walk is true, but the only transition it could satisfy leads to a state that does not exist,
    // so the animator stays where it is.
    EXPECT_EQ(a.currentStateName(), "Idle");
    // The counterpart: a sound controller must produce no problems at all.
    EXPECT_TRUE(walker()->validate().empty());
}
