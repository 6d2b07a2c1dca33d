#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

// Notes every frame hook it hears, tagged with its own name.
template <SubsystemPhase P>
struct Recorder : Subsystem {
    static constexpr SubsystemPhase kPhase = P;
    void note(const char* hook) { calls.push_back(std::string(subsystemPhaseName(P)) + "." + hook); }
    void beginFrame(World&) override { note("begin"); }
    void fixedStep(World&) override { note("fixed"); }
    void afterUpdate(World&) override { note("after"); }
    void lateUpdate(World&) override { note("late"); }
    void draw(World&) override { note("draw"); }
    void endFrame(World&) override { note("end"); }
};

using InputRecorder = Recorder<SubsystemPhase::Input>;
using TweenRecorder = Recorder<SubsystemPhase::Tweens>;
using RenderRecorder = Recorder<SubsystemPhase::Render>;

// Makes the input recorder (an earlier phase) and the renderer (a later one) the first time it begins a frame.
struct Maker : Subsystem {
    static constexpr SubsystemPhase kPhase = SubsystemPhase::Services;
    void beginFrame(World& world) override {
        calls.push_back("services.begin");
        world.subsystem<InputRecorder>();
        world.subsystem<RenderRecorder>();
    }
};

std::vector<std::string> hooksNamed(const std::string& hook) {
    std::vector<std::string> out;
    for (const std::string& c : calls)
        if (c.size() > hook.size() && c.compare(c.size() - hook.size(), hook.size(), hook) == 0) out.push_back(c);
    return out;
}

}  // namespace

TEST(SubsystemOrder, EveryHookRunsInPhaseOrderWhateverTheOrderOfFirstUse) {
    calls.clear();
    World world;
    // Made render first, input last: the opposite of the order they must run in.
    world.subsystem<RenderRecorder>();
    world.subsystem<TweenRecorder>();
    world.subsystem<InputRecorder>();
    world.step(0.02f);  // one fixed step
    for (const char* hook : {".begin", ".fixed", ".after", ".late", ".draw", ".end"}) {
        const std::string h = hook;
        EXPECT_EQ(hooksNamed(h), (std::vector<std::string>{"input" + h, "tweens" + h, "render" + h})) << h;
    }
}

TEST(SubsystemOrder, TheEngineSubsystemsSitInTheirWrittenDownPlacesAndTheRendererLast) {
    World world;
    world.subsystem<RenderRecorder>();
    world.subsystem<AnimatorSystem>();
    world.subsystem<TweenSystem>();
    world.subsystem<UiSystem>();
    world.subsystem<NavSystem>();
    world.subsystem<PhysicsSystem>();
    world.subsystem<Input>();
    EXPECT_EQ(world.subsystemOrder(),
              (std::vector<SubsystemPhase>{SubsystemPhase::Input, SubsystemPhase::Physics, SubsystemPhase::Navigation,
                                           SubsystemPhase::Ui, SubsystemPhase::Tweens, SubsystemPhase::Animators,
                                           SubsystemPhase::Render}));
    // Asking again finds the one there is.
    EXPECT_EQ(&world.subsystem<Input>(), world.findSubsystem<Input>());
    EXPECT_EQ(world.subsystemOrder().size(), 7u);
}

TEST(SubsystemOrder, OneMadeDuringAHookRunsOnceAndKeepsItsPlace) {
    calls.clear();
    World world;
    world.subsystem<Maker>();
    world.step(0.01f);
    // The renderer (after the maker) already begins this frame; input (before it) from the next frame on, and
    // the maker is never called twice.
    EXPECT_EQ(hooksNamed(".begin"), (std::vector<std::string>{"services.begin", "render.begin"}));
    calls.clear();
    world.step(0.01f);
    EXPECT_EQ(hooksNamed(".begin"), (std::vector<std::string>{"input.begin", "services.begin", "render.begin"}));
}

// Subsystems are found by a number of their type, kept per world: each world finds its own, and only
// the ones it made.
TEST(SubsystemLookup, EachWorldFindsItsOwnAndOnlyThoseItMade) {
    World a;
    World b;
    InputRecorder& inA = a.subsystem<InputRecorder>();
    InputRecorder& inB = b.subsystem<InputRecorder>();
    EXPECT_NE(&inA, &inB);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(a.findSubsystem<InputRecorder>(), &inA);
        EXPECT_EQ(b.findSubsystem<InputRecorder>(), &inB);
        EXPECT_EQ(&a.subsystem<InputRecorder>(), &inA);
    }
    EXPECT_EQ(a.findSubsystem<TweenRecorder>(), nullptr);
    TweenRecorder& tweens = a.subsystem<TweenRecorder>();
    EXPECT_EQ(a.findSubsystem<TweenRecorder>(), &tweens);
    EXPECT_EQ(b.findSubsystem<TweenRecorder>(), nullptr);
}
