/*
 * Exercises the zoom and the easing of CameraFollow, which moves toward a target plus an offset,
 * pulled back along its own view direction by the zoom distance. The zoom tests set limits, run an
 * operation and read the result back. The movement tests either call the physics step directly,
 * which isolates one easing step, or let the world run it over several frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "tests/game/camera/FreeRigWorld.h"

using cameratest::FreeRigWorld;
using engine::Vec3;

namespace {

// Same rotation (q and -q alike), to float precision.
bool SameRotation(const engine::Quat& a, const engine::Quat& b) {
    // The dot product of unit quaternions is the cosine of half the angle between them and is flat
    // near 1, so 1e-5 still lets about half a degree pass.
    return std::fabs(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))) - 1.0f) < 1e-5f;
}

}  // namespace

TEST(CameraFollowTest, ZoomOperationsTable) {
    struct Case {
        const char* name;
        void (*op)(CameraFollow&);
        float distance;
        // Zoom takes a share of the range between the limits, ZoomPinch a share of the largest
        // distance: 0.5 gives 8 + 0.5 x 12 = 14 in one and 0.5 x 20 = 10 in the other. The
        // fraction keeps the pinch value even where the distance is clamped.
        float fraction;
        bool mapView;
    };
    // Limits 8..20 set the way a level sets them (largest first), which leaves the map view flag alone.
    const std::vector<Case> cases{
        {"limits alone zoom fully out", [](CameraFollow&) {}, 20, 1, false},
        {"Zoom(0.5) maps onto the range", [](CameraFollow& f) { f.Zoom(0.5f); }, 14, 0.5f, false},
        {"Zoom(-1) clamps to the smallest", [](CameraFollow& f) { f.Zoom(-1); }, 8, 0, false},
        {"Zoom(3) clamps to the largest", [](CameraFollow& f) { f.Zoom(3); }, 20, 1, false},
        {"ZoomPinch(0.5) scales the largest", [](CameraFollow& f) { f.ZoomPinch(0.5f); }, 10, 0.5f, false},
        {"ZoomPinch(0.1) is kept at the smallest", [](CameraFollow& f) { f.ZoomPinch(0.1f); }, 8, 0.1f, false},
        {"ZoomPinch(1.2) is the map view", [](CameraFollow& f) { f.ZoomPinch(1.2f); }, 20, 1, true},
        {"ZoomPinch(1) is the map view", [](CameraFollow& f) { f.ZoomPinch(1); }, 20, 1, true},
        {"pinching back clears the flag",
         [](CameraFollow& f) {
             f.ZoomPinch(1);
             f.ZoomPinch(0.9f);
         },
         18, 0.9f, false},
        {"Zoom keeps the flag",
         [](CameraFollow& f) {
             f.ZoomOutToMapView();
             f.Zoom(0);
         },
         8, 0, true},
        {"ZoomOutToMapView",
         [](CameraFollow& f) {
             f.Zoom(0.25f);
             f.ZoomOutToMapView();
         },
         20, 1, true},
        {"a new largest value waits for the next zoom",
         [](CameraFollow& f) {
             // Recomputed at once, half of the new range would be 8 + 0.5 x 32 = 24; staying at 14
             // shows that the setter leaves the distance alone.
             f.Zoom(0.5f);
             f.SetCameraZoomMaxValue(40);
         },
         14, 0.5f, false},
        {"a new smallest value zooms fully out",
         [](CameraFollow& f) {
             f.Zoom(0);
             f.SetCameraZoomMinValue(2);
         },
         20, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        CameraFollow& f = world.createObject("Camera").addComponent<CameraFollow>();
        EXPECT_FLOAT_EQ(f.ZoomMaxValue(), 20.0f);
        f.SetCameraZoomMaxValue(20);
        // Setting the smallest value zooms fully out to the largest one in force, so with this
        // call second each case starts at distance 20.
        f.SetCameraZoomMinValue(8);
        c.op(f);
        EXPECT_FLOAT_EQ(f.ZoomOutOffsetCurrent(), c.distance);
        EXPECT_FLOAT_EQ(f.ZoomOutCurrentValue, c.fraction);
        EXPECT_EQ(f.IsAtTheZoomOutMapView, c.mapView);
    }
}

TEST(CameraFollowTest, CrossedZoomLimitsLetTheLargestWinInAPinch) {
    engine::World world;
    CameraFollow& f = world.createObject("Camera").addComponent<CameraFollow>();
    f.SetCameraZoomMaxValue(5);
    f.SetCameraZoomMinValue(9);
    // The pinch asks for 0.2 x 5 = 1, below both limits. Raising it to 9 and then capping it gives
    // 5.
    f.ZoomPinch(0.2f);
    EXPECT_FLOAT_EQ(f.ZoomOutOffsetCurrent(), 5.0f);
}

TEST(CameraFollowTest, EachPhysicsStepEasesTowardTheTargetPlusOffsetPulledBackByTheZoom) {
    struct Case {
        float speed;
        float share;  // of the way to the goal covered by one step
    };
    // The speed is clamped to 0..1 and used as the share. The goal is (4, 10, -9), so 0.25 moves
    // the camera from (0, 10, 0) to (1, 10, -2.25).
    for (const Case& c : std::vector<Case>{{1, 1}, {3, 1}, {0.25f, 0.25f}, {0, 0}, {-2, 0}}) {
        SCOPED_TRACE("speed " + std::to_string(c.speed));
        engine::World world;
        engine::SceneObject& target = world.createObject("Target");
        target.transform().setPosition({4, 0, 2});
        engine::SceneObject& cam = world.createObject("Camera");
        cam.transform().setPosition({0, 10, 0});
        CameraFollow& f = cam.addComponent<CameraFollow>();
        f.Target = &target.transform();
        f.PositionOffset = {0, 10, -5};
        f.Angles = {90, 0, 0};  // straight down after the first step
        f.Speed = c.speed;
        f.SetCameraZoomMaxValue(6);
        f.ZoomOutToMapView();
        // Forward before the first step is +z (identity): the goal is pulled back along it.
        const Vec3 goal = Vec3(4, 0, 2) + Vec3(0, 10, -5) - Vec3(0, 0, 1) * 6.0f;
        const Vec3 start = cam.transform().position();
        f.SetOffsetAndAngle();
        const Vec3 expected = start + (goal - start) * c.share;
        EXPECT_NEAR(glm::length(cam.transform().position() - expected), 0.0f, 1e-4f);
        EXPECT_TRUE(SameRotation(cam.transform().localRotation(), engine::math::fromEuler({90, 0, 0})))
            << "the angles are set whatever the speed";
    }
}

TEST(CameraFollowTest, SettlesOnItsGoalAndRunsEveryPhysicsStep) {
    engine::World world;
    engine::SceneObject& target = world.createObject("Target");
    engine::SceneObject& cam = world.createObject("Camera");
    CameraFollow& f = cam.addComponent<CameraFollow>();
    f.Target = &target.transform();
    f.PositionOffset = {0, 8, -6};
    f.Angles = {50, 0, 0};
    f.Speed = 0.2f;
    f.SetCameraZoomMaxValue(4);
    f.ZoomOutToMapView();
    f.SetOffsetAndAngleFromEditor();
    // The forward direction is read after the call, because the pull-back depends on the angles it
    // has just set.
    const Vec3 goal = Vec3(0, 8, -6) - cam.transform().forward() * 4.0f;
    EXPECT_LT(glm::length(cam.transform().position() - goal), 1e-3f);

    // Moving the target: after 0.1 s of frames the five 0.02 s steps have eased the camera 1 - 0.8^5.
    world.step(1.f / 60);  // first frame: nothing runs yet besides starts
    target.transform().setPosition({10, 0, 0});
    const Vec3 from = cam.transform().position();
    for (int i = 0; i < 5; ++i) world.step(0.02f);
    // This is about 0.672, so the camera ends near x = 6.72 on its way to 10.
    const float share = 1 - std::pow(0.8f, 5);
    EXPECT_NEAR(cam.transform().position().x, from.x + (goal.x + 10 - from.x) * share, 2e-3f);
}

TEST(CameraFollowTest, NoTargetOnlyTurns) {
    engine::World world;
    engine::SceneObject& cam = world.createObject("Camera");
    cam.transform().setPosition({1, 2, 3});
    CameraFollow& f = cam.addComponent<CameraFollow>();
    f.Angles = {30, 0, 0};
    // Full speed would reach a goal in one step, so an unchanged position means there was none.
    f.Speed = 1;
    f.SetOffsetAndAngle();
    EXPECT_EQ(cam.transform().position(), Vec3(1, 2, 3));
    EXPECT_TRUE(SameRotation(cam.transform().localRotation(), engine::math::fromEuler({30, 0, 0})));
}
