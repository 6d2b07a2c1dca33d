#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace start_order_test {
namespace {

std::vector<std::string> g_calls;

// Notes its Start, Update and OnDisable; an optional action runs inside its Start.
class Starter : public Behaviour<Starter> {
public:
    std::string label;
    std::function<void()> onStart;
    void start() override {
        g_calls.push_back(label + ".start");
        if (onStart) onStart();
    }
    void update() override { g_calls.push_back(label + ".update"); }
    void onDisable() override { g_calls.push_back(label + ".disable"); }
};

class StartOrderTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    Starter& add(const std::string& name, bool enabled = true) {
        SceneObject& o = world.createObject(name);
        Starter& s = o.addComponent<Starter>();
        s.label = name;
        s.setEnabled(enabled);
        return s;
    }
    std::vector<std::string> frame() {
        g_calls.clear();
        world.step(1.0f / 60.0f);
        return g_calls;
    }
    World world;
};

}  // namespace

TEST_F(StartOrderTest, ComponentsThatWaitedToBeEnabledStartInTheOrderTheyWokeUp) {
    Starter& a = add("a", false);  // awake now, enabled later
    add("b");
    Starter& c = add("c");
    c.sceneObject().setActive(false);
    EXPECT_EQ(frame(), (std::vector<std::string>{"b.start", "b.update"}));
    EXPECT_EQ(frame(), (std::vector<std::string>{"b.update"}));  // the waiting ones stay out of the walks
    c.sceneObject().setActive(true);
    a.setEnabled(true);
    EXPECT_EQ(frame(), (std::vector<std::string>{"a.start", "c.start", "a.update", "b.update", "c.update"}));
}

TEST_F(StartOrderTest, AStartThatSwitchesOthersActsLikeItDidOnTheWholeQueue) {
    Starter& a = add("a", false);
    Starter& b = add("b");
    Starter& c = add("c");
    Starter& d = add("d", false);
    Starter* late = nullptr;
    // b: a (woken before b) waits for the next frame, d (after b) starts in this pass, c is switched off
    // before its turn; a component made now starts on the next frame.
    b.onStart = [&] {
        a.setEnabled(true);
        d.setEnabled(true);
        c.setEnabled(false);
        late = &add("late");
    };
    EXPECT_EQ(frame(), (std::vector<std::string>{"b.start", "c.disable", "d.start", "b.update", "d.update"}));
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(frame(), (std::vector<std::string>{"a.start", "late.start", "a.update", "b.update", "d.update",
                                                 "late.update"}));
    c.setEnabled(true);
    EXPECT_EQ(frame(), (std::vector<std::string>{"c.start", "a.update", "b.update", "c.update", "d.update",
                                                 "late.update"}));
}

TEST_F(StartOrderTest, AComponentDisabledBeforeItsStartStartsOnlyOnceEnabledAndOnlyOnce) {
    Starter& a = add("a");
    a.setEnabled(false);
    a.setEnabled(true);
    a.setEnabled(false);
    EXPECT_EQ(frame(), (std::vector<std::string>{}));
    a.setEnabled(true);
    EXPECT_EQ(frame(), (std::vector<std::string>{"a.start", "a.update"}));
    a.sceneObject().setActive(false);
    a.sceneObject().setActive(true);
    EXPECT_EQ(frame(), (std::vector<std::string>{"a.update"}));
}

TEST_F(StartOrderTest, AComponentDestroyedBeforeItsStartNeverStarts) {
    Starter& b = add("b");
    b.onStart = [&] { world.destroy(add("late").sceneObject()); };
    EXPECT_EQ(frame(), (std::vector<std::string>{"b.start", "b.update", "late.disable"}));
    EXPECT_EQ(frame(), (std::vector<std::string>{"b.update"}));
    EXPECT_EQ(world.liveObjectCount(), 1u);
}

// Scene building holds the life cycle until the scene is complete; an object kept across loads that is
// switched off while the next scene is built must still leave the walks.
TEST_F(StartOrderTest, AKeptComponentDisabledWhileASceneIsBuiltLeavesTheWalks) {
    Starter& kept = add("kept");
    world.dontDestroyOnLoad(kept.sceneObject());
    world.registerScene(1, "next", [&](World&, Scene&) { kept.setEnabled(false); });
    world.step(1.0f / 60.0f);
    g_calls.clear();
    world.loadSceneNow(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"kept.disable"}));
    EXPECT_EQ(frame(), (std::vector<std::string>{}));
    EXPECT_EQ(world.updatingCount(), 0u);
    kept.setEnabled(true);
    EXPECT_EQ(frame(), (std::vector<std::string>{"kept.update"}));
}

}  // namespace start_order_test
