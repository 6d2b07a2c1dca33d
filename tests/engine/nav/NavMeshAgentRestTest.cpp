// An agent at rest skips its step while nothing it depends on changes. Each case disturbs a resting
// agent and a twin beside it in the same way; the twin's radius (a field only reported, never used to
// move) is nudged every frame so it always takes the full step. The two must stay equal bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSystem.h"
#include "tests/engine/nav/NavTestRoom.h"
#include "tests/engine/nav/NavTestScene.h"

using namespace engine;

namespace navrest {

// Walks two agents to the same spot, disturbs both in the same way and compares them after each
// later frame. cases() lists the disturbances. runCase() builds a fresh Scene for one entry, lets
// both agents come to rest, applies the entry's callbacks at set frames and hands an Outcome
// measured on the twin to the entry's own check. A disturbance has to come after the rest check,
// or no resting agent would be put to the test. The second test has no twin and checks which
// agents a step moves and which ones NavSystem lists.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesAfter = 400;

// Compares the bits because == would let -0 pass for +0 and would call two identical NaNs
// different.
bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool sameBits(const Vec3& a, const Vec3& b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z); }
// Stricter than comparing rotations: q and -q turn a vector the same way but count as different
// here.
bool sameBits(const Quat& a, const Quat& b) {
    return sameBits(a.w, b.w) && sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z);
}

// The pointers own nothing. runCase() sets them before the first step(), which writes through twin
// at once.
struct Scene {
    World world;
    navtest::Room room;
    NavMeshAgent* agent = nullptr;  // may rest
    NavMeshAgent* twin = nullptr;   // always takes the full step
    int frame = 0;

    void step() {
        // Written before the world steps, so each step finds another radius than the last. The two
        // values are neighbouring floats, 0.5 and about 0.50000006, and taking turns keeps the
        // radius from drifting over a long run.
        twin->radius = (frame++ % 2 == 0) ? 0.5f : std::nextafter(0.5f, 1.0f);
        world.step(kFrame);
    }
};

// What differs between the agent and its twin, if anything.
std::string difference(const NavMeshAgent& a, const NavMeshAgent& b) {
    // The first mismatch names the result and an empty string means equal. The radius is left out
    // because step() makes it differ on purpose.
    if (!sameBits(a.transform().position(), b.transform().position())) return "object position";
    if (!sameBits(a.transform().rotation(), b.transform().rotation())) return "object rotation";
    if (!sameBits(a.nextPosition(), b.nextPosition())) return "agent position";
    if (!sameBits(a.velocity(), b.velocity())) return "velocity";
    if (!sameBits(a.destination(), b.destination())) return "destination";
    if (a.hasPath() != b.hasPath() || a.pathPending() != b.pathPending()) return "path state";
    if (a.isOnNavMesh() != b.isOnNavMesh()) return "on the surface";
    if (a.surface() != b.surface()) return "surface";
    if (!sameBits(a.remainingDistance(), b.remainingDistance())) return "remaining distance";
    if (a.hasArrived() != b.hasArrived()) return "arrival";
    return {};
}

using Each = std::function<void(Scene&, NavMeshAgent&)>;
using Once = std::function<void(Scene&)>;

// What came of a disturbance, seen on the twin, so that a case that changed nothing cannot pass for
// one the resting agent followed.
struct Outcome {
    // A maximum over the frames after the disturbance, so an agent that ends where it began still
    // shows its trip. The flags below are read once, after the last frame.
    float strayed = 0.0f;  // furthest from where it rested, horizontally
    bool arrived = false;
    bool hasPath = false;
    bool onSurface = false;
};

// Callbacks left null are skipped, but effect is called unchecked, so every entry must set it.
// Entries use designated initializers, which have to follow the order of these fields.
struct Case {
    const char* name = "";
    Each each = nullptr;  // applied to the agent and then to its twin
    Once once = nullptr;  // applied once (the surface both walk on)
    Each thenEach = nullptr;  // the same, `gap` frames later
    Once thenOnce = nullptr;
    // The second half is applied just before frame `gap`, counted from the first half at frame 0.
    // It also lengthens the run, which lasts gap + kFramesAfter frames.
    int gap = 1;
    float stoppingDistance = 0.0f;
    bool updatePosition = true;  // from the start
    std::function<bool(const Outcome&)> effect = nullptr;
};

// The stray includes a jump made by the test itself: a warp to (12, 0, 12) is about 12.6 from a
// rest at (0, 0, 8). Arrival at the end is what shows the way back.
bool walkedBack(const Outcome& o) { return o.strayed > 1.0f && o.arrived; }
// Does not ask for arrival, so it holds even if the run ends with the agent still under way.
bool walkedOff(const Outcome& o) { return o.strayed > 1.0f; }

