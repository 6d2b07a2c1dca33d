/*
 * Steps a World through small scenes and checks the order and number of component hooks, and what
 * remains after destroying, cloning and loading scenes. Probe logs its hooks as "label.hook" into
 * the shared g_calls list, which the LifecycleTest fixture empties before each test; the tests
 * then compare the whole list or positions found by indexOf. A label must be set before awake
 * runs, so probes are added inside a batch, on an inactive object or on a template. The fixed-step
 * and time tests at the end build their own World and read counters and clocks instead.
 */
#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

#include <string>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Global, so it outlives each test's World; a test outside the LifecycleTest fixture must not rely
// on it being empty.
std::vector<std::string> g_calls;

class Probe : public Behaviour<Probe> {
public:
    std::string label;
    int updates = 0;
    int fixedUpdates = 0;
    Ref<Probe> peer;
    Ref<SceneObject> peerObject;

    void awake() override { g_calls.push_back(label + ".awake"); }
    void onEnable() override { g_calls.push_back(label + ".enable"); }
    void start() override { g_calls.push_back(label + ".start"); }
    // Logs only the first update, so the list stays the same length however many frames a test
    // steps, while the counter goes on.
    void update() override {
        if (updates++ == 0) g_calls.push_back(label + ".update");
    }
    void fixedUpdate() override { ++fixedUpdates; }
    void onDisable() override { g_calls.push_back(label + ".disable"); }
    void onDestroy() override { g_calls.push_back(label + ".destroy"); }
    // A clone starts with the template's references. Remapping swaps one that points into the
    // cloned subtree for its counterpart in the copy and leaves one that points outside alone. A
    // new Ref field has to be added here, or clones keep pointing at the template.
    void remapRefs(const CloneMap& m) override {
        m.remap(peer);
        m.remap(peerObject);
    }
};

class Spawner : public Behaviour<Spawner> {
public:
    Ref<SceneObject> spawned;
    int updates = 0;
    // The first update finds the counter at 0 and returns, leaving it at 1; the second gets past
    // the test and spawns. After that the set reference returns early.
    void update() override {
        if (spawned || updates++ == 0) return;  // spawns on its second frame
        World& w = World::current();
        SceneObject& o = w.createObject("late");
        // Holds back awake and enable until the end of the scope, so both already see the label;
        // without it they would be logged under an empty one.
        World::LifecycleBatch batch(w);
        o.addComponent<Probe>().label = "late";
        spawned = &o;
    }
};

// Returns a probe whose awake and enable have already run under its label when the object is
// active: the batch closes as the function returns, after the label is set.
Probe& addProbe(World& w, const std::string& name, Transform* parent = nullptr) {
    SceneObject& o = w.createObject(name, parent);
    World::LifecycleBatch batch(w);
    Probe& p = o.addComponent<Probe>();
    p.label = name;
    return p;
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    World world;
};

// Position of the first matching entry, or SIZE_MAX when there is none. A missing call therefore
// fails on the left of EXPECT_LT but passes on the right, where it needs a check of its own.
std::size_t indexOf(const std::string& call) {
    for (std::size_t i = 0; i < g_calls.size(); ++i)
        if (g_calls[i] == call) return i;
    return SIZE_MAX;
}

}  // namespace

TEST_F(LifecycleTest, AwakeAndEnableOfAllComponentsRunBeforeAnyStart) {
    addProbe(world, "a");
    addProbe(world, "b");
    world.step(1.0f / 60);
    // Two probes with awake, enable, start and first update each: start and first update share
    // this one step.
    ASSERT_EQ(g_calls.size(), 8u);
    for (const char* n : {"a", "b"}) {
        EXPECT_LT(indexOf(std::string(n) + ".awake"), indexOf("a.start"));
        EXPECT_LT(indexOf(std::string(n) + ".enable"), indexOf("a.start"));
        EXPECT_LT(indexOf(std::string(n) + ".start"), indexOf("a.update"));
    }
    EXPECT_LT(indexOf("a.start"), indexOf("b.start"));  // creation order
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsOnTheNextFrame) {
    SceneObject& s = world.createObject("spawner");
    s.addComponent<Spawner>();
    world.step(1.0f / 60);  // spawner starts
    world.step(1.0f / 60);  // spawner updates, creates "late" (awake + enable now)
    EXPECT_NE(indexOf("late.awake"), SIZE_MAX);
    EXPECT_EQ(indexOf("late.start"), SIZE_MAX);
    world.step(1.0f / 60);
    EXPECT_NE(indexOf("late.start"), SIZE_MAX);
    EXPECT_LT(indexOf("late.start"), indexOf("late.update"));
}

