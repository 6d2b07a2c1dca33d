#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace app_lifecycle_test {
namespace {

std::vector<std::string> g_heard;

class Listener : public Behaviour<Listener> {
public:
    std::string label;
    void onApplicationPause(bool paused) override { g_heard.push_back(label + (paused ? ".pause" : ".resume")); }
    void onApplicationQuit() override { g_heard.push_back(label + ".quit"); }
};

}  // namespace

// The app's pause and quit reach every live, active and enabled component once, in creation order, however
// many were destroyed before (the list of components closes its gaps only now and then).
TEST(AppLifecycle, PauseAndQuitReachEveryLiveComponentOnceInCreationOrder) {
    World world;
    std::vector<Listener*> all;
    for (int i = 0; i < 12; ++i) {
        Listener& l = world.createObject("l" + std::to_string(i)).addComponent<Listener>();
        l.label = std::to_string(i);
        all.push_back(&l);
    }
    world.step(0.01f);
    std::vector<std::string> expected;
    auto destroyAndStep = [&](std::initializer_list<int> which) {
        for (int i : which) world.destroy(all[static_cast<std::size_t>(i)]->sceneObject());
        world.step(0.01f);
    };
    destroyAndStep({3});        // one gap
    destroyAndStep({0, 7, 8});  // enough gaps to close them
    all[5]->setEnabled(false);
    Listener& late = world.createObject("late").addComponent<Listener>();
    late.label = "late";
    world.step(0.01f);
    destroyAndStep({11});

    g_heard.clear();
    world.sendApplicationPause(true);
    world.sendApplicationQuit();
    for (const char* hook : {".pause", ".quit"})
        for (const char* l : {"1", "2", "4", "6", "9", "10", "late"}) expected.push_back(std::string(l) + hook);
    EXPECT_EQ(g_heard, expected);
}

}  // namespace app_lifecycle_test