std::vector<Case> cases() {
    const Vec3 elsewhere{-10, 0, 12};
    // Captures by value because the lambdas are stored in the returned cases and run after cases()
    // has ended, when a reference to a local would dangle.
    auto sendOn = [=](Scene&, NavMeshAgent& a) { a.setDestination(elsewhere); };
    std::vector<Case> out;
    out.push_back({.name = "a new destination", .each = sendOn, .effect = walkedOff});
    out.push_back({.name = "a warp", .each = [](Scene&, NavMeshAgent& a) { a.warp({12, 0, 12}); }, .effect = walkedBack});
    // Writes the transform without calling the agent, which has to notice the move by itself.
    out.push_back({.name = "moved by other code",
                   .each = [](Scene&, NavMeshAgent& a) { a.transform().setPosition({12, 0, 12}); },
                   .effect = walkedBack});
    out.push_back({.name = "re-parented under a moved parent",
                   .each =
                       [](Scene& s, NavMeshAgent& a) {
                           // Runs once for the agent and once for the twin, so each gets its own
                           // parent with the same pose. Keeping the local pose shifts the object
                           // by the parent's offset (3, 0, 2), about 3.6.
                           SceneObject& parent = s.world.createObject("parent");
                           parent.transform().setPosition({3, 0, 2});
                           a.transform().setParent(&parent.transform(), false);
                       },
                   .effect = walkedBack});
    // Re-parenting keeps the world pose, so nothing moves at first. After 30 frames only the
    // parent's transform is written, and the agent's world position changes through it.
    out.push_back({.name = "its parent moved",
                   .each =
                       [](Scene& s, NavMeshAgent& a) {
                           SceneObject& parent = s.world.createObject("parent");
                           a.transform().setParent(&parent.transform(), true);
                       },
                   .thenEach = [](Scene&, NavMeshAgent& a) { a.transform().parent()->setPosition({-4, 0, 3}); },
                   .gap = 30,
                   .effect = walkedBack});
    // The destination changes while the agent is held. It then stands for 30 frames, and resume()
    // alone has to set it walking.
    out.push_back({.name = "stopped, sent on, resumed",
                   .each =
                       [=](Scene& s, NavMeshAgent& a) {
                           a.stop();
                           sendOn(s, a);
                       },
                   .thenEach = [](Scene&, NavMeshAgent& a) { a.resume(); },
                   .gap = 30,
                   .effect = walkedOff});
    // The same through a plain field: no method call tells the agent that it was stopped or
    // released.
    out.push_back({.name = "stopped by the field, sent on, resumed",
                   .each =
                       [=](Scene& s, NavMeshAgent& a) {
                           a.isStopped = true;
                           sendOn(s, a);
                       },
                   .thenEach = [](Scene&, NavMeshAgent& a) { a.isStopped = false; },
                   .gap = 30,
                   .effect = walkedOff});
    out.push_back({.name = "disabled, moved and enabled",
                   .each = [](Scene&, NavMeshAgent& a) { a.setEnabled(false); },
                   .thenEach =
                       [](Scene&, NavMeshAgent& a) {
                           a.transform().setPosition({-8, 0, 4});
                           a.setEnabled(true);
                       },
                   .gap = 10,
                   .effect = walkedBack});
    // Here the stray is the test's own write to the object, not a walk, so the check asks for a
    // path at the end instead of arrival.
    out.push_back({.name = "left where it is, disabled, moved and enabled",
                   .each = [](Scene&, NavMeshAgent& a) { a.setEnabled(false); },
                   .thenEach =
                       [](Scene&, NavMeshAgent& a) {
                           a.transform().setPosition({-8, 0, 4});
                           a.setEnabled(true);
                       },
                   .gap = 10,
                   .updatePosition = false,
                   .effect = [](const Outcome& o) { return o.strayed > 1.0f && o.hasPath; }});
    // Switches the agent off through its object's active flag, while its own enabled flag is never
    // touched.
    out.push_back({.name = "its object deactivated, moved and activated",
                   .each = [](Scene&, NavMeshAgent& a) { a.sceneObject().setActive(false); },
                   .thenEach =
                       [](Scene&, NavMeshAgent& a) {
                           a.transform().setPosition({-8, 0, 4});
                           a.sceneObject().setActive(true);
                       },
                   .gap = 10,
                   .effect = walkedBack});
    // The turn moves nothing horizontally, so the stray can only come from the walk sent 10 frames
    // later, which starts from the new facing.
    out.push_back({.name = "turned by other code, then sent on",
                   .each = [](Scene&, NavMeshAgent& a) { a.transform().setRotation(math::fromEuler({0, 135, 0})); },
                   .thenEach = sendOn,
                   .gap = 10,
                   .effect = walkedOff});
    // The agent rests up to 2 short of its destination. Lowering the field, with no new
    // setDestination(), must make it walk the rest; 1.5 leaves some slack below 2.
    out.push_back({.name = "a shorter stopping distance",
                   .each = [](Scene&, NavMeshAgent& a) { a.stoppingDistance = 0.0f; },
                   .stoppingDistance = 2.0f,
                   .effect = [](const Outcome& o) { return o.strayed > 1.5f && o.arrived; }});
    out.push_back({.name = "its path reset",
                   .each = [](Scene&, NavMeshAgent& a) { a.resetPath(); },
                   .effect = [](const Outcome& o) { return !o.hasPath; }});
    // Asks for no stray, since the agent may stay on its spot throughout. What happens in between
    // is checked only by the comparison on each frame.
    out.push_back({.name = "another agent type and back",
                   .each = [](Scene&, NavMeshAgent& a) { a.agentTypeID = 1; },
                   .thenEach = [](Scene&, NavMeshAgent& a) { a.agentTypeID = 0; },
                   .gap = 10,
                   .effect = [](const Outcome& o) { return o.onSurface && o.arrived; }});
    // The gap of 600 frames, 10 seconds, lets the agent travel on its own while the object stays
    // behind. The object has to follow once the field is set again.
    out.push_back({.name = "writing its position switched back on",
                   .each =
                       [=](Scene& s, NavMeshAgent& a) {
                           a.updatePosition = false;
                           sendOn(s, a);
                       },
                   .thenEach = [](Scene&, NavMeshAgent& a) { a.updatePosition = true; },
                   .gap = 600,
                   .effect = walkedOff});
    out.push_back({.name = "an obstacle carved onto its spot",
                   .once =
                       [](Scene& s) {
                           s.room.counter->transform().setLocalPosition({0, 0.5f, 8});
                           // A failed assertion here returns from this lambda only: the failure is
                           // recorded and runCase() goes on.
                           ASSERT_TRUE(s.room.surface->UpdateNavMesh().ok);
                       },
                   .effect = [](const Outcome& o) { return o.strayed > 0.3f && o.onSurface; }});
    out.push_back({.name = "the surface disabled and enabled",
                   .once = [](Scene& s) { s.room.surface->setEnabled(false); },
                   .thenOnce = [](Scene& s) { s.room.surface->setEnabled(true); },
                   .gap = 10,
                   .effect = [](const Outcome& o) { return o.onSurface && o.arrived; }});
    out.push_back({.name = "the surface cleared",
                   .once = [](Scene& s) { s.room.surface->RemoveData(); },
                   .effect = [](const Outcome& o) { return !o.onSurface; }});
    // Only the field is written, with no rebuild asked for, so the agents have to notice the
    // change themselves.
    out.push_back({.name = "the surface taken for another agent type",
                   .once = [](Scene& s) { s.room.surface->agentTypeID = 1; },
                   .effect = [](const Outcome& o) { return !o.onSurface; }});
    out.push_back({.name = "the surface destroyed",
                   .once = [](Scene& s) { s.world.destroy(*s.room.root); },
                   .effect = [](const Outcome& o) { return !o.onSurface; }});
    return out;
}

