#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorSystem.h"
#include "tests/engine/anim/AnimatorFixture.h"

using namespace engine;
using namespace std::string_view_literals;

namespace animator_parameter_lookup_test {
namespace {

// Names that share their first eight bytes, differ only in length, or hold a zero byte: the lookup
// compares lengths and first bytes as numbers, so each of these must still find only its own parameter.
const std::vector<std::string> kNames = {
    "walk", "walkSpee", "walkSpeed", "walkSpeedA", "walkSpeedB", "w", "", std::string("walk\0", 5), "cookAnimNum",
};

std::shared_ptr<const AnimatorController> manyNames() {
    auto c = std::make_shared<AnimatorController>("Names");
    for (const std::string& n : kNames) c->addInt(n);
    c->addState("Idle", 1.0f, true);
    return c;
}

class AnimatorParameterLookupTest : public animtest::AnimatorFixture {};

}  // namespace

TEST_F(AnimatorParameterLookupTest, EachNameFindsOnlyItsOwnParameter) {
    auto c = manyNames();
    for (std::size_t i = 0; i < kNames.size(); ++i) EXPECT_EQ(c->parameterIndex(kNames[i]), static_cast<int>(i)) << i;
    for (std::string_view missing : {"wal"sv, "walkSpeedC"sv, "walkSpeedAB"sv, "walk\0\0"sv, "Walk"sv, "cookAnimNun"sv})
        EXPECT_EQ(c->parameterIndex(missing), -1) << missing;

    Animator& a = animatorFor(c);
    for (std::size_t i = 0; i < kNames.size(); ++i) a.setInteger(kNames[i], static_cast<int>(i) + 10);
    for (std::size_t i = 0; i < kNames.size(); ++i) EXPECT_EQ(a.getInteger(kNames[i]), static_cast<int>(i) + 10) << i;
}

TEST_F(AnimatorParameterLookupTest, AParameterAddedLaterIsFoundWithItsKind) {
    auto c = std::make_shared<AnimatorController>("Growing");
    c->addBool("walk");
    c->addState("Idle", 1.0f, true);
    EXPECT_EQ(c->parameterIndex("walkSpeed"), -1);
    c->addFloat("walkSpeed", 2.0f);
    EXPECT_EQ(c->parameterIndex("walkSpeed"), 1);
    EXPECT_EQ(c->parameterType(1), AnimatorParameterType::Float);
    Animator& a = animatorFor(c);
    EXPECT_EQ(a.getFloat("walkSpeed"), 2.0f);
    a.setBool("walkSpeed", true);  // the wrong kind changes nothing
    EXPECT_EQ(a.getFloat("walkSpeed"), 2.0f);
}

// The system lists each enabled animator once, of the world it lives in, whatever world is current.
TEST_F(AnimatorParameterLookupTest, AnAnimatorLeavesTheSystemOfItsOwnWorld) {
    auto c = manyNames();
    Animator& a = animatorFor(c, "a");
    Animator& b = animatorFor(c, "b");
    steps(1);
    AnimatorSystem& system = world.subsystem<AnimatorSystem>();
    EXPECT_EQ(system.count(), 2u);
    {
        World other;  // current from here on
        a.setEnabled(false);
        EXPECT_EQ(system.count(), 1u);
        EXPECT_EQ(other.findSubsystem<AnimatorSystem>(), nullptr);
        a.setEnabled(true);
        EXPECT_EQ(system.count(), 2u);
    }
    steps(3);
    EXPECT_NEAR(a.stateTime(), 3 * animtest::kFrame, 1e-6f);  // enabled again: started over
    EXPECT_NEAR(b.stateTime(), 4 * animtest::kFrame, 1e-6f);
    world.destroy(b.sceneObject());
    steps(1);
    EXPECT_EQ(system.count(), 1u);
    steps(1);
    EXPECT_NEAR(a.stateTime(), 5 * animtest::kFrame, 1e-6f);
}

// A clone starts as a copy of an enabled animator, its place in the system included: each must keep
// its own place as the other comes and goes.
TEST_F(AnimatorParameterLookupTest, ACloneOfAPlayingAnimatorKeepsItsOwnPlaceInTheSystem) {
    Animator& original = animatorFor(manyNames(), "original");
    steps(2);
    Animator& clone = *world.instantiate(original.sceneObject()).getComponent<Animator>();
    AnimatorSystem& system = world.subsystem<AnimatorSystem>();
    EXPECT_EQ(system.count(), 2u);
    original.setEnabled(false);
    EXPECT_EQ(system.count(), 1u);
    steps(2);
    EXPECT_GT(clone.stateTime(), 0.0f);
    const float before = clone.stateTime();
    original.setEnabled(true);
    clone.setEnabled(false);
    clone.setEnabled(true);
    EXPECT_EQ(system.count(), 2u);
    steps(2);
    EXPECT_NEAR(original.stateTime(), 2 * animtest::kFrame, 1e-6f);
    EXPECT_NEAR(clone.stateTime(), 2 * animtest::kFrame, 1e-6f);
    EXPECT_GT(before, 0.0f);
}

// A parameter named once and set through its reference finds its own slot in every controller it meets,
// also when the animators sharing the reference have different controllers, one of them changed later.
TEST_F(AnimatorParameterLookupTest, AReferenceFollowsTheControllerItIsSetOn) {
    auto figure = std::make_shared<AnimatorController>("Figure");
    figure->addBool("carry").addBool("walk").addFloat("walkSpeed", 1.0f);
    figure->addState("Idle", 1.0f, true);
    auto other = std::make_shared<AnimatorController>("Other");
    other->addFloat("walkSpeed", 3.0f).addBool("walk");
    other->addState("Idle", 1.0f, true);
    Animator& a = animatorFor(figure, "a");
    Animator& b = animatorFor(other, "b");
    const AnimatorParameterRef walk("walk");
    const AnimatorParameterRef speed("walkSpeed");
    for (int round = 0; round < 3; ++round) {
        const bool on = round % 2 == 0;
        a.setBool(walk, on);
        b.setBool(walk, !on);
        a.setFloat(speed, 1.5f + round);
        b.setFloat(speed, 2.5f + round);
        EXPECT_EQ(a.getBool("walk"), on);
        EXPECT_EQ(b.getBool("walk"), !on);
        EXPECT_EQ(a.getBool("carry"), false) << "the other controller's index is not this one's";
        EXPECT_EQ(a.getFloat("walkSpeed"), 1.5f + round);
        EXPECT_EQ(b.getFloat("walkSpeed"), 2.5f + round);
    }
    // A parameter added in front of nothing else still moves the generation: the reference looks again.
    auto grown = std::make_shared<AnimatorController>("Grown");
    grown->addFloat("walkSpeed", 0.5f);
    grown->addState("Idle", 1.0f, true);
    Animator& c = animatorFor(grown, "c");
    c.setFloat(speed, 4.0f);
    grown->addBool("walk");
    c.setController(grown);
    c.setBool(walk, true);
    c.setFloat(speed, 5.0f);
    EXPECT_TRUE(c.getBool("walk"));
    EXPECT_EQ(c.getFloat("walkSpeed"), 5.0f);
    // A kind that does not match, or a name the controller lacks, changes nothing, as by name.
    c.setBool(speed, true);
    EXPECT_EQ(c.getFloat("walkSpeed"), 5.0f);
    const AnimatorParameterRef missing("eat");
    c.setBool(missing, true);
    EXPECT_FALSE(c.getBool("eat"));
}

}  // namespace animator_parameter_lookup_test