TEST_F(LifecycleTest, InactiveObjectAwakensOnFirstActivationAndStartsNextFrame) {
    SceneObject& o = world.createObject("sleeper");
    // Switched off before the component is added, so awake waits and the label can be set without
    // a batch.
    o.setActive(false);
    o.addComponent<Probe>().label = "s";
    world.step(1.0f / 60);
    EXPECT_TRUE(g_calls.empty());
    o.setActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"s.awake", "s.enable"}));
    world.step(1.0f / 60);
    EXPECT_EQ(g_calls.back(), "s.update");
    o.setActive(false);
    EXPECT_EQ(g_calls.back(), "s.disable");
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndReactivatingEnablesThem) {
    Probe& parent = addProbe(world, "p");
    addProbe(world, "c", &parent.transform());
    world.step(1.0f / 60);
    g_calls.clear();
    parent.sceneObject().setActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.disable", "c.disable"}));
    // The child keeps its own flag on and is inactive only through its parent, which is why
    // activating the parent alone brings it back.
    EXPECT_FALSE(parent.transform().child(0)->sceneObject().activeInHierarchy());
    EXPECT_TRUE(parent.transform().child(0)->sceneObject().activeSelf());
    g_calls.clear();
    parent.sceneObject().setActive(true);
    // The exact list also shows that neither awake nor start runs a second time.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.enable", "c.enable"}));
}

TEST_F(LifecycleTest, DestroyedObjectReadsAsNoneAfterTheFrameAndItsHooksRunOnce) {
    Probe& p = addProbe(world, "d");
    Ref<Probe> ref(p);
    Ref<SceneObject> objRef(p.sceneObject());
    world.step(1.0f / 60);
    world.destroy(p.sceneObject());
    EXPECT_TRUE(ref);  // still there until the end of the frame
    world.step(1.0f / 60);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "d.destroy"), 1);
    EXPECT_LT(indexOf("d.disable"), indexOf("d.destroy"));
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsSubtree) {
    Probe& parent = addProbe(world, "p");
    Probe& child = addProbe(world, "c", &parent.transform());
    Ref<Probe> childRef(child);
    world.destroy(parent.sceneObject());
    world.step(1.0f / 60);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(world.activeScene().objects().empty());
}

// Of o0 to o39, six go under root (3, 10, 17, 24, 31, 38) and three under kept (5, 16, 27); 38
// fits both tests, but the first branch takes it. Destroying root removes 8 of the 44 objects,
// itself and the grandchild included, and leaves 36. Reparenting must not move an object in the
// scene's list, since the expected names stay in creation order.
TEST_F(LifecycleTest, DestroyingASubtreeAmongManyObjectsTakesOutExactlyItAndKeepsTheRestInOrder) {
    // Members of the subtree made between the others (so their places in the scene's list are spread
    // out), one of them a grandchild, and a sibling subtree left standing.
    SceneObject& root = world.createObject("root");
    SceneObject& keptRoot = world.createObject("kept");
    std::vector<std::string> expected{"kept"};
    for (int i = 0; i < 40; ++i) {
        const std::string name = "o" + std::to_string(i);
        SceneObject& o = world.createObject(name);
        if (i % 7 == 3) {
            o.transform().setParent(&root.transform());
        } else if (i % 11 == 5) {
            o.transform().setParent(&keptRoot.transform());
            expected.push_back(name);
        } else {
            expected.push_back(name);
        }
    }
    SceneObject& grandchild = world.createObject("grandchild");
    grandchild.transform().setParent(&root.transform().children().front()->sceneObject().transform());
    world.createObject("last");
    expected.push_back("last");
    Ref<SceneObject> grandchildRef(grandchild);

    world.destroy(root);
    world.step(1.0f / 60);
    std::vector<std::string> left;
    for (const auto& o : world.activeScene().objects()) left.push_back(o->name());
    EXPECT_EQ(left, expected);
    EXPECT_FALSE(grandchildRef);
}

