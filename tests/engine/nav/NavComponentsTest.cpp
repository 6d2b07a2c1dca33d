/*
 * Runs navigation surfaces and agents inside a whole World, frame by frame, and compares where
 * objects end up with the geometry of a test room. Boxes are collected from sources into a surface
 * build, agents plan on that surface, and the steps carry their positions into the transforms the
 * tests read. Most tests step once before giving destinations, because Start builds the surface in
 * that first step. Later changes to an obstacle count once the surface is updated, and agents
 * react to them in the next step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavBoxSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSystem.h"
#include "tests/engine/nav/NavTestRoom.h"
#include "tests/engine/nav/NavTestScene.h"

using namespace engine;
using navtest::addAgent;
using navtest::addRoom;
using navtest::addSource;
using navtest::footprintDistance;
using navtest::horizontalDistance;
using navtest::Room;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Ordered comparisons with it are false, so a plain range check can let it through; it stands for
// input that a warp or a build has to refuse.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Steps until every agent has arrived; the number of frames, or -1 after maxFrames.
int stepUntilArrived(World& w, const std::vector<NavMeshAgent*>& agents, int maxFrames) {
    // Steps before it looks, so at least one frame runs even for agents already there. Counting
    // from 1 lets callers test for a result above 0, which the -1 of a timeout fails.
    for (int f = 1; f <= maxFrames; ++f) {
        w.step(kFrame);
        bool all = true;
        for (NavMeshAgent* a : agents) all = all && a->hasArrived();
        if (all) return f;
    }
    return -1;
}

// The least distance from an obstacle's footprint the tests accept: the agent's radius less half a
// cell and maxEdgeError cells. With a radius of 0.5, cells of 0.1 and an error of 1 that would be
// 0.5 - 0.15 = 0.35.
float clearance(const NavMeshSurface& s) {
    const NavBuildSettings& b = s.buildSettings;
    return b.agentRadius - b.cellSize * (0.5f + b.maxEdgeError);
}

// The echo switch is shared by the whole process, so it is turned on again after each test;
// TearDown runs even when an ASSERT ends the body early.
class NavComponentsTest : public ::testing::Test {
protected:
    void SetUp() override { Log::setEcho(false); }
    void TearDown() override { Log::setEcho(true); }
};

}  // namespace

TEST_F(NavComponentsTest, SurfaceCollectsActiveSourcesInWorldSpace) {
    World w;
    Room room = addRoom(w, {100, 0, 0});
    room.counter->transform().setLocalScale({0.5f, 1, 1});
    room.counter->transform().setLocalEulerAngles({0, 90, 0});
    std::vector<NavBox> boxes = room.surface->collectBoxes();
    // The order matters to the checks below: the floor comes first, at index 0, and the counter
    // second.
    ASSERT_EQ(boxes.size(), 6u);
    const NavBox& counter = boxes[1];
    EXPECT_FALSE(counter.walkable);
    EXPECT_NEAR(counter.center.x, 100.0f, 1e-4f);
    EXPECT_NEAR(counter.center.y, 0.5f, 1e-4f);
    // Half of the scaled 6 m. The extents stay along the box's own axes, so the quarter turn shows
    // in the rotation and does not swap x and z.
    EXPECT_NEAR(counter.halfExtents.x, 3.0f, 1e-4f);  // 12 m scaled by 0.5
    EXPECT_NEAR(math::angleBetween(counter.rotation, math::fromEuler({0, 90, 0})), 0.0f, 1e-2f);
    EXPECT_TRUE(boxes[0].walkable);

    // Left out: inactive objects, disabled sources, layers outside the mask, boxes scaled to nothing.
    SceneObject& hidden = addSource(w, "hidden", navtest::box({100, 0.5f, 5}, {1, 1, 1}), nullptr);
    // Placed under the room like the three after it, so that it is left out for being inactive and
    // not for lying outside the hierarchy.
    hidden.transform().setParent(&room.root->transform(), true);
    hidden.setActive(false);
    SceneObject& off = addSource(w, "off", navtest::box({100, 0.5f, 6}, {1, 1, 1}), &room.root->transform());
    off.getComponent<NavBoxSource>()->setEnabled(false);
    SceneObject& other = addSource(w, "other layer", navtest::box({100, 0.5f, 7}, {1, 1, 1}), &room.root->transform());
    other.setLayer(3);
    // Clears bit 3 and leaves the other bits set, so the room's own boxes still count.
    room.surface->layerMask = ~(1u << 3);
    SceneObject& cabinet = addSource(w, "cabinet", navtest::box({5, 0.5f, 8}, {1, 1, 1}), &room.root->transform());
    cabinet.transform().setLocalScale({0, 0, 0});
    EXPECT_EQ(room.surface->collectBoxes().size(), 6u);

    // Back at full size, the cabinet is collected again with no other call: six boxes, the cabinet
    // and one extra make eight.
    cabinet.transform().setLocalScale({1, 1, 1});
    room.surface->extraBoxes.push_back(navtest::box({120, 1, 0}, {1, 2, 1}));
    boxes = room.surface->collectBoxes();
    ASSERT_EQ(boxes.size(), 8u);
    // Its local 5 plus the room's 100.
    EXPECT_NEAR(boxes[6].center.x, 105.0f, 1e-4f);  // the cabinet, placed under the room
    // Extra boxes come after the collected ones and are taken as given, in world space: x stays
    // 120 and is not moved on by the room's 100.
    EXPECT_EQ(boxes[7], room.surface->extraBoxes[0]);

    // Sources outside the surface's hierarchy count only when collecting from the whole scene.
    addSource(w, "elsewhere", navtest::box({130, 0.5f, 0}, {1, 1, 1}), nullptr);
    EXPECT_EQ(room.surface->collectBoxes().size(), 8u);
    room.surface->collectObjects = NavMeshSurface::CollectObjects::All;
    // Only the outside box is added. The inactive, disabled and masked ones are still left out, or
    // the count would be 12.
    EXPECT_EQ(room.surface->collectBoxes().size(), 9u);
}

TEST_F(NavComponentsTest, AgentsWalkAroundTheCounterByScaledTime) {
    struct Case {
        float timeScale;
        float stoppingDistance;
    };
    // Filled by the two runs with stopping distance 0, first at scale 1 and then at scale 3; the
    // runs that stop short end sooner and are not compared.
    std::vector<double> arrivalTimes;
    for (const Case& c : {Case{1, 0}, Case{3, 0}, Case{1, 1}, Case{3, 1}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << " stop " << c.stoppingDistance);
        World w;
        w.time().timeScale = c.timeScale;
        Room room = addRoom(w, {0, 0, 0});
        // Starts 0.3 above the floor, so the height check after the walk also shows that the agent
        // was set down on the surface.
        NavMeshAgent& agent = addAgent(w, {0, 0.3f, -8});
        agent.stoppingDistance = c.stoppingDistance;
        w.step(kFrame);  // Start builds the surface
        ASSERT_TRUE(room.surface->isBuilt());
        ASSERT_TRUE(agent.setDestination({0, 0, 8}));
        // Setting a destination leaves the path pending; it is found in a later step.
        EXPECT_TRUE(agent.pathPending());
        EXPECT_EQ(agent.surface(), room.surface);

        int frames = 0;
        Vec3 lastMove{0.0f};
        // The frame limit ends a walk that gets stuck, and the check after the loop then fails.
        for (; frames < 3000 && !agent.hasArrived(); ++frames) {
            const Vec3 before = agent.transform().position();
            w.step(kFrame);
            const Vec3 p = agent.transform().position();
            // Tiny moves are skipped: the last one, into the goal, can be too short to give a
            // direction for the facing check.
            if (horizontalDistance(p, before) > 1e-3f) lastMove = p - before;
            ASSERT_EQ(p, agent.nextPosition());
            ASSERT_TRUE(room.surface->surface().isOnSurface(p, 0.02f));
            // Checked on each frame, because a path that cuts the counter's corner could still end
            // at the right place.
            ASSERT_GE(footprintDistance(navtest::counterBox(), p), clearance(*room.surface));
        }
        ASSERT_TRUE(agent.hasArrived());
        EXPECT_FALSE(agent.pathPending());
        EXPECT_NEAR(horizontalDistance(agent.transform().position(), {0, 0, 8}), c.stoppingDistance, 2e-3f);
        EXPECT_NEAR(agent.transform().position().y, 0.0f, 1e-3f);
        // It faces the way it walked last.
        const Vec3 facing = agent.transform().rotation() * math::forward();
        EXPECT_GT(glm::dot(facing, glm::normalize(Vec3(lastMove.x, 0, lastMove.z))), 0.99f);
        EXPECT_NEAR(facing.y, 0.0f, 1e-4f);
        if (c.stoppingDistance == 0.0f) arrivalTimes.push_back(w.time().time);
        // One step after arrival the velocity has to be exactly zero, not merely small.
        w.step(kFrame);
        EXPECT_EQ(agent.velocity(), Vec3(0.0f));
    }
    ASSERT_EQ(arrivalTimes.size(), 2u);
    // Arrival is noticed at a frame's end, and at scale 3 a frame lasts 0.05 s of scaled time, so
    // the two times may differ by a frame or so.
    EXPECT_NEAR(arrivalTimes[0], arrivalTimes[1], 0.1);  // the same scaled time at scale 1 and 3
}

TEST_F(NavComponentsTest, TimeScaleZeroFreezesAgents) {
    World w;
    addRoom(w, {0, 0, 0});
    NavMeshAgent& agent = addAgent(w, {0, 0, -8});
    w.step(kFrame);
    ASSERT_TRUE(agent.setDestination({0, 0, 8}));
    // Half a second of walking, so that the freeze catches the agent in the middle of its path.
    for (int i = 0; i < 30; ++i) w.step(kFrame);
    const Vec3 at = agent.transform().position();
    const float remaining = agent.remainingDistance();
    w.time().timeScale = 0.0f;
    for (int i = 0; i < 300; ++i) w.step(kFrame);
    // Compared exactly: a frame of zero scaled time may not move the agent by even a rounding
    // error.
    EXPECT_EQ(agent.transform().position(), at);
    EXPECT_EQ(agent.remainingDistance(), remaining);
    EXPECT_FALSE(agent.hasArrived());
    w.time().timeScale = 1.0f;
    // No destination is given again; the walk goes on from the one set before the freeze.
    EXPECT_GT(stepUntilArrived(w, {&agent}, 2000), 0);
}

TEST_F(NavComponentsTest, WarpAndOutsideMovesPlaceTheAgentWhereItsObjectIs) {
    World w;
    Room room = addRoom(w, {0, 0, 0});
    NavMeshAgent& agent = addAgent(w, {0, 0, -8});
    w.step(kFrame);
    ASSERT_TRUE(agent.setDestination({0, 0, 8}));
    for (int i = 0; i < 20; ++i) w.step(kFrame);

    ASSERT_TRUE(agent.warp({12, 1.0f, 10}));  // above the floor: put onto it
    EXPECT_LT(horizontalDistance(agent.transform().position(), {12, 0, 10}), 1e-4f);
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 1e-3f);
    // The destination survives the warp, but the path has to be found anew from the new place.
    EXPECT_TRUE(agent.pathPending());
    // A refused warp changes nothing: the position checked after these two calls is still the one
    // from the warp before.
    EXPECT_FALSE(agent.warp({300, 0, 0}));
    EXPECT_FALSE(agent.warp({kNaN, 0, 0}));
    EXPECT_LT(horizontalDistance(agent.transform().position(), {12, 0, 10}), 1e-4f);
    w.step(kFrame);
    // One frame at speed 3.5 covers about 0.058, so the agent may have taken a single step from
    // the warp point but cannot have jumped back to its old path.
    EXPECT_LT(horizontalDistance(agent.transform().position(), {12, 0, 10}), 3.5f * kFrame + 1e-4f);

    // Something else (a tween, say) moves the object: the agent carries on from there.
    agent.transform().setPosition({-12, 0, 12});
    w.step(kFrame);
    EXPECT_LT(horizontalDistance(agent.transform().position(), {-12, 0, 12}), 3.5f * kFrame + 1e-4f);
    // Still heading for the destination set at the start, which outlived both the warp and the
    // outside move.
    ASSERT_GT(stepUntilArrived(w, {&agent}, 2000), 0);
    EXPECT_LT(horizontalDistance(agent.transform().position(), {0, 0, 8}), 1e-3f);

    // Moved far off the surface: the agent waits there, leaving the object alone.
    ASSERT_TRUE(agent.setDestination({0, 0, -8}));
    // Set after the destination, which has to be kept while the agent is away, since none is given
    // when it returns.
    agent.transform().setPosition({0, 0, 60});
    for (int i = 0; i < 10; ++i) w.step(kFrame);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_EQ(agent.transform().position(), Vec3(0, 0, 60));
    EXPECT_EQ(agent.velocity(), Vec3(0.0f));
    agent.transform().setPosition({3, 0, 12});  // and back near it: walking resumes
    ASSERT_GT(stepUntilArrived(w, {&agent}, 2000), 0);
    EXPECT_LT(horizontalDistance(agent.transform().position(), {0, 0, -8}), 1e-3f);
    EXPECT_EQ(agent.surface(), room.surface);
}

TEST_F(NavComponentsTest, AfterMovingAnObstacleAndUpdatingAgentsStayOnTheSurfaceAndArrive) {
    World w;
    Room room = addRoom(w, {0, 0, 0});
    std::vector<NavMeshAgent*> agents;
    // The first three start in a row and get destinations; the fourth gets none and stands at the
    // very spot the counter is moved to.
    const std::vector<Vec3> starts = {{-4, 0, -8}, {0, 0, -8}, {4, 0, -8}, {8, 0, 4}};
    for (const Vec3& s : starts) agents.push_back(&addAgent(w, s));
    w.step(kFrame);
    // The goals lie at x = -3, 0 and 3.
    for (std::size_t i = 0; i < 3; ++i) ASSERT_TRUE(agents[i]->setDestination({static_cast<float>(i) * 3 - 3, 0, 8}));
    for (int i = 0; i < 60; ++i) w.step(kFrame);

    // The counter slides onto the idle agent, as a layout tween would move it.
    room.counter->transform().setLocalPosition({8, 0.5f, 4});
    const NavBuildResult r = room.surface->UpdateNavMesh();
    ASSERT_TRUE(r.ok) << r.error;
    // The settings are the same and one box has moved, so only part of the tiles may be built
    // again.
    EXPECT_FALSE(r.fullRebuild);
    EXPECT_LT(r.tilesRebuilt, r.tilesTotal);
    const NavBox moved = navtest::counterBox(8, 4);
    // Agents are moved off the changed ground during a step, so the checks have to wait for one.
    // The idle agent stood at the middle of the counter's new place and now has to be clear of it.
    w.step(kFrame);
    for (NavMeshAgent* a : agents) {
        const Vec3 p = a->transform().position();
        EXPECT_TRUE(a->isOnNavMesh());
        EXPECT_TRUE(room.surface->surface().isOnSurface(p, 0.02f)) << p.x << "," << p.z;
        EXPECT_GE(footprintDistance(moved, p), clearance(*room.surface)) << p.x << "," << p.z;
    }
    // The idle agent is last in the list and has no destination, so it is not waited for.
    agents.pop_back();
    ASSERT_GT(stepUntilArrived(w, agents, 3000), 0);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_LT(horizontalDistance(agents[i]->transform().position(), {static_cast<float>(i) * 3 - 3, 0, 8}), 1e-3f);
    }
}

TEST_F(NavComponentsTest, SurfacesSideBySideServeTheirOwnAgents) {
    // One run with the dining room rebuilt half-way, one without: the kitchen agent cannot tell.
    auto run = [](bool rebuildDining, std::vector<Vec3>& kitchenTrace) {
        World w;
        // The number after the position is the agent type; a surface serves agents carrying the
        // same number, here 0 for the kitchen and 1 for the dining room.
        Room kitchen = addRoom(w, {0, 0, 0}, 0, "kitchen");
        Room dining = addRoom(w, {50, 0, 0}, 1, "dining");
        NavMeshAgent& chef = addAgent(w, {0, 0, -8}, 0);
        NavMeshAgent& waiter = addAgent(w, {50, 0, -8}, 1);
        NavMeshAgent& stranger = addAgent(w, {0, 0, 5}, 7);  // no surface of its type
        w.step(kFrame);
        EXPECT_EQ(chef.surface(), kitchen.surface);
        EXPECT_EQ(waiter.surface(), dining.surface);
        EXPECT_EQ(stranger.surface(), nullptr);
        EXPECT_TRUE(chef.setDestination({0, 0, 8}));
        EXPECT_TRUE(waiter.setDestination({50, 0, 8}));
        // The refusal leaves the earlier destination in force: the waiter still ends at {50, 0,
        // 8}.
        EXPECT_FALSE(waiter.setDestination({0, 0, 8}));  // a kitchen spot is nowhere near the dining room
        EXPECT_TRUE(stranger.setDestination({0, 0, 8}));  // kept until a surface of its type appears
        const std::uint64_t kitchenVersion = kitchen.surface->surface().version();
        for (int f = 0; f < 600; ++f) {
            // Comes before this frame's step, so that the step at frame 100 is the first to meet
            // the new surface.
            if (f == 100 && rebuildDining) {
                dining.counter->transform().setLocalPosition({0, 0.5f, 4});
                EXPECT_TRUE(dining.surface->UpdateNavMesh().ok);
            }
            w.step(kFrame);
            kitchenTrace.push_back(chef.transform().position());
            // Two steps after the rebuild, the chef must not have been sent back to planning by a
            // change to the other surface.
            if (f == 101) {
                EXPECT_FALSE(chef.pathPending());
            }
        }
        // An unchanged version shows that the dining room's update did not touch the kitchen's
        // surface.
        EXPECT_EQ(kitchen.surface->surface().version(), kitchenVersion);
        EXPECT_TRUE(chef.hasArrived());
        EXPECT_TRUE(waiter.hasArrived());
        EXPECT_LT(horizontalDistance(waiter.transform().position(), {50, 0, 8}), 1e-3f);
        EXPECT_FALSE(stranger.isOnNavMesh());
        EXPECT_TRUE(stranger.pathPending());
        EXPECT_EQ(stranger.transform().position(), Vec3(0, 0, 5));
    };
    std::vector<Vec3> quiet, busy;
    run(false, quiet);
    run(true, busy);
    ASSERT_EQ(quiet.size(), busy.size());
    // Compares the raw bytes, so a difference in the last bit of one coordinate fails. The sizes
    // have to be equal first, since the length comes from one of the two traces.
    EXPECT_EQ(std::memcmp(quiet.data(), busy.data(), quiet.size() * sizeof(Vec3)), 0);

    // Two surfaces of the same type: each agent takes the one it stands on.
    World w;
    Room a = addRoom(w, {0, 0, 0}, 0, "a");
    Room b = addRoom(w, {50, 0, 0}, 0, "b");
    NavMeshAgent& left = addAgent(w, {0, 0, -8});
    NavMeshAgent& right = addAgent(w, {50, 0, -8});
    w.step(kFrame);
    // The type fits both surfaces here, so the position has to decide.
    EXPECT_EQ(left.surface(), a.surface);
    EXPECT_EQ(right.surface(), b.surface);
}

TEST_F(NavComponentsTest, EqualRunsGiveBitIdenticalPositions) {
    auto run = [](std::vector<Vec3>& trace, std::vector<Quat>& turns) {
        World w;
        Room room = addRoom(w, {0, 0, 0});
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < 5; ++i) {
            // Starts run from x = -14 to 14 in steps of 7, with speeds from 2 to 4 and stopping
            // distances alternating between 0 and 0.25, so that the agents do not move in step.
            NavMeshAgent& a = addAgent(w, {-14.0f + 7.0f * static_cast<float>(i), 0, -9});
            a.speed = 2.0f + 0.5f * static_cast<float>(i);
            a.stoppingDistance = 0.25f * static_cast<float>(i % 2);
            agents.push_back(&a);
        }
        w.step(kFrame);
        // The goals run the other way, from x = 9 down to -7, so the agents change sides on their
        // way.
        for (int i = 0; i < 5; ++i) agents[static_cast<std::size_t>(i)]->setDestination({9.0f - 4.0f * static_cast<float>(i), 0, 8});
        for (int f = 0; f < 500; ++f) {
            // The changes of time scale and the moved counter are tied to frame numbers and not to
            // the clock, which gives both runs the same input.
            if (f == 120) w.time().timeScale = 3.0f;
            if (f == 200) {
                room.counter->transform().setLocalPosition({2, 0.5f, 2});
                room.surface->UpdateNavMesh();
            }
            if (f == 260) w.time().timeScale = 0.5f;
            // Each seventh frame, beginning with frame 0, is twice as long, so equal results do
            // not hang on an even frame time.
            w.step(f % 7 == 0 ? kFrame * 2.0f : kFrame);
            for (NavMeshAgent* a : agents) {
                trace.push_back(a->transform().position());
                turns.push_back(a->transform().rotation());
            }
        }
    };
    std::vector<Vec3> p1, p2;
    std::vector<Quat> r1, r2;
    run(p1, r1);
    run(p2, r2);
    ASSERT_EQ(p1.size(), p2.size());
    EXPECT_EQ(std::memcmp(p1.data(), p2.data(), p1.size() * sizeof(Vec3)), 0);
    EXPECT_EQ(std::memcmp(r1.data(), r2.data(), r1.size() * sizeof(Quat)), 0);
    EXPECT_NE(p1.front(), p1.back());  // they did walk
}

TEST_F(NavComponentsTest, DisabledAgentsStandAndResumeFromWhereTheirObjectIs) {
    World w;
    addRoom(w, {0, 0, 0});
    NavMeshAgent& agent = addAgent(w, {0, 0, -8});
    w.step(kFrame);
    ASSERT_TRUE(agent.setDestination({0, 0, 8}));
    for (int i = 0; i < 30; ++i) w.step(kFrame);
    agent.setEnabled(false);
    const Vec3 at = agent.transform().position();
    for (int i = 0; i < 60; ++i) w.step(kFrame);
    // Exact equality: a disabled agent may not write to its object at all.
    EXPECT_EQ(agent.transform().position(), at);
    EXPECT_EQ(agent.velocity(), Vec3(0.0f));
    agent.transform().setPosition({-10, 0, 10});  // moved while disabled (a merge tween, say)
    agent.setEnabled(true);
    w.step(kFrame);
    EXPECT_LT(horizontalDistance(agent.transform().position(), {-10, 0, 10}), 3.5f * kFrame + 1e-4f);
    // The destination set before the agent was disabled is still held.
    ASSERT_GT(stepUntilArrived(w, {&agent}, 2000), 0);

    // Stopped through the field or stop(): the path stays, nothing moves.
    ASSERT_TRUE(agent.setDestination({10, 0, 10}));
    for (int i = 0; i < 20; ++i) w.step(kFrame);
    agent.stop();
    EXPECT_TRUE(agent.isStopped);
    const Vec3 stoppedAt = agent.transform().position();
    for (int i = 0; i < 30; ++i) w.step(kFrame);
    EXPECT_EQ(agent.transform().position(), stoppedAt);
    EXPECT_TRUE(agent.hasPath());
    // Clearing the field is enough to walk on; the kept path needs no new destination.
    agent.isStopped = false;
    ASSERT_GT(stepUntilArrived(w, {&agent}, 2000), 0);
    EXPECT_LT(horizontalDistance(agent.transform().position(), {10, 0, 10}), 1e-3f);
}

TEST_F(NavComponentsTest, LosingTheSurfaceStopsAgentsWithoutHarm) {
    World w;
    Room room = addRoom(w, {0, 0, 0});
    NavMeshAgent& agent = addAgent(w, {0, 0, -8});
    w.step(kFrame);
    ASSERT_TRUE(agent.setDestination({0, 0, 8}));
    for (int i = 0; i < 30; ++i) w.step(kFrame);

    room.surface->setEnabled(false);
    // Gives the agent one step to notice that the surface is gone before its resting place is
    // recorded.
    w.step(kFrame);
    const Vec3 at = agent.transform().position();
    for (int i = 0; i < 30; ++i) w.step(kFrame);
    EXPECT_EQ(agent.transform().position(), at);
    EXPECT_EQ(agent.surface(), nullptr);
    room.surface->setEnabled(true);
    // Enabling the surface is enough: the test asks for no build and sets no destination again.
    ASSERT_GT(stepUntilArrived(w, {&agent}, 2000), 0);

    ASSERT_TRUE(agent.setDestination({0, 0, -8}));
    for (int i = 0; i < 30; ++i) w.step(kFrame);
    // The surface goes with its root, so the pointers in room must not be used from here on.
    w.destroy(*room.root);
    w.step(kFrame);
    const Vec3 left = agent.transform().position();
    for (int i = 0; i < 30; ++i) w.step(kFrame);
    EXPECT_EQ(agent.transform().position(), left);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_EQ(agent.velocity(), Vec3(0.0f));
    EXPECT_EQ(agent.surface(), nullptr);
    // The system's list has to drop the destroyed surface as well, or it would keep a pointer to a
    // dead object.
    EXPECT_TRUE(w.subsystem<NavSystem>().surfaces().empty());
}

TEST_F(NavComponentsTest, BadGeometryIsReportedAndLogged) {
    World w;
    Room room = addRoom(w, {0, 0, 0});
    // Keeps Start from building in the steps below, so that the explicit calls are the only
    // builds.
    room.surface->buildOnStart = false;
    NavMeshAgent& agent = addAgent(w, {0, 0, -8});
    // The bad size is set on the source; it is met when the build collects its boxes.
    room.counter->getComponent<NavBoxSource>()->size = {kNaN, 1, 1};
    // The recent lines are shared by the whole process, so an older failure must not satisfy the
    // check below.
    Log::clearRecent();
    const NavBuildResult r = room.surface->BuildNavMesh();
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("invalid"), std::string::npos) << r.error;
    EXPECT_TRUE(Log::contains("NavMeshSurface 'room': build failed"));
    EXPECT_FALSE(room.surface->isBuilt());
    EXPECT_EQ(room.surface->lastBuildResult().error, r.error);
    // Accepted although no surface is built: the destination is kept, and the agent stands still
    // until one can serve it.
    EXPECT_TRUE(agent.setDestination({0, 0, 8}));
    for (int i = 0; i < 10; ++i) w.step(kFrame);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_EQ(agent.transform().position(), Vec3(0, 0, -8));

    // Fixed geometry: the waiting agent is placed and walks.
    room.counter->getComponent<NavBoxSource>()->size = {12, 1, 1};
    // The update also works when no build has succeeded before.
    ASSERT_TRUE(room.surface->UpdateNavMesh().ok);
    ASSERT_GT(stepUntilArrived(w, {&agent}, 2000), 0);

    // A surface with nothing walkable under it.
    SceneObject& bare = w.createObject("bare");
    NavMeshSurface& empty = bare.addComponent<NavMeshSurface>();
    // The room's floor is in the same world, but this surface looks under its own object, where
    // there are no sources.
    EXPECT_NE(empty.BuildNavMesh().error.find("no walkable box"), std::string::npos);
    EXPECT_TRUE(Log::contains("NavMeshSurface 'bare': build failed"));
}

TEST_F(NavComponentsTest, ClonedAgentsWalkOnTheirOwn) {
    World w;
    addRoom(w, {0, 0, 0});
    SceneObject& prefab = w.createTemplate("walker");
    NavMeshAgent& templateAgent = prefab.addComponent<NavMeshAgent>();
    // Set before the copies are made, so that they take it over.
    templateAgent.speed = 5.0f;
    SceneObject& one = w.instantiate(prefab, {-5, 0, -8}, math::identity());
    SceneObject& two = w.instantiate(prefab, {5, 0, -8}, math::identity());
    w.step(kFrame);
    EXPECT_EQ(w.subsystem<NavSystem>().agents().size(), 2u);  // the template does not walk
    NavMeshAgent* a = one.getComponent<NavMeshAgent>();
    NavMeshAgent* b = two.getComponent<NavMeshAgent>();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->speed, 5.0f);
    ASSERT_TRUE(a->setDestination({-5, 0, 8}));
    // The copies share no walking state: a destination given to one leaves the other without a
    // request.
    EXPECT_FALSE(b->pathPending());
    ASSERT_TRUE(b->setDestination({5, 0, 8}));
    ASSERT_GT(stepUntilArrived(w, {a, b}, 2000), 0);
    EXPECT_LT(horizontalDistance(one.transform().position(), {-5, 0, 8}), 1e-3f);
    EXPECT_LT(horizontalDistance(two.transform().position(), {5, 0, 8}), 1e-3f);
    EXPECT_FALSE(templateAgent.hasPath());
}

TEST_F(NavComponentsTest, AGrowingCabinetBlocksOnceTheSurfaceIsUpdated) {
    World w;
    Room room = addRoom(w, {0, 0, 0});
    SceneObject& cabinet = addSource(w, "cabinet", navtest::box({0, 0.5f, 10}, {4, 1, 4}), &room.root->transform());
    // Scaled to nothing before the first step, so the build at Start leaves the cabinet out and
    // the floor there stays open.
    cabinet.transform().setLocalScale({0, 0, 0});
    w.step(kFrame);
    EXPECT_TRUE(room.surface->surface().isOnSurface({0, 0, 10}));
    cabinet.transform().setLocalScale({1, 1, 1});
    // Growing the object does not change the surface by itself; this call collects the boxes
    // again.
    ASSERT_TRUE(room.surface->UpdateNavMesh().ok);
    EXPECT_FALSE(room.surface->surface().isOnSurface({0, 0, 10}));
    // Inside the cabinet's half width of 2, near its edge.
    EXPECT_FALSE(room.surface->surface().isOnSurface({1.8f, 0, 10}));
    // A settings change makes the update a full build.
    room.surface->buildSettings.agentRadius = 0.5f;
    const NavBuildResult r = room.surface->UpdateNavMesh();
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.fullRebuild);
    // Outside the box, which ends at x = 2, but within the new radius of it: 2 + 0.5 = 2.5, so 2.4
    // is still blocked.
    EXPECT_FALSE(room.surface->surface().isOnSurface({2.4f, 0, 10}));
}
