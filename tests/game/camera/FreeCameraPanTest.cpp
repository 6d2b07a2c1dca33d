#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "engine/math/Math.h"
#include "tests/game/camera/FreeRigWorld.h"

using cameratest::FreeRigWorld;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kDeg = engine::math::kDegToRad;
const Vec2 kCenter{540, 960};

}  // namespace

TEST(FreeCameraPanTest, DragMovesTheRigAgainstTheFingerScaledByTheWidth) {
    struct Case {
        const char* name;
        Vec2 screen;
        Vec2 drag;
        Vec3 expected;  // rig movement in world units
    };
    // Pan speed 30 (zoom distance 10, speeds 10..50), camera pitched 55 degrees, not turned.
    const float cos55 = std::cos(55 * kDeg);
    const std::vector<Case> cases{
        {"right on 1080 wide", {1080, 1920}, {100, 0}, {-100 * 30 / 1080.f, 0, 0}},
        {"left on 1080 wide", {1080, 1920}, {-100, 0}, {100 * 30 / 1080.f, 0, 0}},
        {"up on 1080 wide", {1080, 1920}, {0, 100}, {0, 0, -100 * 30 / 1080.f * cos55}},
        {"down on 1080 wide", {1080, 1920}, {0, -100}, {0, 0, 100 * 30 / 1080.f * cos55}},
        {"up on 1920 wide: still divided by the width", {1920, 1080}, {0, 100}, {0, 0, -100 * 30 / 1920.f * cos55}},
        {"diagonal", {1080, 1920}, {60, -80}, {-60 * 30 / 1080.f, 0, 80 * 30 / 1080.f * cos55}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreeRigWorld w(55, 0, c.screen);
        w.follow->SetCameraZoomMinValue(10);  // max 20, so the zoom distance is 20; bring it to 10:
        w.follow->Zoom(0.0f);
        ASSERT_FLOAT_EQ(w.follow->ZoomOutOffsetCurrent(), 10.0f);
        const Vec3 before = w.rigPosition();
        w.press(kCenter);
        EXPECT_FLOAT_EQ(w.rig->MoveFactor(), 30.0f);
        w.moveTo(kCenter + c.drag);
        const Vec3 moved = w.rigPosition() - before;
        EXPECT_NEAR(moved.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(moved.y, 0.0f, 1e-5f);
        EXPECT_NEAR(moved.z, c.expected.z, 1e-4f);
        EXPECT_EQ(w.rig->PositionDifferenceTouch(), c.drag);
        w.release(kCenter + c.drag);
        EXPECT_EQ(w.rigPosition(), before + moved) << "the release moves nothing";
    }
}

TEST(FreeCameraPanTest, PanDirectionsTurnWithTheCamera) {
    // Turned 90 degrees: the camera's right is world -z and its flattened forward world +x.
    FreeRigWorld w(55, 90);
    const Vec3 before = w.rigPosition();
    w.press(kCenter);
    const float k = 100 * w.rig->MoveFactor() / 1080.f;
    w.moveTo(kCenter + Vec2(100, 0));
    EXPECT_NEAR(w.rigPosition().z - before.z, k, 1e-4f);
    EXPECT_NEAR(w.rigPosition().x - before.x, 0, 1e-4f);
    w.moveTo(kCenter + Vec2(100, 100));
    EXPECT_NEAR(w.rigPosition().x - before.x, -k * std::cos(55 * kDeg), 1e-4f);
}

TEST(FreeCameraPanTest, DragsInEveryDirectionStayWithinTheLimits) {
    struct Case {
        const char* name;
        Vec2 direction;  // pixels per frame
        float expectedX;  // where the rig ends: on a limit line, or on its way there
        float expectedZ;
    };
    // Pan speed 10 at zoom 0; 30 frames of 90 px: 2700 px x 10 / 1080 = 25 world units along the drag.
    const float c = std::cos(55 * kDeg);
    const std::vector<Case> cases{
        {"right", {90, 0}, -10, 0},
        {"left", {-90, 0}, 10, 0},
        {"up", {0, 90}, 0, -8},
        {"down", {0, -90}, 0, 8},
        {"up-right", {90, 90}, -10, -8},
        {"up-left", {-90, 90}, 10, -8},
        {"down-right", {90, -90}, -10, 8},
        {"down-left", {-90, -90}, 10, 8},
        {"gently up: 25 x cos(55) is within the z range", {0, 90 * 0.5f}, 0, -std::min(8.0f, 12.5f * c)},
        {"gently right: inside", {90 * 0.3f, 0}, -7.5f, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FreeRigWorld w;
        w.press(kCenter);
        ASSERT_FLOAT_EQ(w.rig->MoveFactor(), 10.0f);
        Vec2 at = kCenter;
        for (int frame = 0; frame < 30; ++frame) {
            at += k.direction;
            w.moveTo(at);
            const Vec3 p = w.rigPosition();
            ASSERT_GE(p.x, -10.0f) << "frame " << frame;
            ASSERT_LE(p.x, 10.0f) << "frame " << frame;
            ASSERT_GE(p.z, -8.0f) << "frame " << frame;
            ASSERT_LE(p.z, 8.0f) << "frame " << frame;
            ASSERT_FLOAT_EQ(p.y, 0.0f);
        }
        EXPECT_NEAR(w.rigPosition().x, k.expectedX, 1e-3f);
        EXPECT_NEAR(w.rigPosition().z, k.expectedZ, 1e-3f);
        // Dragging back leaves the limit line at once: nothing piled up beyond it.
        w.moveTo(at - k.direction);
        if (k.direction.x != 0 && std::fabs(k.expectedX) == 10) {
            EXPECT_NEAR(std::fabs(w.rigPosition().x), 10 - 90 * 10 / 1080.f, 1e-3f);
        }
    }
}

TEST(FreeCameraPanTest, AStillPointerAppliesNothingAndRefreshesNoBounds) {
    FreeRigWorld w;
    w.press(kCenter);
    w.moveTo(kCenter + Vec2(-108, 0));  // 1 unit toward +x
    ASSERT_NEAR(w.rigPosition().x, 1.0f, 1e-4f);
    // Narrow the x range so the rig is now outside it; a frame without movement leaves it there.
    w.xUpper->transform().setPosition({0.5f, 0, 0});
    w.moveTo(kCenter + Vec2(-108, 0));
    EXPECT_NEAR(w.rigPosition().x, 1.0f, 1e-4f);
    // The next applied move reads the moved limit.
    w.moveTo(kCenter + Vec2(-109, 0));
    EXPECT_FLOAT_EQ(w.rigPosition().x, 0.5f);
}

TEST(FreeCameraPanTest, CrossedLimitsLetTheMaximumWin) {
    FreeRigWorld w;
    w.xLower->transform().setPosition({3, 0, 0});
    w.xUpper->transform().setPosition({-3, 0, 0});
    w.press(kCenter);
    w.moveTo(kCenter + Vec2(5, 0));
    EXPECT_FLOAT_EQ(w.rigPosition().x, -3.0f);
}

TEST(FreeCameraPanTest, PanSpeedFollowsTheZoomDistanceAtEachPress) {
    struct Case {
        float zoom;
        float min, max;
        float expected;
    };
    const std::vector<Case> cases{
        {0, 10, 50, 10}, {10, 10, 50, 30}, {20, 10, 50, 50}, {35, 10, 50, 50}, {5, 4, 8, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("zoom " + std::to_string(c.zoom) + " speeds " + std::to_string(c.min) + ".." +
                     std::to_string(c.max));
        FreeRigWorld w;
        w.record.settings().CameraMoveMin = c.min;
        w.record.settings().CameraMoveMax = c.max;
        w.follow->SetCameraZoomMaxValue(c.zoom);
        w.follow->ZoomOutToMapView();
        w.press(kCenter);
        EXPECT_FLOAT_EQ(w.rig->MoveFactor(), c.expected);
    }
    // The speed is fixed for the drag: zooming mid-drag changes it only at the next press.
    FreeRigWorld w;
    w.press(kCenter);
    w.follow->SetCameraZoomMaxValue(20);
    w.follow->ZoomOutToMapView();
    w.moveTo(kCenter + Vec2(10, 0));
    EXPECT_FLOAT_EQ(w.rig->MoveFactor(), 10.0f);
    w.release(kCenter + Vec2(10, 0));
    w.press(kCenter);
    EXPECT_FLOAT_EQ(w.rig->MoveFactor(), 50.0f);
}

TEST(FreeCameraPanTest, NoRecordMeansTheDefaultSpeeds) {
    FreeRigWorld w;
    GlobalVariables::GameData.reset();
    w.follow->ZoomOutToMapView();  // distance 20
    w.press(kCenter);
    EXPECT_FLOAT_EQ(w.rig->MoveFactor(), 50.0f);
}

TEST(FreeCameraPanTest, TheSettingsStateBlocksPanningEvenWhenCalledDirectly) {
    FreeRigWorld w;
    w.states.ChangeGameState(GameStates::PLAYING);
    w.states.ChangeGameState(GameStates::SETTINGS);
    EXPECT_TRUE(w.rig->IsSettingsPanelEnable);
    const Vec3 before = w.rigPosition();
    w.press(kCenter);
    w.moveTo(kCenter + Vec2(200, 0));
    w.rig->MoveWithTouch(engine::TouchPhase::Moved);
    EXPECT_EQ(w.rigPosition(), before);

    w.states.ChangeGameState(GameStates::PLAYING);
    EXPECT_FALSE(w.rig->IsSettingsPanelEnable);
    w.press(kCenter + Vec2(200, 0));
    w.moveTo(kCenter + Vec2(308, 0));
    EXPECT_NEAR(w.rigPosition().x - before.x, -1.0f, 1e-4f);
}

TEST(FreeCameraPanTest, ATouchCountChangeReanchorsInsteadOfJumping) {
    FreeRigWorld w;
    w.press(kCenter);
    w.moveTo(kCenter + Vec2(-108, 0));
    ASSERT_NEAR(w.rigPosition().x, 1.0f, 1e-4f);
    // The finger count changes (mouse to touch here) while the pointer jumps far away: the moved phase
    // becomes a press at the new spot.
    w.input().setTouchScreen(true);
    w.moveTo(kCenter + Vec2(-500, 300));
    EXPECT_NEAR(w.rigPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(w.rigPosition().z, 0.0f, 1e-4f);
    w.moveTo(kCenter + Vec2(-608, 300));
    EXPECT_NEAR(w.rigPosition().x, 2.0f, 1e-4f);
}

TEST(FreeCameraPanTest, OnlyTheFreeCameraWithItsControllerTakesInput) {
    FreeRigWorld target;
    target.manager->CameraType = CameraManager::CameraTypes::TARGET_CAMERA;
    const Vec3 before = target.rigPosition();
    target.press(kCenter);
    target.moveTo(kCenter + Vec2(300, 0));
    EXPECT_EQ(target.rigPosition(), before);

    // A manager that found no controller on its first frame ignores input as well.
    FreeRigWorld lonely;
    lonely.world.destroy(*lonely.rig);
    lonely.step();
    EXPECT_EQ(lonely.manager->FreeCameraScript(), nullptr);
    lonely.press(kCenter);
    lonely.moveTo(kCenter + Vec2(300, 0));  // nothing to reach, nothing breaks
}

TEST(FreeCameraPanTest, MissingLimitsKeepTheirLastBoundWithOneWarning) {
    FreeRigWorld w;
    w.world.destroy(*w.zUpper);
    w.step();
    engine::Log::clearRecent();
    w.press(kCenter);
    w.moveTo(kCenter + Vec2(0, -90 * 30));
    EXPECT_TRUE(engine::Log::contains("a limit object is missing"));
    EXPECT_FLOAT_EQ(w.rigPosition().z, 0.0f) << "the z bound from before (0) holds";
}
