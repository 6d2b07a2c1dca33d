#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

std::vector<std::string> g_updates;

// Notes its Update and LateUpdate; an optional action runs inside its Update.
class Worker : public Behaviour<Worker> {
public:
    std::string label;
    std::function<void()> onUpdate;
    void update() override {
        g_updates.push_back(label);
        if (onUpdate) onUpdate();
    }
    void lateUpdate() override { g_updates.push_back(label + ".late"); }
};

// Has no per-frame work at all.
class Idle : public Behaviour<Idle> {};

// Overrides only FixedUpdate.
class Stepper : public Behaviour<Stepper> {
public:
    int steps = 0;
    void fixedUpdate() override { ++steps; }
};

// Derives from a component that has the Update: the override is inherited and must still be walked.
class SubWorker : public Behaviour<SubWorker, Worker> {};

class ActivePhasesTest : public ::testing::Test {
protected:
    void SetUp() override { g_updates.clear(); }
    Worker& add(const std::string& name) {
        Worker& w = world.createObject(name).addComponent<Worker>();
        w.label = name;
        return w;
    }
    std::vector<std::string> frame() {
        g_updates.clear();
        world.step(1.0f / 60.0f);
        std::vector<std::string> out;
        for (const std::string& u : g_updates)
            if (u.find(".late") == std::string::npos) out.push_back(u);
        return out;
    }
    World world;
};

}  // namespace

TEST_F(ActivePhasesTest, OnlyComponentsWithWorkInAPhaseAreWalked) {
    for (int i = 0; i < 50; ++i) world.createObject("idle" + std::to_string(i)).addComponent<Idle>();
    Stepper& stepper = world.createObject("stepper").addComponent<Stepper>();
    add("a");
    world.createObject("sub").addComponent<SubWorker>().label = "sub";
    world.step(0.02f);
    EXPECT_EQ(world.updatingCount(), 2u);  // the worker and the inherited override; no idle one, no stepper
    EXPECT_EQ(stepper.steps, 1);
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "sub"}));
    EXPECT_EQ(Idle().frameHooks(), 0u);
    EXPECT_EQ(Stepper().frameHooks(), unsigned(Component::kFixedUpdate));
    EXPECT_EQ(SubWorker().frameHooks(), unsigned(Component::kUpdate | Component::kLateUpdate));
}

TEST_F(ActivePhasesTest, DisabledDeactivatedAndDestroyedLeaveTheWalkAndComeBackInTheirOrder) {
    add("a");
    Worker& b = add("b");
    add("c");
    world.step(0.01f);  // all start
    EXPECT_EQ(world.updatingCount(), 3u);

    b.setEnabled(false);
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(world.updatingCount(), 2u);
    b.setEnabled(true);
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "b", "c"}));  // back in its place, not at the end

    b.sceneObject().setActive(false);
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "c"}));
    b.sceneObject().setActive(true);
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "b", "c"}));

    world.destroy(b.sceneObject());
    world.step(0.01f);  // destroyed at the end of this frame
    EXPECT_EQ(world.updatingCount(), 2u);
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "c"}));
}

TEST_F(ActivePhasesTest, ChangesDuringTheWalkActLikeTheyDidOnTheWholeList) {
    Worker& a = add("a");
    Worker& b = add("b");
    Worker& c = add("c");
    Worker& d = add("d");
    world.step(0.01f);
    d.setEnabled(false);
    // b switches off c (not reached yet: skipped), switches d back on (after b: runs this frame) and a back on
    // after c switched it off... a is before b, so a re-enabled a does not run twice.
    b.onUpdate = [&] {
        c.setEnabled(false);
        d.setEnabled(true);
        a.setEnabled(false);
        a.setEnabled(true);
    };
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "b", "d"}));
    b.onUpdate = nullptr;
    c.setEnabled(true);
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(ActivePhasesTest, ANewComponentJoinsTheWalkOnlyOnceStarted) {
    Worker& a = add("a");
    world.step(0.01f);
    Worker* late = nullptr;
    a.onUpdate = [&] {
        if (late) return;
        late = &world.createObject("late").addComponent<Worker>();
        late->label = "late";
    };
    EXPECT_EQ(frame(), (std::vector<std::string>{"a"}));  // made this frame: starts on the next
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "late"}));
}

TEST_F(ActivePhasesTest, ActiveComponentsOfAClassAreListedWithoutWalkingTheScene) {
    Worker& a = add("a");
    Worker& b = add("b");
    Worker& c = add("c");
    world.createObject("sub").addComponent<SubWorker>();  // another class, not listed with Worker
    for (int i = 0; i < 20; ++i) world.createObject("idle").addComponent<Idle>().setEnabled(i % 2 == 0);
    auto listed = [&] {
        std::vector<std::string> out;
        world.forEachActive<Worker>([&](Worker& w) { out.push_back(w.label); });
        return out;
    };
    EXPECT_EQ(listed(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(world.activeCount<Idle>(), 10u);
    b.sceneObject().setActive(false);
    c.setEnabled(false);
    EXPECT_EQ(listed(), (std::vector<std::string>{"a"}));
    c.setEnabled(true);
    b.sceneObject().setActive(true);
    EXPECT_EQ(listed(), (std::vector<std::string>{"a", "b", "c"}));
    world.destroy(a.sceneObject());
    world.step(0.01f);
    EXPECT_EQ(listed(), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(world.activeCount<Worker>(), 2u);
}

TEST_F(ActivePhasesTest, AnUnloadedSceneLeavesNothingBehindInTheWalks) {
    world.registerScene(1, "one", [](World& w, Scene&) {
        for (int i = 0; i < 5; ++i) w.createObject("w").addComponent<Worker>().label = "w";
    });
    world.loadSceneNow(1);
    world.step(0.01f);
    EXPECT_EQ(world.updatingCount(), 5u);
    world.loadSceneNow(1);
    EXPECT_EQ(world.updatingCount(), 0u);  // the new scene's components have not started yet
    EXPECT_EQ(world.activeCount<Worker>(), 5u);
    world.step(0.01f);
    EXPECT_EQ(world.updatingCount(), 5u);
    EXPECT_EQ(world.liveObjectCount(), 5u);
}
