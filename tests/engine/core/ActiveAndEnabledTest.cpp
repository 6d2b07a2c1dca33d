/*
 * Checks that a component's isActiveAndEnabled answer follows its own switch and the active state
 * of its object and the objects above it. Each entry of a table builds a small scene in a given
 * world, brings about one situation and returns the component to look at. A single parameterised
 * test runs each entry in a World of its own, compares the answer with the expected value and with
 * the object's state, then looks again after a step.
 */
#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace active_and_enabled_test {
namespace {

// Adds nothing to Behaviour, so only enabling and hierarchy decide the answer.
class Part : public Behaviour<Part> {};

// A component keeps its own copy of its object's hierarchy state, so every way that state changes must
// reach it: each case changes it one way and reads the answer from the component and from the object.
struct Case {
    const char* name;
    // The component returned lives in the given world, so that world has to outlive the reference.
    std::function<Part&(World&)> make;
    bool expected;
};
// googletest finds this by argument-dependent lookup when it prints a parameter; without it a case
// could be shown as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

SceneObject& under(World& w, SceneObject& parent, const char* name) { return w.createObject(name, &parent.transform()); }

// The lambdas run inside the test with its fresh world, not when the table is built. Their ->
// Part& is needed: a deduced return type would drop the reference and ask for a copy.
const std::vector<Case> kCases = {
    {"active object", [](World& w) -> Part& { return w.createObject("o").addComponent<Part>(); }, true},
    {"object deactivated",
     [](World& w) -> Part& {
         Part& p = w.createObject("o").addComponent<Part>();
         p.sceneObject().setActive(false);
         return p;
     },
     false},
    {"parent deactivated",
     [](World& w) -> Part& {
         SceneObject& parent = w.createObject("parent");
         Part& p = under(w, parent, "child").addComponent<Part>();
         // The child's own flag stays on, so the change has to travel down from the parent.
         parent.setActive(false);
         return p;
     },
     false},
    {"parent deactivated and activated again",
     [](World& w) -> Part& {
         SceneObject& parent = w.createObject("parent");
         Part& p = under(w, parent, "child").addComponent<Part>();
         parent.setActive(false);
         parent.setActive(true);
         return p;
     },
     true},
    {"moved under an inactive parent",
     [](World& w) -> Part& {
         SceneObject& parent = w.createObject("parent");
         parent.setActive(false);
         Part& p = w.createObject("o").addComponent<Part>();
         // No setActive follows the move, so reparenting alone must bring the new state to the
         // component.
         p.transform().setParent(&parent.transform());
         return p;
     },
     false},
    {"moved out from under an inactive parent",
     [](World& w) -> Part& {
         SceneObject& parent = w.createObject("parent");
         Part& p = under(w, parent, "child").addComponent<Part>();
         parent.setActive(false);
         p.transform().setParent(nullptr);
         return p;
     },
     true},
    {"added to an inactive object",
     [](World& w) -> Part& {
         SceneObject& o = w.createObject("o");
         o.setActive(false);
         // Nothing changes afterwards, so the component must pick up the inactive state as it is
         // added.
         return o.addComponent<Part>();
     },
     false},
    {"added to an inactive object that is activated",
     [](World& w) -> Part& {
         SceneObject& o = w.createObject("o");
         o.setActive(false);
         Part& p = o.addComponent<Part>();
         o.setActive(true);
         return p;
     },
     true},
    {"clone of a template",
     [](World& w) -> Part& {
         SceneObject& t = w.createTemplate("t");
         t.addComponent<Part>();
         return *w.instantiate(t).getComponent<Part>();
     },
     true},
    {"clone of an inactive template",
     [](World& w) -> Part& {
         SceneObject& t = w.createTemplate("t");
         t.addComponent<Part>();
         t.setActive(false);
         return *w.instantiate(t).getComponent<Part>();
     },
     false},
    {"clone of an inactive template activated",
     [](World& w) -> Part& {
         SceneObject& t = w.createTemplate("t");
         t.addComponent<Part>();
         t.setActive(false);
         SceneObject& o = w.instantiate(t);
         // The clone starts out inactive like its template and is switched on by itself; the
         // template stays off.
         o.setActive(true);
         return *o.getComponent<Part>();
     },
     true},
    {"clone placed under an inactive parent",
     [](World& w) -> Part& {
         SceneObject& t = w.createTemplate("t");
         t.addComponent<Part>();
         SceneObject& parent = w.createObject("parent");
         parent.setActive(false);
         // The template is active, so the false answer comes from the parent given at
         // instantiation.
         return *w.instantiate(t, &parent.transform()).getComponent<Part>();
     },
     false},
    {"disabled",
     [](World& w) -> Part& {
         Part& p = w.createObject("o").addComponent<Part>();
         p.setEnabled(false);
         return p;
     },
     false},
    {"disabled on an inactive object, then both switched back",
     [](World& w) -> Part& {
         Part& p = w.createObject("o").addComponent<Part>();
         p.sceneObject().setActive(false);
         p.setEnabled(false);
         // enabled goes off and on while the object is inactive, so the component's switch and the
         // object's state must be kept apart for the last activation to give true.
         p.setEnabled(true);
         p.sceneObject().setActive(true);
         return p;
     },
     true},
    {"grandchild of a parent deactivated while its own parent stays active",
     [](World& w) -> Part& {
         SceneObject& top = w.createObject("top");
         SceneObject& mid = under(w, top, "mid");
         Part& p = under(w, mid, "leaf").addComponent<Part>();
         // mid is never switched itself; the change must pass through it to reach the leaf.
         top.setActive(false);
         return p;
     },
     false},
};

class ActiveAndEnabledTest : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(ActiveAndEnabledTest, FollowsTheObjectsHierarchyState) {
    World world;
    Part& p = GetParam().make(world);
    EXPECT_EQ(p.isActiveAndEnabled(), GetParam().expected);
    // Also compares with the two sources themselves, so a component's copy that has drifted from
    // its object shows up.
    EXPECT_EQ(p.isActiveAndEnabled(), p.enabled() && p.sceneObject().activeInHierarchy());
    // A frame must leave the answer as it was, including for components just added or cloned.
    world.step(0.01f);
    EXPECT_EQ(p.isActiveAndEnabled(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Changes, ActiveAndEnabledTest, ::testing::ValuesIn(kCases), testsupport::CaseName());

}  // namespace active_and_enabled_test