TEST_F(LifecycleTest, CloneCopiesTheWholeSubtreeAndRemapsInnerReferences) {
    SceneObject& outside = world.createObject("outside");
    SceneObject& tpl = world.createTemplate("chef");
    SceneObject& hat = world.createTemplate("hat", &tpl.transform());
    SceneObject& brim = world.createTemplate("brim", &hat.transform());
    Probe& root = tpl.addComponent<Probe>();
    Probe& inner = brim.addComponent<Probe>();
    root.label = "root";
    inner.label = "inner";
    // The two probes refer to each other, so the copy has to resolve a cycle: each reference needs
    // a counterpart that exists whichever probe is handled first.
    root.peer = &inner;
    root.peerObject = &outside;
    inner.peer = &root;
    hat.setTag("Hat");
    EXPECT_TRUE(g_calls.empty());  // templates have no life cycle

    SceneObject& copy = world.instantiate(tpl);
    SceneObject* copyBrim = copy.findChild("brim");
    ASSERT_NE(copyBrim, nullptr);
    EXPECT_EQ(copy.findChild("hat")->tag(), "Hat");
    Probe* copyRoot = copy.getComponent<Probe>();
    Probe* copyInner = copyBrim->getComponent<Probe>();
    ASSERT_TRUE(copyRoot && copyInner);
    EXPECT_NE(copyRoot, &root);
    EXPECT_EQ(copyRoot->peer.get(), copyInner);  // inside the subtree: remapped
    EXPECT_EQ(copyInner->peer.get(), copyRoot);
    EXPECT_EQ(copyRoot->peerObject.get(), &outside);  // outside: unchanged
    // Hooks run component by component, parent before child, not all awakes first.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"root.awake", "root.enable", "inner.awake", "inner.enable"}));
}

TEST_F(LifecycleTest, InactiveTemplateRootGivesAnInactiveCloneWithoutAwake) {
    SceneObject& tpl = world.createTemplate("fx");
    tpl.addComponent<Probe>().label = "fx";
    tpl.setActive(false);
    SceneObject& copy = world.instantiate(tpl);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_TRUE(g_calls.empty());
    copy.setActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"fx.awake", "fx.enable"}));
}

TEST_F(LifecycleTest, SceneLoadDestroysOldObjectsAndKeepsPersistentOnes) {
    int built = 0;
    world.registerScene(1, "Restaurant", [&](World& w, Scene&) {
        ++built;
        // The running number tells the loads apart: the first builds "scene1", the second
        // "scene2".
        addProbe(w, "scene" + std::to_string(built));
    });
    world.loadSceneNow(1);
    Probe& keeper = addProbe(world, "keeper");
    world.dontDestroyOnLoad(keeper.sceneObject());
    Ref<Probe> keepRef(keeper);
    // Two probes are alive here. The test needs the search to return the scene's own one, not the
    // keeper, as this reference must read as none after the reload.
    Ref<Probe> first(world.findObjectOfType<Probe>());
    world.step(1.0f / 60);
    world.loadScene(1);
    world.step(1.0f / 60);
    EXPECT_EQ(built, 2);
    EXPECT_FALSE(first);
    EXPECT_TRUE(keepRef);
    EXPECT_NE(world.find("scene2"), nullptr);
    EXPECT_EQ(world.find("scene1"), nullptr);
    EXPECT_EQ(world.activeScene().buildIndex(), 1);
}

