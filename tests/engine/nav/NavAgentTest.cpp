/*
 * Walks single agents over a navigation mesh built from a test room and checks them after nearly
 * each step rather than only at the end. An agent is given a surface, warped onto it and told a
 * destination; the path is planned in the next step(), and time moves only by the dt passed in.
 * The surface is shared and can be rebuilt under walking agents, which then have to find their
 * place and way again. Expected times and distances are worked out from speed, acceleration and
 * the way round the counter in the middle of the room.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "tests/engine/nav/NavTestRoom.h"

using namespace engine;
using navtest::box;
using navtest::footprintDistance;
using navtest::horizontalDistance;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kFrame = 1.0f / 60.0f;
// Start and goal face each other across the counter, so the straight line is blocked and the path
// has to bend round one end of it.
const Vec3 kStart{0, 0, -8};
const Vec3 kGoal{0, 0, 8};

class NavAgentTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(surface->build(navtest::room())); }

    // The surface is set before the warp so that the agent is put onto the mesh. The warp is
    // checked with EXPECT because ASSERT cannot be used in a function that returns a value.
    NavAgent makeAgent(const Vec3& at, NavAgentParams params = {}) {
        NavAgent a(params);
        a.setSurface(surface);
        EXPECT_TRUE(a.warp(at));
        return a;
    }
    // Steps until arrival; returns the number of steps, or -1 after maxSteps.
    static int walk(NavAgent& a, float dt, int maxSteps) {
        // Counts from 1, so an agent that is already there still takes one step and a result above
        // 0 means arrival.
        for (int i = 1; i <= maxSteps; ++i) {
            a.step(dt);
            if (a.hasArrived()) return i;
        }
        return -1;
    }
    // The least distance from an obstacle that the tests insist on. The mesh edge is made of
    // cells, so it may lie closer than the agent's radius by half a cell plus the permitted edge
    // error, counted in cells. With a radius of 0.5, cells of 0.1 and an error of 1.3 that is 0.5
    // - 0.1 * 1.8 = 0.32.
    float clearance() const {
        const NavBuildSettings& s = surface->settings();
        return s.agentRadius - s.cellSize * (0.5f + s.maxEdgeError);
    }

    // The fixture has to hold the surface for the whole test: agents do not keep it alive, as the
    // end of WithoutASurfaceItWaitsAndIsPlacedOnceOneIsBuilt shows.
    std::shared_ptr<NavSurface> surface = std::make_shared<NavSurface>();
};

}  // namespace

TEST_F(NavAgentTest, ArrivesAroundTheCounterAtEveryTimeScaleAndStoppingDistance) {
    struct Case {
        float timeScale;
        float stoppingDistance;
        bool autoBraking;
    };
    const std::vector<Case> cases = {{1, 0, true}, {3, 0, true}, {1, 1.5f, true}, {3, 1.5f, true}, {1, 0, false},
                                     {3, 0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << " stop " << c.stoppingDistance << " braking "
                                        << c.autoBraking);
        NavAgentParams p;
        p.stoppingDistance = c.stoppingDistance;
        p.autoBraking = c.autoBraking;
        // A new agent for each case, so no speed or path carries over from the one before.
        NavAgent a = makeAgent(kStart, p);
        ASSERT_TRUE(a.setDestination(kGoal));
        const float dt = kFrame * c.timeScale;
        // Infinity lets the first comparison pass whatever length the path turns out to have.
        float lastRemaining = std::numeric_limits<float>::infinity();
        int steps = 0;
        for (; steps < 3000 && !a.hasArrived(); ++steps) {
            a.step(dt);
            ASSERT_TRUE(a.hasPath());
            ASSERT_TRUE(surface->isOnSurface(a.position(), 0.02f)) << a.position().x << "," << a.position().z;
            ASSERT_GE(footprintDistance(navtest::counterBox(), a.position()), clearance());
            const float remaining = a.remainingDistance();
            // The way left may not grow from one step to the next, which rules out overshooting
            // and turning back. The small slack is for rounding.
            ASSERT_LE(remaining, lastRemaining + 1e-4f);
            lastRemaining = remaining;
            const float speed = glm::length(a.velocity());
            ASSERT_LE(speed, p.speed + 1e-3f);
            // Starting from rest, it can be no faster than the acceleration allows.
            ASSERT_LE(speed, p.acceleration * dt * static_cast<float>(steps + 1) + 1e-3f);
        }
        ASSERT_TRUE(a.hasArrived());
        // The last leg is straight, so the straight-line distance is the stopping distance.
        EXPECT_NEAR(horizontalDistance(a.position(), kGoal), c.stoppingDistance, 2e-3f);
        EXPECT_NEAR(a.remainingDistance(), c.stoppingDistance, 2e-3f);
        // About path length / speed plus the time to speed up (and to brake).
        const float seconds = static_cast<float>(steps) * dt;
        // The way round is two slanted legs, each 6.5 across and 8 along, so 2 * 10.31 = 20.6. At
        // a speed of 3.5 and no stopping distance that takes 5.9 seconds.
        const float expected = (2.0f * std::hypot(6.5f, 8.0f) - c.stoppingDistance) / p.speed;
        EXPECT_GT(seconds, expected);
        // Speeding up and braking may each cost up to speed / acceleration. At 3.5 and 8 the two
        // together allow 0.875 seconds, plus 0.2 for whole frames.
        EXPECT_LT(seconds, expected + 2.0f * p.speed / p.acceleration + 0.2f);
        // The speed is checked one step after arrival, and that step must not undo the arrival.
        a.step(dt);
        EXPECT_EQ(a.velocity(), Vec3(0.0f));
        EXPECT_TRUE(a.hasArrived());
    }
}

TEST_F(NavAgentTest, ScaledTimeDecidesHowFarItWalks) {
    // The same scaled time walks about the same distance whatever the frame time.
    std::vector<float> walked;
    for (float scale : {1.0f, 2.0f, 3.0f}) {
        NavAgent a = makeAgent({-15, 0, 5});
        ASSERT_TRUE(a.setDestination({15, 0, 5}));
        // Gives 240, 120 and 80 frames for the scales 1, 2 and 3. The way is 30 long and about 13
        // of it is walked, so no agent gets near enough to brake.
        const int frames = static_cast<int>(std::lround(240.0f / scale));  // 4 scaled seconds
        for (int i = 0; i < frames; ++i) a.step(kFrame * scale);
        walked.push_back(a.position().x + 15.0f);
    }
    // 3.5 * 4 = 14, less 12.25 / 16 = 0.77 for speeding up, leaves 13.2. The sum counts on the
    // default speed of 3.5 and acceleration of 8.
    const float ideal = 3.5f * 4.0f - 3.5f * 3.5f / (2.0f * 8.0f);  // speeding up costs v^2 / 2a of distance
    // The slack covers the coarser steps at the higher scales, where speed grows in bigger jumps.
    for (float w : walked) EXPECT_NEAR(w, ideal, 0.2f);
}

TEST_F(NavAgentTest, NoTimeNoMovementButThePathIsPlanned) {
    NavAgent a = makeAgent(kStart);
    ASSERT_TRUE(a.setDestination(kGoal));
    // setDestination only notes the request. Until a step has planned the path its length is
    // unknown and is given as infinity, so that nobody takes a small number for a near arrival.
    EXPECT_TRUE(a.pathPending());
    EXPECT_FALSE(a.hasPath());
    EXPECT_EQ(a.remainingDistance(), std::numeric_limits<float>::infinity());
    const Vec3 before = a.position();
    // A step of no time still plans, so a paused game can show a path.
    for (int i = 0; i < 100; ++i) a.step(0.0f);
    EXPECT_EQ(a.position(), before);
    EXPECT_EQ(a.velocity(), Vec3(0.0f));
    EXPECT_FALSE(a.pathPending());
    EXPECT_TRUE(a.hasPath());
    EXPECT_EQ(a.pathStatus(), NavPathStatus::Complete);
    // The planned way is about 20.6 long. The slack covers where exactly the mesh lets it turn the
    // corners.
    EXPECT_NEAR(a.remainingDistance(), 2.0f * std::hypot(6.5f, 8.0f), 0.3f);
    EXPECT_FALSE(a.hasArrived());

    // Frozen mid-walk: position and velocity stay as they were.
    for (int i = 0; i < 30; ++i) a.step(kFrame);
    const Vec3 mid = a.position();
    // The velocity is kept through the freeze instead of being zeroed, so the walk goes on at the
    // same speed and does not have to speed up again.
    const Vec3 v = a.velocity();
    ASSERT_GT(glm::length(v), 0.1f);
    for (int i = 0; i < 50; ++i) a.step(0.0f);
    EXPECT_EQ(a.position(), mid);
    EXPECT_EQ(a.velocity(), v);
}

TEST_F(NavAgentTest, TurnsTowardsTheWayItGoesAtItsAngularSpeed) {
    NavAgentParams p;
    p.angularSpeed = 90.0f;
    NavAgent a = makeAgent({5, 0, 15}, p);
    a.setRotation(math::identity());  // facing +z
    ASSERT_TRUE(a.setDestination({5, 0, 19}));
    a.step(kFrame);
    EXPECT_LT(math::angleBetween(a.rotation(), math::identity()), 1e-3f);  // already facing the way

    // The walk has to outlast the turn, which takes 180 / 90 = 2 seconds, or 120 frames. An agent
    // that arrived sooner might stop turning half-way.
    ASSERT_TRUE(a.setDestination({5, 0, 2}));  // now straight behind it, a walk of 3.7 s
    Quat last = a.rotation();
    int frames = 0;
    while (math::angleBetween(a.rotation(), math::lookRotation({0, 0, -1})) > 0.01f && frames < 600) {
        a.step(kFrame);
        ++frames;
        // At 90 degrees a second a frame allows 1.5 degrees. The last turn may be smaller.
        EXPECT_LE(math::angleBetween(last, a.rotation()), 90.0f * kFrame + 1e-2f);
        last = a.rotation();
    }
    // 180 degrees at 90 degrees a second.
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, 2.0f, 2.0f * kFrame);
    const Vec3 forward = a.rotation() * math::forward();
    EXPECT_NEAR(forward.z, -1.0f, 1e-3f);
    // It turns about the vertical axis only. Turning by way of the top would tilt the forward
    // direction on the way.
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
}

TEST_F(NavAgentTest, WarpPutsTheAgentOnTheSurfaceAndKeepsItsDestination) {
    NavAgent a = makeAgent(kStart);
    ASSERT_TRUE(a.setDestination(kGoal));
    for (int i = 0; i < 20; ++i) a.step(kFrame);

    // The height of 0.4 is dropped: the agent stands on the floor below the point asked for.
    ASSERT_TRUE(a.warp({10, 0.4f, 10}));
    EXPECT_LT(horizontalDistance(a.position(), {10, 0, 10}), 1e-4f);
    EXPECT_NEAR(a.position().y, 0.0f, 1e-3f);
    EXPECT_EQ(a.velocity(), Vec3(0.0f));
    EXPECT_TRUE(a.pathPending());  // planned again from the new place
    EXPECT_EQ(walk(a, kFrame, 2000) > 0, true);
    EXPECT_LT(horizontalDistance(a.position(), kGoal), 1e-3f);

    // Into the counter: it lands beside it. Far off the surface, or NaN: refused, nothing changes.
    ASSERT_TRUE(a.warp({0, 0, 0.2f}));
    // The point asked for was inside the counter, so the warp must have moved it out by the full
    // clearance.
    EXPECT_GE(footprintDistance(navtest::counterBox(), a.position()), clearance());
    const Vec3 here = a.position();
    // A refused warp returns false before it changes anything, so the agent keeps the exact place
    // it had.
    EXPECT_FALSE(a.warp({100, 0, 100}));
    EXPECT_FALSE(a.warp({kNaN, 0, 0}));
    EXPECT_EQ(a.position(), here);
}

TEST_F(NavAgentTest, DestinationsArePutOntoTheSurfaceOrRefused) {
    NavAgent a = makeAgent(kStart);
    ASSERT_TRUE(a.setDestination({0, 0.5f, 0.1f}));  // inside the counter
    // destination() gives the point after it was moved onto the surface, not the one asked for.
    // Arrival is measured against the moved point too.
    EXPECT_GE(footprintDistance(navtest::counterBox(), a.destination()), clearance());
    EXPECT_TRUE(surface->isOnSurface(a.destination(), 0.02f));
    ASSERT_GT(walk(a, kFrame, 2000), 0);
    EXPECT_LT(horizontalDistance(a.position(), a.destination()), 1e-3f);

    // By now the agent has arrived. The refused requests below must leave the old destination, and
    // with it the arrival, as they were.
    const Vec3 kept = a.destination();
    EXPECT_FALSE(a.setDestination({kNaN, 0, 0}));
    EXPECT_FALSE(a.setDestination({0, 0, 1e9f}));
    EXPECT_FALSE(a.setDestination({100, 0, 100}));
    EXPECT_EQ(a.destination(), kept);
    EXPECT_FALSE(a.pathPending());
    EXPECT_TRUE(a.hasArrived());
}

TEST_F(NavAgentTest, StopKeepsThePathAndResumeFinishesIt) {
    NavAgent a = makeAgent(kStart);
    ASSERT_TRUE(a.setDestination(kGoal));
    for (int i = 0; i < 60; ++i) a.step(kFrame);
    // Stopping takes effect at once, with no step in between: the velocity is already zero on the
    // next lines.
    a.setStopped(true);
    EXPECT_TRUE(a.isStopped());
    EXPECT_EQ(a.velocity(), Vec3(0.0f));
    const Vec3 at = a.position();
    const float remaining = a.remainingDistance();
    for (int i = 0; i < 60; ++i) a.step(kFrame);
    EXPECT_EQ(a.position(), at);
    EXPECT_TRUE(a.hasPath());
    EXPECT_EQ(a.remainingDistance(), remaining);
    a.setStopped(false);
    a.step(kFrame);
    // Stopping threw the speed away, so the first step back can reach no more than one frame of
    // acceleration, 8 / 60 = 0.13.
    EXPECT_LE(glm::length(a.velocity()), 8.0f * kFrame + 1e-4f);  // starts again from standstill
    ASSERT_GT(walk(a, kFrame, 2000), 0);
    EXPECT_LT(horizontalDistance(a.position(), kGoal), 1e-3f);

    // Dropping the path drops the destination too. The remaining distance is then 0, yet that is
    // no arrival, so callers must not read the distance alone.
    a.resetPath();
    EXPECT_FALSE(a.hasPath());
    EXPECT_FALSE(a.hasDestination());
    EXPECT_EQ(a.remainingDistance(), 0.0f);
    EXPECT_FALSE(a.hasArrived());
}

TEST_F(NavAgentTest, UnreachableDestinationWalksToTheClosestPoint) {
    std::vector<NavBox> boxes = navtest::room();
    // A wall right across the room, 0.5 deep, so its near face is at z 9.75 and the goal at z 15
    // is cut off.
    boxes.push_back(box({0, 1, 10}, {40, 2, 0.5f}));
    ASSERT_TRUE(surface->build(boxes));
    NavAgent a = makeAgent({5, 0, 5});
    ASSERT_TRUE(a.setDestination({5, 0, 15}));
    ASSERT_GT(walk(a, kFrame, 2000), 0);
    // An agent at the end of a partial path counts as arrived. Whoever needs the real goal has to
    // look at the path status as well.
    EXPECT_EQ(a.pathStatus(), NavPathStatus::Partial);
    EXPECT_LT(a.position().z, 10.0f - 0.25f);
    // The agent's centre has to end between z 9.15 and 9.75: before the wall, but no further than
    // 0.6 from its face.
    EXPECT_GT(a.position().z, 10.0f - 0.25f - 0.6f);
}

TEST_F(NavAgentTest, AfterARebuildAgentsStayOnTheSurfaceAndStillArrive) {
    // Three walkers and one idle agent; then a box lands on the idle one and on the walkers' way.
    std::vector<NavAgent> agents;
    const std::vector<Vec3> starts = {{-3, 0, -8}, {0, 0, -8}, {3, 0, -8}, {10, 0, 10}};
    for (const Vec3& s : starts) agents.push_back(makeAgent(s));
    // The goals lie 1 apart, at x -1, 0 and 1, so the walkers do not share an end point.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(agents[static_cast<std::size_t>(i)].setDestination(kGoal + Vec3(i - 1, 0, 0)));
    for (int f = 0; f < 90; ++f)
        for (NavAgent& a : agents) a.step(kFrame);

    std::vector<NavBox> boxes = navtest::room();
    // Centred on the idle agent at (10, 0, 10), which has no path and has to be moved off by the
    // rebuild alone.
    const NavBox crate = box({10, 0.5f, 10}, {2, 1, 2});
    const NavBox block = box({-6, 0.5f, 4}, {6, 1, 6});  // closes the west way round the counter
    boxes.push_back(crate);
    boxes.push_back(block);
    ASSERT_TRUE(surface->update(boxes));

    // The agents learn of the new mesh in their next step, so one step has to run before their
    // places are checked.
    for (NavAgent& a : agents) a.step(kFrame);
    for (std::size_t i = 0; i < agents.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(agents[i].isOnSurface());
        EXPECT_TRUE(surface->isOnSurface(agents[i].position(), 0.02f));
        EXPECT_GE(footprintDistance(crate, agents[i].position()), clearance());
        EXPECT_GE(footprintDistance(block, agents[i].position()), clearance());
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        NavAgent& a = agents[static_cast<std::size_t>(i)];
        bool arrived = false;
        for (int f = 0; f < 3000 && !arrived; ++f) {
            a.step(kFrame);
            ASSERT_GE(footprintDistance(block, a.position()), clearance());
            arrived = a.hasArrived();
        }
        EXPECT_TRUE(arrived);
        // The east way is still open, so the new path has to reach the goal in full and not just
        // come close.
        EXPECT_EQ(a.pathStatus(), NavPathStatus::Complete);
        EXPECT_LT(horizontalDistance(a.position(), kGoal + Vec3(i - 1, 0, 0)), 1e-3f);
    }
}

TEST_F(NavAgentTest, EqualRunsGiveBitIdenticalPositions) {
    // Builds its own surface and agents on each call, so nothing can pass from the first run to
    // the second. An ASSERT that fails in here leaves the lambda, not the test.
    auto run = [&](std::vector<Vec3>& trace) {
        auto s = std::make_shared<NavSurface>();
        ASSERT_TRUE(s->build(navtest::room()));
        std::vector<NavAgent> agents;
        for (int i = 0; i < 4; ++i) {
            NavAgent a;
            a.setSurface(s);
            // Starts at x -12, -5, 2 and 9 with goals at x 9, 4, -1 and -6, so the ways cross.
            ASSERT_TRUE(a.warp({-12.0f + 7.0f * static_cast<float>(i), 0, -9}));
            ASSERT_TRUE(a.setDestination({9.0f - 5.0f * static_cast<float>(i), 0, 7.5f}));
            agents.push_back(a);
        }
        for (int f = 0; f < 400; ++f) {
            // Moving the counter mid-walk brings the rebuild and the planning that follows into
            // the comparison.
            if (f == 150) {
                std::vector<NavBox> boxes = navtest::room();
                boxes[1] = navtest::counterBox(2.0f, 1.0f);
                ASSERT_TRUE(s->update(boxes));
            }
            for (NavAgent& a : agents) {
                // Every third frame is three times as long, so uneven frame times are covered too.
                a.step(f % 3 == 0 ? kFrame * 3.0f : kFrame);
                trace.push_back(a.position());
            }
        }
    };
    std::vector<Vec3> first, second;
    run(first);
    run(second);
    ASSERT_EQ(first.size(), second.size());
    // Compares bits, not values: a difference in the last digit fails, and so does 0 against -0,
    // which == would let pass.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(Vec3)), 0);
}

TEST_F(NavAgentTest, WithoutASurfaceItWaitsAndIsPlacedOnceOneIsBuilt) {
    auto later = std::make_shared<NavSurface>();
    NavAgent a;
    a.setSurface(later);
    // With no mesh to check against, the warp is accepted and the place taken as it is.
    EXPECT_TRUE(a.warp({4, 0, 4}));  // kept until there is a mesh
    EXPECT_TRUE(a.setDestination({4, 0, 9}));
    a.step(kFrame);
    EXPECT_FALSE(a.isOnSurface());
    EXPECT_TRUE(a.pathPending());
    EXPECT_EQ(a.position(), Vec3(4, 0, 4));

    ASSERT_TRUE(later->build(navtest::room()));
    // The steps themselves notice the newly built mesh: the agent is put onto it and plans without
    // being warped or sent again.
    ASSERT_GT(walk(a, kFrame, 2000), 0);
    EXPECT_LT(horizontalDistance(a.position(), {4, 0, 9}), 1e-3f);

    // The surface goes away: the agent stands, nothing breaks.
    later.reset();
    a.setDestination({4, 0, 4});
    a.step(kFrame);
    EXPECT_FALSE(a.isOnSurface());
    EXPECT_EQ(a.velocity(), Vec3(0.0f));
    // The test held the last owner, so the agent's own hold on the surface does not keep it alive
    // and reads as null from here on.
    EXPECT_EQ(a.surface(), nullptr);
}

TEST_F(NavAgentTest, BadTuningValuesDoNotMoveOrBreakIt) {
    struct Case {
        const char* name;
        NavAgentParams params;
    };
    // Each case spoils one value and leaves the others at their defaults, so a failure points to
    // that value.
    NavAgentParams nanSpeed;
    nanSpeed.speed = kNaN;
    NavAgentParams negativeSpeed;
    negativeSpeed.speed = -2.0f;
    NavAgentParams noAcceleration;
    noAcceleration.acceleration = 0.0f;
    for (const Case& c : {Case{"NaN speed", nanSpeed}, Case{"negative speed", negativeSpeed},
                          Case{"no acceleration", noAcceleration}}) {
        SCOPED_TRACE(c.name);
        NavAgent a = makeAgent(kStart, c.params);
        ASSERT_TRUE(a.setDestination(kGoal));
        for (int i = 0; i < 60; ++i) a.step(kFrame);
        // Compared with a freshly placed agent and not with kStart, because the warp may shift the
        // point a little when it puts it onto the mesh.
        EXPECT_EQ(a.position(), makeAgent(kStart).position());
        // The path is still planned: bad tuning stops the walking, not the planning.
        EXPECT_TRUE(a.hasPath());
    }
    NavAgentParams nanStop;
    nanStop.stoppingDistance = kNaN;
    NavAgent a = makeAgent(kStart, nanStop);
    ASSERT_TRUE(a.setDestination(kGoal));
    ASSERT_GT(walk(a, kFrame, 2000), 0);  // a NaN stopping distance counts as none
    EXPECT_LT(horizontalDistance(a.position(), kGoal), 1e-3f);
    // Time that is NaN or runs backwards must not move the agent or turn its position into NaN,
    // which would fail the comparison below.
    a.step(kNaN);
    a.step(-1.0f);
    EXPECT_LT(horizontalDistance(a.position(), kGoal), 1e-3f);
}

// Across a ramp the agent stands at the ramp's height wherever it is, not at one height per polygon;
// on the flat floor before it, at the floor's.
TEST_F(NavAgentTest, WalksUpARampAtTheRampsHeight) {
    // The ramp is 8 long and tilted by 10 degrees, so it climbs 8 * sin(10) = 1.39. Its centre
    // height is chosen so that the top face meets the floor at its foot, near z 1.
    NavBox ramp = box({0.0f, 0.6f, 5.0f}, {4.0f, 0.2f, 8.0f}, true);
    ramp.rotation = math::fromEuler({-10.0f, 0.0f, 0.0f});
    std::vector<NavBox> boxes = navtest::room();
    boxes.push_back(ramp);
    ASSERT_TRUE(surface->build(boxes).ok);
    // The ramp's top face as a plane: a point on it and its normal.
    const Vec3 normal = ramp.rotation * Vec3(0, 1, 0);
    const Vec3 onTop = ramp.center + ramp.rotation * Vec3(0, ramp.halfExtents.y, 0);
    // Solves the plane through `onTop` for y. At (0, 8) that gives about 0.70 + 3.02 * 0.176 =
    // 1.23.
    auto rampHeight = [&](float x, float z) {
        return onTop.y - (normal.x * (x - onTop.x) + normal.z * (z - onTop.z)) / normal.y;
    };
    // Guards the sign of the tilt: turned the other way the ramp would fall along +z and the
    // height checks would mean little.
    ASSERT_GT(rampHeight(0, 8), 1.0f);  // rising away from the start

    NavAgent a = makeAgent({0, 0, -3});
    ASSERT_TRUE(a.setDestination({0, rampHeight(0, 7.5f), 7.5f}));
    float highest = 0.0f;
    for (int i = 0; i < 600 && !a.hasArrived(); ++i) {
        a.step(kFrame);
        const Vec3 p = a.position();
        // The foot is near z 1, so up to 0.5 the agent is on flat floor. The stretch between here
        // and z 3 is left unchecked.
        if (p.z < 0.5f) {
            EXPECT_NEAR(p.y, 0.0f, 0.02f) << "at z " << p.z;
        }
        // Within the detail mesh's height error of the ramp (a cell height and a little), once clear of
        // its foot, where the voxels merge it with the floor.
        if (p.z > 3.0f) {
            EXPECT_NEAR(p.y, rampHeight(p.x, p.z), 0.15f) << "at z " << p.z;
        }
        highest = std::max(highest, p.y);
    }
    EXPECT_TRUE(a.hasArrived());
    // The goal is about 1.14 up, so this fails if the agent went past the ramp or under it.
    EXPECT_GT(highest, 1.0f);
}