class NavMeshAgentRestTest : public ::testing::Test {
protected:
    // The echo setting is static, so it outlasts a test. TearDown() also runs after a failed
    // assertion and turns it on again for the tests that follow.
    void SetUp() override { Log::setEcho(false); }
    void TearDown() override { Log::setEcho(true); }
};

// A failed assertion ends only its own case.
void runCase(const Case& c) {
    // All cases share one test, so this name is what tells their failure messages apart.
    SCOPED_TRACE(c.name);
    {
        Scene s;
        s.room = navtest::addRoom(s.world, {0, 0, 0});
        // Both agents start on the same spot, so equal steps work on equal numbers and round
        // alike. A twin set elsewhere could differ in the last bits.
        s.agent = &navtest::addAgent(s.world, {4, 0, -8});
        s.twin = &navtest::addAgent(s.world, {4, 0, -8});
        s.step();
        for (NavMeshAgent* a : {s.agent, s.twin}) {
            // Set before the destination, so the whole walk runs under the case's settings.
            a->stoppingDistance = c.stoppingDistance;
            a->updatePosition = c.updatePosition;
            ASSERT_TRUE(a->setDestination({0, 0, 8}));
        }
        for (int i = 0; i < 600 && !(s.agent->hasArrived() && s.twin->hasArrived()); ++i) s.step();
        // Checking the agent is enough: if only the twin had failed to arrive, the comparison
        // below would report "arrival".
        ASSERT_TRUE(s.agent->hasArrived());
        for (int i = 0; i < 30; ++i) s.step();  // at rest for a while
        // Proves the two equal before anything is disturbed, so a later difference comes from the
        // disturbance.
        ASSERT_EQ(difference(*s.agent, *s.twin), "");
        ASSERT_EQ(s.agent->velocity(), Vec3(0.0f));
        const Vec3 restedAt = s.twin->transform().position();

        // With a gap of 30 this makes 430 frames. The second half falls on frame 30, which leaves
        // 400 steps after it.
        const int total = c.gap + kFramesAfter;
        Outcome o;
        for (int i = 0; i < total; ++i) {
            const bool first = i == 0;
            const bool then = i == c.gap;
            if (first && c.each) {
                // Both get the change before the same step; a step in between would set them apart
                // by a frame.
                c.each(s, *s.agent);
                c.each(s, *s.twin);
            }
            if (first && c.once) c.once(s);
            if (then && c.thenEach) {
                c.thenEach(s, *s.agent);
                c.thenEach(s, *s.twin);
            }
            if (then && c.thenOnce) c.thenOnce(s);
            s.step();
            // Ends the case at the first frame that differs, before one divergence can repeat
            // itself in hundreds of messages.
            ASSERT_EQ(difference(*s.agent, *s.twin), "") << "frame " << i;
            o.strayed = std::max(o.strayed, navtest::horizontalDistance(s.twin->transform().position(), restedAt));
        }
        o.arrived = s.twin->hasArrived();
        o.hasPath = s.twin->hasPath();
        o.onSurface = s.twin->isOnNavMesh();
        // Judging the twin alone is enough, because the agent has matched it on every frame up to
        // here.
        EXPECT_TRUE(c.effect(o)) << "strayed " << o.strayed << ", arrived " << o.arrived << ", path " << o.hasPath
                                 << ", on the surface " << o.onSurface;
    }
}