// A destroy hook that adds a component to its dying object and spawns another object while its scene
// unloads: everything it made goes with the scene, and each destroy hook runs once.
class Spiller : public Behaviour<Spiller> {
public:
    static inline int destroys = 0;
    void onDestroy() override {
        ++destroys;
        // Only the first destroy creates more; without this guard each new Spiller would create
        // two others when destroyed, without end.
        if (destroys > 1) return;
        sceneObject().addComponent<Spiller>();
        World::current().createObject("spilled").addComponent<Spiller>();
    }
};

TEST_F(LifecycleTest, DestroyHooksThatCreateThingsDuringUnloadAreSafe) {
    Spiller::destroys = 0;
    world.registerScene(0, "A", [](World& w, Scene&) { w.createObject("s").addComponent<Spiller>(); });
    world.registerScene(1, "B", [](World&, Scene&) {});
    world.loadSceneNow(0);
    world.step(1.0f / 60);
    world.loadSceneNow(1);
    // One for the original, one for the component added to the dying object and one for the
    // spilled object.
    EXPECT_EQ(Spiller::destroys, 3);
    EXPECT_EQ(world.find("spilled"), nullptr);
    EXPECT_EQ(world.findObjectOfType<Spiller>(true), nullptr);
}

TEST_F(LifecycleTest, FindSkipsInactiveObjects) {
    SceneObject& a = world.createObject("a");
    a.setTag("QStarPos");
    EXPECT_EQ(world.find("a"), &a);
    EXPECT_EQ(world.findWithTag("QStarPos"), &a);
    a.setActive(false);
    EXPECT_EQ(world.find("a"), nullptr);
    EXPECT_EQ(world.findWithTag("QStarPos"), nullptr);
}

struct FixedCase {
    float frameTime;
    float timeScale;
    int frames;
    int expectedFixedSteps;
};
// GoogleTest finds this overload through the argument's type and uses it to describe a case in its
// messages, instead of dumping raw bytes.
void PrintTo(const FixedCase& c, std::ostream* os) {
    *os << c.frames << " frames of " << c.frameTime << " s at time scale " << c.timeScale;
}

class FixedStepTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedStepTest, RunsAsManyFixedStepsAsScaledTimeAllows) {
    const FixedCase c = GetParam();
    World world;
    Probe& p = addProbe(world, "f");
    // A frame of zero length starts the probe without moving game time, so the count begins at
    // zero.
    world.step(0);  // start
    world.time().timeScale = c.timeScale;
    for (int i = 0; i < c.frames; ++i) world.step(c.frameTime);
    EXPECT_EQ(p.fixedUpdates, c.expectedFixedSteps);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, FixedStepTest,
                         ::testing::Values(FixedCase{1.0f / 60, 1, 60, 50},   // 1 s of game time
                                           FixedCase{1.0f / 60, 3, 60, 150},  // speed-up: three times as many
                                           FixedCase{1.0f / 60, 0, 60, 0},    // paused: none
                                           FixedCase{0.1f, 1, 10, 50},        // several per frame
                                           FixedCase{0.005f, 1, 200, 50},     // none on most frames
                                           FixedCase{1.0f / 30, 0.5f, 30, 25}),
                         testsupport::CaseName());

TEST(TimeTest, ScaleAffectsScaledTimeOnlyAndLongFramesAreCapped) {
    World world;
    world.time().timeScale = 2;
    world.step(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.2f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.1f);
    EXPECT_EQ(Time::frameCount(), 1u);
    world.time().timeScale = 1;
    world.step(5.0f);  // a hitch: scaled time moves by at most a third of a second
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 3, 1e-6);
    // Unscaled time takes in the whole hitch, 0.1 + 5.0, although the scaled step was cut to a
    // third of a second.
    EXPECT_NEAR(Time::unscaledTime(), 5.1f, 1e-5);
}
