/*
 * Builds navigation surfaces from boxes and compares what their queries answer with distances that
 * can be worked out by hand from the room in NavTestRoom.h. Each test gets its own fixture, whose
 * surface already holds that room; tests that need a first build, different settings or a second
 * opinion make surfaces of their own. The tests follow the surface through its life: a full build,
 * point, path and ray queries, incremental updates, rejected input and clearing. The version
 * counter, the tile counts and repeated paths show whether a call really changed the mesh or left
 * it alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/nav/NavSurface.h"
#include "tests/engine/nav/NavTestRoom.h"

using namespace engine;
using navtest::box;
using navtest::footprintDistance;
using navtest::horizontalDistance;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Every point along the path (sampled every 5 cm) is on the surface and clear of the obstacle.
void expectWalkable(const NavSurface& s, const NavPath& path, const NavBox& obstacle, float clearance) {
    // Starting at 1 means a path with no corners or a single one passes without any check, so
    // callers must assert the corner count first.
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        const Vec3 a = path.corners[i - 1];
        const Vec3 b = path.corners[i];
        // At least one step, so that a very short or zero-length segment does not divide by zero
        // below. Rounding down makes the real spacing slightly wider than 5 cm: a 1.02 m segment
        // gets n = 20 and samples 5.1 cm apart, both ends included.
        const int n = std::max(1, static_cast<int>(glm::length(b - a) / 0.05f));
        for (int k = 0; k <= n; ++k) {
            const Vec3 p = a + (b - a) * (static_cast<float>(k) / static_cast<float>(n));
            // A fatal assertion in a helper returns from the helper only; the calling test carries
            // on with its next statement.
            ASSERT_TRUE(s.isOnSurface(p, 0.02f)) << "segment " << i << " point " << p.x << "," << p.z;
            ASSERT_GE(footprintDistance(obstacle, p), clearance) << "segment " << i << " point " << p.x << "," << p.z;
        }
    }
}

class NavSurfaceTest : public ::testing::Test {
protected:
    // The streamed message is evaluated only when the assertion fails, so a good room is built
    // once and the second build merely fetches the error text.
    void SetUp() override { ASSERT_TRUE(surface.build(navtest::room())) << surface.build(navtest::room()).error; }
    NavSurface surface;
    // Clearance from obstacles: the radius, less half a cell of voxelisation and what contour
    // simplification may cut off round corners.
    float clearance() const {
        const NavBuildSettings& s = surface.settings();
        // Say the radius is 0.5, the cell 0.1 and the edge error 1: the guaranteed gap is 0.5 -
        // 0.1 * 1.5 = 0.35. Reading the surface's own settings keeps the bound right when the
        // defaults change.
        return s.agentRadius - s.cellSize * (0.5f + s.maxEdgeError);
    }
};

}  // namespace

TEST_F(NavSurfaceTest, BuildReportsEveryTileAndBumpsTheVersion) {
    NavSurface s;
    EXPECT_FALSE(s.isBuilt());
    // Taken from a surface that was never built, so the check below shows that a first build
    // counts as a change too.
    const std::uint64_t before = s.version();
    const NavBuildResult r = s.build(navtest::room());
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.error.empty());
    EXPECT_TRUE(r.fullRebuild);
    EXPECT_GT(r.tilesTotal, 4);
    // A first build has no earlier tiles to keep, so the rebuilt count must equal the total.
    EXPECT_EQ(r.tilesRebuilt, r.tilesTotal);
    EXPECT_EQ(s.tileCount(), r.tilesTotal);
    EXPECT_GT(s.version(), before);
    EXPECT_EQ(s.geometry(), navtest::room());
}

TEST_F(NavSurfaceTest, SurfaceLiesAtTheFloorTop) {
    struct Case {
        const char* name;
        float top;
    };
    // The odd height need not fall on a whole step of the height grid, which is why y gets a wide
    // tolerance below while x and z must come back almost unchanged.
    for (const Case& c : {Case{"ground", 0.0f}, Case{"raised", 0.85f}, Case{"odd height", 1.234f}}) {
        SCOPED_TRACE(c.name);
        NavSurface s;
        // The box is 1 m tall, so a centre half a metre below the wanted top puts its upper face
        // exactly there: 0.85 gives a centre at 0.35.
        ASSERT_TRUE(s.build({box({0, c.top - 0.5f, 0}, {10, 1, 10}, true)}));
        const auto p = s.findNearestPoint({2.0f, c.top + 0.5f, -1.0f});
        ASSERT_TRUE(p.has_value());
        EXPECT_NEAR(p->y, c.top, 0.051f);  // within half a cell height
        EXPECT_NEAR(p->x, 2.0f, 1e-4f);
        EXPECT_NEAR(p->z, -1.0f, 1e-4f);
    }
}

TEST_F(NavSurfaceTest, OpenFloorEdgesAndObstaclesKeepTheAgentRadius) {
    // Nearest point to a spot inside the counter lies outside it by the agent radius.
    const auto p = surface.findNearestPoint({0.0f, 0.0f, 0.1f});
    ASSERT_TRUE(p.has_value());
    EXPECT_GE(footprintDistance(navtest::counterBox(), *p), clearance());
    // The upper bound matters as much as the lower one: without it a surface that shrank far too
    // much around obstacles, or a search that returned some distant point, would still pass.
    EXPECT_LE(footprintDistance(navtest::counterBox(), *p), surface.settings().agentRadius + 0.2f);
    EXPECT_FALSE(surface.isOnSurface({0.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(surface.isOnSurface({3.0f, 0.0f, 0.6f}));  // within the radius of the counter
    // The counter's face is at z = 0.5, so this point is 0.7 m clear of it, while the one above is
    // only 0.1 m away.
    EXPECT_TRUE(surface.isOnSurface({3.0f, 0.0f, 1.2f}));
    // A floor with no walls: its open edge is kept the radius away as well.
    NavSurface open;
    // This floor ends at x = 2, which puts the two probes 0.5 m and 0.1 m from the open edge.
    ASSERT_TRUE(open.build({box({0, -0.1f, 0}, {4, 0.2f, 4}, true)}));
    EXPECT_TRUE(open.isOnSurface({1.5f, 0.0f, 0.0f}));
    EXPECT_FALSE(open.isOnSurface({1.9f, 0.0f, 0.0f}));
}

TEST_F(NavSurfaceTest, PathsGoAroundTheCounterWithoutDetours) {
    struct Case {
        const char* name;
        Vec3 from, to;
        std::size_t maxCorners;
        // Zero means no special limit: the path may then be 5 % longer than the straight line,
        // plus 1 cm so that short hops have some slack.
        float maxLength;
    };
    // Two equal legs from (0, -8) to (6.5, 0) and on to (0, 8), each sqrt(42.25 + 64) = 10.31 m,
    // so about 20.6 m in all.
    const float around = 2.0f * std::hypot(6.5f, 8.0f);  // via the counter's end, radius included
    const std::vector<Case> cases = {
        {"around the counter", {0, 0, -8}, {0, 0, 8}, 4, around + 0.3f},
        {"diagonal across the counter line", {-15, 0, -15}, {15, 0, 12}, 4, 0.0f},
        {"open floor, many tiles", {-15, 0, 5}, {15, 0, 5}, 2, 30.01f},
        {"open diagonal", {-18, 0, -18}, {18, 0, -3}, 2, 0.0f},
        {"short hop in one tile", {3, 0, 3}, {3.5f, 0, 3.2f}, 2, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NavPath path = surface.findPath(c.from, c.to);
        ASSERT_EQ(path.status, NavPathStatus::Complete);
        ASSERT_GE(path.corners.size(), 2u);
        EXPECT_LT(horizontalDistance(path.corners.front(), c.from), 1e-3f);
        EXPECT_LT(horizontalDistance(path.corners.back(), c.to), 1e-3f);
        EXPECT_LE(path.corners.size(), c.maxCorners);
        const float straight = horizontalDistance(c.from, c.to);
        EXPECT_GE(path.length(), straight - 1e-3f);
        EXPECT_LE(path.length(), c.maxLength > 0.0f ? c.maxLength : straight * 1.05f + 0.01f);
        // Length and corner count alone would accept a path that cuts through the counter, so the
        // points between the corners are tested as well.
        expectWalkable(surface, path, navtest::counterBox(), clearance());
    }
    // Around the counter the path must actually detour.
    EXPECT_GT(surface.findPath({0, 0, -8}, {0, 0, 8}).length(), 16.0f + 2.0f);
}

TEST_F(NavSurfaceTest, UnreachableEndGivesAPartialPathToTheClosestReachablePoint) {
    std::vector<NavBox> boxes = navtest::room();
    // The new wall fills z from 9.75 to 10.25 over the full width of the floor, leaving no gap to
    // walk through at either end.
    boxes.push_back(box({0, 1, 10}, {40, 2, 0.5f}));  // splits the room at z = 10
    ASSERT_TRUE(surface.build(boxes));
    const NavPath path = surface.findPath({5, 0, 5}, {5, 0, 15});
    ASSERT_EQ(path.status, NavPathStatus::Partial);
    ASSERT_FALSE(path.corners.empty());
    const Vec3 end = path.corners.back();
    // The wall's near face is at z = 9.75, so the path has to stop between 9.15 and 9.75.
    EXPECT_LT(end.z, 10.0f - 0.25f);
    EXPECT_GT(end.z, 10.0f - 0.25f - 0.6f);  // right at the wall, on the near side
    EXPECT_TRUE(surface.isOnSurface(end, 0.02f));
}

TEST_F(NavSurfaceTest, RaycastStopsAtTheFirstEdgeInTheWay) {
    const NavRaycastHit hit = surface.raycast({0, 0, -5}, {0, 0, 5});
    ASSERT_TRUE(hit.valid);
    EXPECT_TRUE(hit.hit);
    // The counter's face is at z = -0.5, the surface ends the radius before it.
    EXPECT_NEAR(hit.position.z, -0.5f - surface.settings().agentRadius, surface.settings().cellSize);
    EXPECT_NEAR(hit.position.x, 0.0f, 1e-4f);
    // The normal points back towards the start of the ray, out of the counter's near face.
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_NEAR(hit.distance, 5.0f - 0.5f - surface.settings().agentRadius, surface.settings().cellSize);

    const NavRaycastHit clear = surface.raycast({-10, 0, 5}, {10, 0, 6});
    ASSERT_TRUE(clear.valid);
    EXPECT_FALSE(clear.hit);
    EXPECT_LT(horizontalDistance(clear.position, {10, 0, 6}), 1e-4f);
    EXPECT_NEAR(clear.distance, std::hypot(20.0f, 1.0f), 1e-3f);

    // An invalid result is not the same as a miss: a clear ray is valid with no hit, whereas a ray
    // without a starting point on the surface has no answer.
    EXPECT_FALSE(surface.raycast({100, 0, 100}, {0, 0, 0}).valid);  // start off the surface
}

TEST_F(NavSurfaceTest, UpdateRebuildsOnlyTouchedTilesAndMatchesAFullBuild) {
    std::vector<NavBox> moved = navtest::room();
    // Index 1 is the counter, because room() lists the floor first, then the counter, then the
    // walls. Changing that order would move another box here.
    moved[1] = navtest::counterBox(4.0f, -7.0f);  // the counter moves away from the middle
    const std::uint64_t before = surface.version();
    const NavBuildResult r = surface.update(moved);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_FALSE(r.fullRebuild);
    EXPECT_GT(r.tilesRebuilt, 0);
    // Both the place the counter left and the place it now covers need new tiles, yet together
    // they must stay below half of the grid.
    EXPECT_LT(r.tilesRebuilt, r.tilesTotal / 2);
    EXPECT_GT(surface.version(), before);
    EXPECT_TRUE(surface.isOnSurface({0, 0, 0}));
    EXPECT_FALSE(surface.isOnSurface({4, 0, -7}));
    // Two corners mean a straight line, which is possible only once the counter's old place has
    // been opened.
    EXPECT_EQ(surface.findPath({0, 0, -3}, {0, 0, 8}).corners.size(), 2u);

    NavSurface fresh;
    ASSERT_TRUE(fresh.build(moved));
    // A step of 0.25 is exact in binary, so the loop does reach 19.5: 157 by 157 samples, enough
    // to reveal a stale tile or a seam that the update left behind.
    for (float x = -19.5f; x <= 19.5f; x += 0.25f) {
        for (float z = -19.5f; z <= 19.5f; z += 0.25f) {
            ASSERT_EQ(surface.isOnSurface({x, 0, z}), fresh.isOnSurface({x, 0, z})) << x << "," << z;
        }
    }
    // The straight line between these ends crosses the counter's new place, so both paths must
    // bend around it, and the corners have to match exactly.
    const NavPath a = surface.findPath({-12, 0, -12}, {12, 0, -3});
    const NavPath b = fresh.findPath({-12, 0, -12}, {12, 0, -3});
    EXPECT_EQ(a.corners, b.corners);
}

TEST_F(NavSurfaceTest, UpdateWithTheSameGeometryChangesNothing) {
    const std::uint64_t before = surface.version();
    const NavBuildResult r = surface.update(navtest::room());
    ASSERT_TRUE(r.ok);
    // An unchanged version matters to whoever compares versions to learn whether the mesh is new.
    EXPECT_EQ(r.tilesRebuilt, 0);
    EXPECT_EQ(surface.version(), before);
}

TEST_F(NavSurfaceTest, FloorGrowingBeyondTheGridFallsBackToAFullBuild) {
    std::vector<NavBox> boxes = navtest::room();
    // The annex spans x from 20 to 40, beyond the room's floor, so the old grid has no tiles for
    // it.
    boxes.push_back(box({30, -0.1f, 0}, {20, 0.2f, 6}, true));  // an annex east of the room
    const NavBuildResult r = surface.update(boxes);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.fullRebuild);
    EXPECT_TRUE(surface.isOnSurface({30, 0, 0}));
    EXPECT_EQ(surface.geometry(), boxes);
}

TEST_F(NavSurfaceTest, MovingAFloorBoxReshapesTheSurface) {
    std::vector<NavBox> boxes = {box({0, -0.1f, 0}, {10, 0.2f, 10}, true), box({0, -0.1f, 12}, {4, 0.2f, 4}, true)};
    ASSERT_TRUE(surface.build(boxes));
    EXPECT_TRUE(surface.isOnSurface({0, 0, 12}));
    // The small floor goes from z 10 to 14 to z 6 to 10. The point at z = 12 loses its floor and z
    // = 9 gains one, while everything stays within the extent of the first build, so no full
    // rebuild is needed.
    boxes[1].center.z = 8.0f;  // the small floor slides into the big one
    const NavBuildResult r = surface.update(boxes);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_FALSE(r.fullRebuild);
    EXPECT_FALSE(surface.isOnSurface({0, 0, 12}));
    EXPECT_TRUE(surface.isOnSurface({0, 0, 9}));
}

TEST_F(NavSurfaceTest, BadInputIsReportedAndLeavesTheMeshAsItWas) {
    auto withBox = [](NavBox extra) {
        std::vector<NavBox> boxes = navtest::room();
        // The room has six boxes, so the extra one gets the zero-based index 6 that the expected
        // messages name.
        boxes.push_back(extra);
        return boxes;
    };
    NavBox nanCenter = box({kNaN, 0, 0}, {1, 1, 1});
    NavBox infSize = box({0, 0, 0}, {kInf, 1, 1});
    NavBox flat = box({0, 0, 0}, {1, 0, 1});
    NavBox negative = box({0, 0, 0}, {1, -1, 1});
    NavBox zeroRotation = box({0, 0, 0}, {1, 1, 1});
    zeroRotation.rotation = Quat(0, 0, 0, 0);
    NavBox nanRotation = box({0, 0, 0}, {1, 1, 1});
    nanRotation.rotation = Quat(kNaN, 0, 0, 0);
    NavBuildSettings zeroCell;
    zeroCell.cellSize = 0.0f;
    NavBuildSettings nanRadius;
    nanRadius.agentRadius = kNaN;
    NavBuildSettings tinyTiles;
    tinyTiles.tileSize = 4;
    NavBuildSettings steep;
    steep.agentMaxSlope = 90.0f;

    struct Case {
        const char* name;
        std::vector<NavBox> boxes;
        NavBuildSettings settings;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"empty geometry", {}, {}, "no walkable box"},
        {"obstacles only", navtest::walls(), {}, "no walkable box"},
        {"NaN centre", withBox(nanCenter), {}, "box 6 is invalid"},
        {"infinite size", withBox(infSize), {}, "box 6 is invalid"},
        {"zero extent", withBox(flat), {}, "box 6 is invalid"},
        {"negative extent", withBox(negative), {}, "box 6 is invalid"},
        {"zero rotation", withBox(zeroRotation), {}, "box 6 is invalid"},
        {"NaN rotation", withBox(nanRotation), {}, "box 6 is invalid"},
        {"zero cell size", navtest::room(), zeroCell, "invalid build settings"},
        {"NaN radius", navtest::room(), nanRadius, "invalid build settings"},
        {"tiny tiles", navtest::room(), tinyTiles, "invalid build settings"},
        {"vertical slope", navtest::room(), steep, "invalid build settings"},
        {"huge floor", {box({0, 0, 0}, {1e6f, 1, 1e6f}, true)}, {}, "too large"},
    };
    const NavPath good = surface.findPath({0, 0, -8}, {0, 0, 8});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavSurface fresh(c.settings);
        const NavBuildResult r = fresh.build(c.boxes);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(static_cast<bool>(r));
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        EXPECT_FALSE(fresh.isBuilt());

        // On a built surface neither build nor update may disturb the mesh.
        const std::uint64_t version = surface.version();
        // The bad settings are in force only for this one build. Restoring the defaults right
        // after keeps them from leaking into the update and into later cases.
        surface.setSettings(c.settings);
        EXPECT_FALSE(surface.build(c.boxes).ok);
        surface.setSettings({});
        // Cases with bad settings use the valid room, which an update under the restored defaults
        // would accept, so update is tried only where the boxes themselves are at fault.
        if (c.settings == NavBuildSettings{}) {
            EXPECT_FALSE(surface.update(c.boxes).ok);
        }
        EXPECT_EQ(surface.version(), version);
        EXPECT_EQ(surface.findPath({0, 0, -8}, {0, 0, 8}).corners, good.corners);
    }
}

TEST_F(NavSurfaceTest, QueriesWithoutAMeshOrWithNaNsAnswerNothing) {
    NavSurface empty;
    EXPECT_FALSE(empty.findNearestPoint({0, 0, 0}).has_value());
    EXPECT_EQ(empty.findPath({0, 0, 0}, {1, 0, 1}).status, NavPathStatus::Invalid);
    EXPECT_TRUE(empty.findPath({0, 0, 0}, {1, 0, 1}).corners.empty());
    EXPECT_FALSE(empty.raycast({0, 0, 0}, {1, 0, 1}).valid);
    EXPECT_FALSE(empty.isOnSurface({0, 0, 0}));
    EXPECT_EQ(empty.distanceToBounds({0, 0, 0}), kInf);
    EXPECT_TRUE(empty.update({}).error.find("no walkable box") != std::string::npos);

    const Vec3 nan{kNaN, 0, 0};
    EXPECT_FALSE(surface.findNearestPoint(nan).has_value());
    EXPECT_FALSE(surface.findNearestPoint({0, 0, 5}, {kNaN, 1, 1}).has_value());
    // A search box with no width is refused like a NaN one, even though the point itself lies on
    // open floor.
    EXPECT_FALSE(surface.findNearestPoint({0, 0, 5}, {0, 1, 1}).has_value());
    EXPECT_EQ(surface.findPath(nan, {0, 0, 5}).status, NavPathStatus::Invalid);
    EXPECT_EQ(surface.findPath({0, 0, 5}, nan).status, NavPathStatus::Invalid);
    EXPECT_FALSE(surface.raycast(nan, {0, 0, 5}).valid);
    EXPECT_FALSE(surface.raycast({0, 0, 5}, nan).valid);
    EXPECT_FALSE(surface.isOnSurface(nan));
    EXPECT_FALSE(surface.isOnSurface({0, 0, 5}, kNaN));
    EXPECT_EQ(surface.distanceToBounds(nan), kInf);
    EXPECT_EQ(surface.distanceToBounds({0, 0, 5}), 0.0f);
    // The floor ends at x = 20, hence 5 m. The walls reach 20.15 and would give 4.85, so they do
    // not count towards the bounds.
    EXPECT_NEAR(surface.distanceToBounds({25, 0, 5}), 5.0f, 1e-4f);

    surface.clear();
    EXPECT_FALSE(surface.isBuilt());
    EXPECT_EQ(surface.findPath({0, 0, -8}, {0, 0, 8}).status, NavPathStatus::Invalid);
}

TEST_F(NavSurfaceTest, EqualGeometryBuildsEqualMeshes) {
    NavSurface a, b;
    ASSERT_TRUE(a.build(navtest::room()));
    ASSERT_TRUE(b.build(navtest::room()));
    // Both pairs have the counter between their ends, so the compared paths contain real bends and
    // not just the given end points.
    for (const auto& [from, to] : std::vector<std::pair<Vec3, Vec3>>{{{0, 0, -8}, {0, 0, 8}}, {{-15, 0, -15}, {15, 0, 12}}}) {
        const NavPath pa = a.findPath(from, to);
        const NavPath pb = b.findPath(from, to);
        ASSERT_EQ(pa.corners.size(), pb.corners.size());
        for (std::size_t i = 0; i < pa.corners.size(); ++i) {
            // Comparing bytes is stricter than ==, which treats 0.0 and -0.0 as equal.
            EXPECT_EQ(std::memcmp(&pa.corners[i], &pb.corners[i], sizeof(Vec3)), 0);
        }
    }
}