TEST_F(NavMeshAgentRestTest, ARestingAgentFollowsEveryChangeLikeOneThatAlwaysSteps) {
    for (const Case& c : cases()) runCase(c);
}

// The walk visits agents that are enabled on active objects: ones switched off stand, ones switched
// on walk from the same frame, and one destroyed mid-walk is gone from the list.
TEST_F(NavMeshAgentRestTest, TheWalkFollowsEnablingDisablingAndDestroying) {
    World w;
    navtest::addRoom(w, {0, 0, 0});
    SceneObject& group = w.createObject("group");
    NavMeshAgent& child = navtest::addAgent(w, {-4, 0, -8});
    child.transform().setParent(&group.transform(), true);
    NavMeshAgent& loose = navtest::addAgent(w, {4, 0, -8});
    w.step(kFrame);
    ASSERT_TRUE(child.setDestination({-4, 0, 8}));
    ASSERT_TRUE(loose.setDestination({4, 0, 8}));
    w.step(kFrame);

    // Two ways of switching off: the child through its parent's active flag, the loose agent
    // through its own enabled flag.
    group.setActive(false);
    loose.setEnabled(false);
    const Vec3 childAt = child.transform().position();
    const Vec3 looseAt = loose.transform().position();
    for (int i = 0; i < 30; ++i) w.step(kFrame);
    EXPECT_EQ(child.transform().position(), childAt);
    EXPECT_EQ(loose.transform().position(), looseAt);

    group.setActive(true);
    loose.setEnabled(true);
    w.step(kFrame);
    // No destination is set again, so moving within a single step shows that both kept theirs
    // while switched off.
    EXPECT_NE(child.transform().position(), childAt);
    EXPECT_NE(loose.transform().position(), looseAt);

    w.destroy(loose.sceneObject());
    w.step(kFrame);
    // The list is read after a step that follows destroy(). From here on `loose` must not be used.
    EXPECT_EQ(w.subsystem<NavSystem>().agents(), std::vector<NavMeshAgent*>{&child});
    for (int i = 0; i < 600 && !child.hasArrived(); ++i) w.step(kFrame);
    EXPECT_TRUE(child.hasArrived());
}

}  // namespace navrest
