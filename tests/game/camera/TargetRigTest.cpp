/*
 * Steps a SmoothCamera rig frame by frame and compares its root, pivot and field of view with
 * hand-worked values for the camera state asset in use. The motion tests pose the rig, step a
 * frame to check the share of the gap it closes (rate times frame time), and often run hundreds
 * more to see where it settles. The asset in use is chosen through
 * CameraManager::OnCameraStateChange, a static event that a rig joins on its first frame. Assets
 * live outside the worlds and keep working values such as the cached camera, so the tests create
 * new ones for each case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "engine/math/Math.h"
#include "game/camera/CameraManager.h"
#include "game/camera/FollowCamera.h"
#include "game/camera/FollowCameraPro.h"
#include "game/camera/FollowCameraProAxis.h"
#include "game/camera/FollowCameraRotation.h"
#include "game/camera/FollowRotatorCamera.h"
#include "game/camera/RotatorCamera.h"
#include "game/camera/SimpleFollow.h"
#include "game/camera/SmoothCameraRotate.h"
#include "game/flow/GameStateAdapter.h"
#include "game/flow/gamestates/GameStateController.h"
#include "game/flow/gamestates/GameStateDataScriptable.h"
#include "tests/game/camera/TargetRigWorld.h"

using cameratest::TargetRigWorld;
using engine::Quat;
using engine::Vec3;
namespace math = engine::math;

namespace {

constexpr float kFrame = TargetRigWorld::kFrame;

// Five entries (MainMenu..Fail), all the same asset unless a test says otherwise.
std::vector<std::shared_ptr<BaseCameraState>> Five(std::shared_ptr<BaseCameraState> s) {
    // The five entries share one object, so a setting or working value changed through one is seen
    // through the others.
    return {s, s, s, s, s};
}

// Difference of two angles in degrees, folded into -180..180.
float AngleDiff(float a, float b) {
    // fmod keeps the sign of its first argument and a size below 360, so one correction is enough:
    // 350 against 10 gives 340 and then -20.
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

bool SameRotation(const Quat& a, const Quat& b, float tolerance = 1e-5f) {
    // A quaternion and its negative are the same rotation, hence the inner fabs. The dot product
    // is the cosine of half the angle between them, so the default tolerance of 1e-5 accepts about
    // 0.5 degrees and 1e-4 about 1.6.
    return std::fabs(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))) - 1.0f) < tolerance;
}

}  // namespace

TEST(TargetRigTest, SimpleFollowClosesItsShareOfTheDistanceAndAngleEachFrame) {
    auto running = std::make_shared<SimpleFollow>();
    running->LookOffset({40, 0, 0});
    running->PosOffset({0, 12, -9});
    TargetRigWorld w(Five(running));
    ASSERT_EQ(w.rig->target.get(), &w.target->transform()) << "found by its tag";
    w.rootT().setPosition({0, 0, 0});
    w.rootT().setEulerAngles({0, 90, 0});
    const Quat goal = math::fromEuler({40, 0, 0});
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE(frame);
        // The starting pose is read again each frame because a step closes a share of what is
        // left, not of the original distance. With rates of 4 and 10 per second, a 1/60 s frame
        // closes 1/15 of the distance and 1/6 of the angle. The first frame takes the root from
        // the origin to about (0.67, 0, 1.33) on its way to (10, 0, 20).
        const Vec3 p0 = w.rootT().position();
        const float angle0 = math::angleBetween(w.rootT().rotation(), goal);
        const Vec3 pivot0 = w.pivot->transform().localPosition();
        w.step();
        const Vec3 target = w.target->transform().position();
        EXPECT_LT(glm::length(w.rootT().position() - (p0 + (target - p0) * (4.0f / 60))), 1e-4f);
        EXPECT_NEAR(math::angleBetween(w.rootT().rotation(), goal), angle0 * (1 - 10.0f / 60), 0.1f);
        const Vec3 pivotGoal = pivot0 + (Vec3(0, 12, -9) - pivot0) * (4.0f / 60);
        EXPECT_LT(glm::length(w.pivot->transform().localPosition() - pivotGoal), 1e-4f);
    }
    // It keeps up with a moving target and settles on it.
    w.target->transform().setPosition({-5, 2, 3});
    for (int i = 0; i < 600; ++i) w.step();
    EXPECT_LT(glm::length(w.rootT().position() - Vec3(-5, 2, 3)), 1e-3f);
    EXPECT_TRUE(SameRotation(w.rootT().rotation(), goal, 1e-4f));
    EXPECT_LT(glm::length(w.pivot->transform().localPosition() - Vec3(0, 12, -9)), 1e-3f);
}

TEST(TargetRigTest, EachMemberEasesThePivotMovesTheRootAndStepsTheFieldOfViewAsItShould) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<BaseCameraState>()> make;
        bool pivotEases;
        bool rootMoves;
        bool rootTurns;
        bool fovSteps;
    };
    // RotatorCamera turns in place, and SmoothCameraRotate moves the root but leaves the pivot and
    // the field of view alone; the other six do all four things.
    const std::vector<Case> cases{
        {"SimpleFollow", [] { return std::make_shared<SimpleFollow>(); }, true, true, true, true},
        {"FollowCamera", [] { return std::make_shared<FollowCamera>(); }, true, true, true, true},
        {"FollowCameraPro", [] { return std::make_shared<FollowCameraPro>(); }, true, true, true, true},
        {"FollowCameraProAxis", [] { return std::make_shared<FollowCameraProAxis>(); }, true, true, true, true},
        {"FollowCameraRotation", [] { return std::make_shared<FollowCameraRotation>(); }, true, true, true, true},
        {"FollowRotatorCamera", [] { return std::make_shared<FollowRotatorCamera>(); }, true, true, true, true},
        {"RotatorCamera", [] { return std::make_shared<RotatorCamera>(); }, false, false, true, true},
        {"SmoothCameraRotate", [] { return std::make_shared<SmoothCameraRotate>(); }, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<BaseCameraState> state = c.make();
        EXPECT_FLOAT_EQ(state->deafultFOV, 60.0f);
        EXPECT_FLOAT_EQ(state->targetFOV, 90.0f);
        EXPECT_FLOAT_EQ(state->fOVChangeSpeed, 0.25f);
        EXPECT_FLOAT_EQ(state->defaultFOVChangeSpeed, 1.0f);
        state->PosOffset({0, 3, -4});
        state->LookOffset({30, 0, 0});
        TargetRigWorld w(Five(state));
        // The start pose leaves something to do in each column: the root is away from the target,
        // the target is turned, the pivot is off its offset and the field of view is off its goal
        // of 60.
        w.target->transform().setEulerAngles({0, 120, 0});
        w.rootT().setPosition({0, 5, 0});
        w.rootT().setEulerAngles({0, 0, 0});
        w.pivot->transform().setLocalPosition({0, 0, 0});
        w.camera->setFieldOfView(90);
        w.step();
        // Comparing the two booleans fails in both directions, so a state that moves a part it
        // should leave alone is caught too.
        EXPECT_EQ(glm::length(w.pivot->transform().localPosition()) > 1e-4f, c.pivotEases);
        EXPECT_EQ(glm::length(w.rootT().position() - Vec3(0, 5, 0)) > 1e-4f, c.rootMoves);
        EXPECT_EQ(glm::length(w.rootT().forward() - math::forward()) > 1e-5f, c.rootTurns);
        EXPECT_EQ(w.camera->fieldOfView() < 90.0f - 1e-3f, c.fovSteps);
        if (c.fovSteps) {
            EXPECT_NEAR(w.camera->fieldOfView(), 90 - 30 * kFrame, 1e-3f);
            EXPECT_FLOAT_EQ(state->currentFOV, w.camera->fieldOfView());
            EXPECT_EQ(state->cam.get(), w.camera) << "cached in the asset";
        }
    }
}

TEST(TargetRigTest, FieldOfViewEasesTowardTheGoalOfTheState) {
    struct Case {
        bool changeFOV;
        float from;
        float expected;  // after one 1/60 s update
    };
    // With changeFOV off the goal is deafultFOV, 60, at rate 1; with it on the goal is targetFOV,
    // 90, at rate 0.25. So 90 goes to 89.5 in the first case, and 60 to 60.125 in the third.
    const std::vector<Case> cases{
        {false, 90, 90 + (60 - 90) * kFrame},
        {false, 60, 60},
        {true, 60, 60 + (90 - 60) * 0.25f * kFrame},
        {true, 120, 120 + (90 - 120) * 0.25f * kFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.changeFOV) + " from " + std::to_string(c.from));
        auto state = std::make_shared<SimpleFollow>();
        state->changeFOV = c.changeFOV;
        TargetRigWorld w(Five(state));
        w.camera->setFieldOfView(c.from);
        w.step();
        EXPECT_NEAR(w.camera->fieldOfView(), c.expected, 1e-4f);
    }
    // A very fast rate lands on the goal and stays there.
    auto fast = std::make_shared<SimpleFollow>();
    // Rate times frame time is 1000 / 60, about 16.7, so the share has to be capped at 1.
    // Uncapped, one step from 100 would end near -567.
    fast->defaultFOVChangeSpeed = 1000;
    TargetRigWorld w(Five(fast));
    w.camera->setFieldOfView(100);
    w.step();
    EXPECT_FLOAT_EQ(w.camera->fieldOfView(), 60.0f);
}

TEST(TargetRigTest, PhysicsStepUpdatesMoveByTheFixedStepWhileTheFieldOfViewTakesTheFrameTime) {
    auto state = std::make_shared<SimpleFollow>();
    TargetRigWorld w(Five(state), SmoothCamera::UpdateType::FixedUpdate);
    // The first frame (1/60 s) ran no physics step yet; 0.04 s more makes two 0.02 s steps.
    w.rootT().setPosition({0, 0, 0});
    w.camera->setFieldOfView(90);
    w.step(0.04f);
    const Vec3 target = w.target->transform().position();
    // Each physics step leaves 0.92 of the distance and two leave 0.8464, so the root ends 0.1536
    // of the way to the target.
    const float left = (1 - 4 * 0.02f) * (1 - 4 * 0.02f);
    EXPECT_LT(glm::length(w.rootT().position() - target * (1 - left)), 1e-4f);
    // Both updates use the whole 0.04 s frame for the field of view: 90 goes to 88.8 and then to
    // 87.648.
    const float fov1 = 90 + (60 - 90) * 0.04f;
    EXPECT_NEAR(w.camera->fieldOfView(), fov1 + (60 - fov1) * 0.04f, 1e-4f);
}

TEST(TargetRigTest, AfterFrameUpdatesRunOncePerFrame) {
    auto state = std::make_shared<SimpleFollow>();
    TargetRigWorld w(Five(state), SmoothCamera::UpdateType::LateUpdate);
    w.rootT().setPosition({0, 0, 0});
    // One update of 0.05 s covers 4 * 0.05 = 0.2 of the way, to (2, 0, 4). A second update in the
    // same frame would bring it to 0.36.
    w.step(0.05f);
    EXPECT_LT(glm::length(w.rootT().position() - w.target->transform().position() * (4 * 0.05f)), 1e-4f);
}

TEST(TargetRigTest, FollowCameraTurnsToFaceTheTargetAboutTheVerticalAxis) {
    auto state = std::make_shared<FollowCamera>();
    state->followSpeed = 0;  // stay put, only turn
    TargetRigWorld w(Five(state));
    // The root is 30 units above the target, so a turn that took the height into account would
    // tilt it down and miss the flat direction.
    w.rootT().setPosition({0, 30, 0});
    for (int i = 0; i < 300; ++i) w.step();
    const Vec3 flat = glm::normalize(Vec3(10, 0, 20));
    EXPECT_LT(glm::length(w.rootT().forward() - flat), 1e-3f) << "height difference ignored";
}

TEST(TargetRigTest, FollowCameraProStopsOneUnitShortAndTakesTheTargetsTurn) {
    auto state = std::make_shared<FollowCameraPro>();
    state->LookOffset({10, 0, 0});
    TargetRigWorld w(Five(state));
    w.target->transform().setEulerAngles({0, 45, 0});
    w.rootT().setPosition({0, 0, 0});
    for (int i = 0; i < 600; ++i) w.step();
    // The goal is the target's position minus dir, the unit vector toward it, which leaves a gap
    // of one unit once the rig has settled.
    EXPECT_NEAR(glm::length(w.target->transform().position() - w.rootT().position()), 1.0f, 1e-3f);
    EXPECT_NEAR(glm::length(state->dir), 1.0f, 1e-4f);
    // The order matters: the target's yaw comes first and the look offset then pitches about the
    // turned axis. Swapped, the 10 degrees would tilt about the world's x axis.
    EXPECT_TRUE(SameRotation(w.rootT().rotation(), math::fromEuler({0, 45, 0}) * math::fromEuler({10, 0, 0}), 1e-4f));

    // Already on the target: no direction, so it eases onto the target itself.
    w.rootT().setPosition(w.target->transform().position());
    w.step();
    EXPECT_EQ(state->dir, Vec3(0));
    EXPECT_LT(glm::length(w.rootT().position() - w.target->transform().position()), 1e-5f);
}

TEST(TargetRigTest, FollowCameraProAxisFollowsOnlyTheMaskedAxes) {
    using M = FollowCameraProAxis::AxisMask;
    struct Case {
        M mask;
        Vec3 expected;  // after settling, from (0, 7, 0) toward a target at (10, 0, 20)
    };
    // An axis outside the mask keeps its starting value: X | Z ends at the target's 10 and 20 but
    // holds y at 7, while Y alone just brings 7 down to 0.
    const std::vector<Case> cases{
        {M::X | M::Z, {10, 7, 20}},
        {M::Y, {0, 0, 0}},
        {M::X, {10, 7, 0}},
        {M::X | M::Y | M::Z, {10, 0, 20}},
        {static_cast<M>(0), {0, 7, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mask));
        auto state = std::make_shared<FollowCameraProAxis>();
        state->_axis = c.mask;
        TargetRigWorld w(Five(state));
        w.rootT().setPosition({0, 7, 0});
        for (int i = 0; i < 600; ++i) {
            w.step();
            if (!state->Follows(M::Y)) {
                // Checked in each frame and not just at the end, so a y that wandered off and came
                // back would fail.
                ASSERT_FLOAT_EQ(w.rootT().position().y, 7.0f);
            }
        }
        EXPECT_LT(glm::length(w.rootT().position() - c.expected), 1e-3f);
    }
}

TEST(TargetRigTest, FollowCameraRotationTakesOnTheTargetsRotation) {
    auto state = std::make_shared<FollowCameraRotation>();
    TargetRigWorld w(Five(state));
    w.target->transform().setEulerAngles({20, 120, 0});
    w.rootT().setEulerAngles({0, 0, 0});
    const float before = math::angleBetween(w.rootT().rotation(), w.target->transform().rotation());
    w.step();
    // One update at rate 10 closes 1/6 of the angle, so 5/6 of it is left.
    EXPECT_NEAR(math::angleBetween(w.rootT().rotation(), w.target->transform().rotation()),
                before * (1 - 10 * kFrame), 0.1f);
    for (int i = 0; i < 300; ++i) w.step();
    EXPECT_TRUE(SameRotation(w.rootT().rotation(), w.target->transform().rotation(), 1e-4f));
}

TEST(TargetRigTest, RotatorsCircleAboutTheVerticalAxisWhileTheTiltEases) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<BaseCameraState>(engine::Vec3 offset)> make;
        bool follows;
    };
    const std::vector<Case> cases{
        {"RotatorCamera",
         [](Vec3 offset) {
             auto s = std::make_shared<RotatorCamera>();
             s->rotateSpeed = 30;
             s->rotateOffset = offset;
             return s;
         },
         false},
        {"FollowRotatorCamera",
         [](Vec3 offset) {
             auto s = std::make_shared<FollowRotatorCamera>();
             s->rotateSpeed = 30;
             s->rotateOffset = offset;
             return s;
         },
         true},
    };
    for (const Case& c : cases)
        for (const Vec3 offset : {Vec3(20, 0, 0), Vec3(20, 5, 0)}) {
            SCOPED_TRACE(std::string(c.name) + " yaw offset " + std::to_string(offset.y));
            auto state = c.make(offset);
            state->PosOffset({0, 2, 0});
            TargetRigWorld w(Five(state));
            w.rootT().setPosition({0, 0, 0});
            w.rootT().setLocalEulerAngles({0, 100, 0});
            const Vec3 pivot0 = w.pivot->transform().localPosition();
            float x = 0;
            float yaw = 100;
            for (int frame = 0; frame < 20; ++frame) {
                w.step();
                // The tilt eases toward 20 at rate 10: 3.33 after the first frame, 6.11 after the
                // second.
                x += (20 - x) * 10 * kFrame;
                // The turning speed is scaled by time and adds 0.5 degrees a frame, but the offset
                // goes in whole: with an offset of 5 the yaw runs 100, 105.5, 111.
                yaw += 30 * kFrame + offset.y;  // the yaw offset is added at every update
                const Vec3 e = w.rootT().localEulerAngles();
                // Euler angles can be read back a full turn away from the running sum, so the
                // comparison goes through AngleDiff.
                ASSERT_NEAR(AngleDiff(e.x, x), 0, 0.05f) << "frame " << frame;
                ASSERT_NEAR(AngleDiff(e.y, yaw), 0, 0.05f) << "frame " << frame;
                ASSERT_NEAR(AngleDiff(e.z, 0), 0, 0.05f);
            }
            // xValue and offsetLerping are reached through the concrete types. The table holds no
            // third type, so when rotator is null, follower is set.
            auto* rotator = dynamic_cast<RotatorCamera*>(state.get());
            auto* follower = dynamic_cast<FollowRotatorCamera*>(state.get());
            const float xValue = rotator ? rotator->xValue : follower->xValue;
            const Vec3 lerping = rotator ? rotator->offsetLerping : follower->offsetLerping;
            EXPECT_NEAR(xValue, x, 0.05f);
            EXPECT_NEAR(lerping.x, x, 0.05f);
            EXPECT_FLOAT_EQ(lerping.y, offset.y);
            EXPECT_EQ(glm::length(w.rootT().position()) > 1e-3f, c.follows);
            EXPECT_EQ(w.pivot->transform().localPosition() != pivot0, c.follows) << "only the follower eases the pivot";
        }
}

TEST(TargetRigTest, SmoothCameraRotateChasesFromBehindByTheShorterArc) {
    struct Case {
        float from;
        float to;
        float turn;  // the signed arc taken
    };
    // Both ways across 0, and a plain turn; never the long way round through 180.
    for (const Case& c : std::vector<Case>{{350, 10, 20}, {10, 350, -20}, {90, 200, 110}, {200, 90, -110}}) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        auto state = std::make_shared<SmoothCameraRotate>();
        TargetRigWorld w(Five(state));
        w.target->transform().setPosition({0, 1, 0});
        w.target->transform().setEulerAngles({0, c.to, 0});
        w.rootT().setPosition({0, 0, 0});
        w.rootT().setEulerAngles({0, c.from, 0});
        const Vec3 pivot0 = w.pivot->transform().localPosition();
        w.camera->setFieldOfView(90);
        w.step();
        // Rate 3 closes 1/20 of the arc in a frame: from 350 toward 10 the arc is 20, so the yaw
        // becomes 351. The long way round, -340, would give 333.
        const float yaw = c.from + c.turn * 3 * kFrame;
        // The height eases separately toward 5 above the target, here 6, at rate 2, which gives
        // 0.2 after one frame.
        const float height = 0 + (1 + 5 - 0) * 2 * kFrame;
        // The eased yaw places the root 10 units behind the target on a horizontal circle; y is
        // then replaced by the eased height.
        Vec3 expected = Vec3(0, 1, 0) - (math::fromEuler({0, yaw, 0}) * math::forward()) * 10.0f;
        expected.y = height;
        EXPECT_LT(glm::length(w.rootT().position() - expected), 1e-4f);
        EXPECT_LT(glm::length(w.rootT().forward() - glm::normalize(Vec3(0, 1, 0) - expected)), 1e-4f)
            << "looks at it";
        EXPECT_EQ(w.pivot->transform().localPosition(), pivot0);
        EXPECT_FLOAT_EQ(w.camera->fieldOfView(), 90.0f) << "no field-of-view step";

        for (int i = 0; i < 600; ++i) w.step();
        const Vec3 settled = w.rootT().position();
        EXPECT_NEAR(settled.y, 6.0f, 1e-3f);
        const Vec3 behind = Vec3(0, 1, 0) - math::fromEuler({0, c.to, 0}) * math::forward() * 10.0f;
        EXPECT_NEAR(settled.x, behind.x, 1e-3f);
        EXPECT_NEAR(settled.z, behind.z, 1e-3f);

        // Without a target it stays as it is.
        w.rig->target = nullptr;
        const Vec3 still = w.rootT().position();
        w.step();
        EXPECT_EQ(w.rootT().position(), still);
    }
}

TEST(TargetRigTest, CameraStatesPickTheEntryByNumberWhateverItsLabel) {
    std::vector<std::shared_ptr<BaseCameraState>> states;
    // Separate assets, so comparing pointers shows which entry was picked.
    for (int i = 0; i < 5; ++i) states.push_back(std::make_shared<SimpleFollow>());
    TargetRigWorld w(states);
    EXPECT_EQ(w.rig->cameraState, states[0]) << "entry 0 from the first frame";
    w.rig->cameraStates[3].gameState = CameraState::MainMenu;  // a misleading label
    CameraManager::OnCameraStateChange.raise(CameraState::Complete);
    EXPECT_EQ(w.rig->cameraState, states[3]);
    CameraManager::OnCameraStateChange.raise(CameraState::Fail);
    EXPECT_EQ(w.rig->cameraState, states[4]);

    engine::Log::clearRecent();
    // PlayerUnZoomed has the number 6 and the list ends at 4, so the number must be checked
    // against the list's size before it serves as an index.
    CameraManager::OnCameraStateChange.raise(CameraState::PlayerUnZoomed);
    EXPECT_EQ(w.rig->cameraState, states[4]) << "no entry 6: the current one stays";
    EXPECT_TRUE(engine::Log::contains("no entry for camera state PlayerUnZoomed"));

    // Only the active asset moves the rig.
    auto* running = static_cast<SimpleFollow*>(states[1].get());
    // Entry 1 is the one asset that stands still. The other four keep their follow speed, so the
    // root would move if one of them were updated as well.
    running->followSpeed = 0;
    CameraManager::OnCameraStateChange.raise(CameraState::Running);
    const Vec3 before = w.rootT().position();
    w.step();
    EXPECT_EQ(w.rootT().position(), before);
}

TEST(TargetRigTest, TheGameStateReachesTheRigThroughTheCameraManager) {
    std::vector<std::shared_ptr<BaseCameraState>> states;
    for (int i = 0; i < 5; ++i) states.push_back(std::make_shared<SimpleFollow>());
    TargetRigWorld w(states);
    auto asset = std::make_shared<VornGames::GameStatesFactory::GameStateDataScriptable>();
    auto& controller = w.world.createObject("GameStateController")
                           .addComponent<VornGames::GameStatesFactory::GameStateController>();
    controller.GameStateData = asset;
    CameraManager& manager = w.world.createObject("CameraManager").addComponent<CameraManager>();
    manager.CameraType = CameraManager::CameraTypes::TARGET_CAMERA;
    // The controller and the manager subscribe on their first frame, so this step has to come
    // before the state changes below.
    w.step();
    GameStateAdapter adapter;
    adapter.ChangeGameState(GameStates::PLAYING);
    // The change travels from the adapter through the controller to the camera manager, which
    // raises the matching camera state: PLAYING picks entry 1 and LEVEL_FAIL entry 4.
    EXPECT_EQ(w.rig->cameraState, states[1]);
    adapter.ChangeGameState(GameStates::LEVEL_FAIL);
    EXPECT_EQ(w.rig->cameraState, states[4]);
}

TEST(TargetRigTest, ARigLeavesTheCameraStateEventWhenDestroyed) {
    // The event is static and outlives the worlds, so the counts are taken relative to what was
    // there at the start.
    const std::size_t before = CameraManager::OnCameraStateChange.size();
    {
        TargetRigWorld w(Five(std::make_shared<SimpleFollow>()));
        EXPECT_EQ(CameraManager::OnCameraStateChange.size(), before + 1);
        // A copy made from the rig subscribes on its own first frame and leaves on its own.
        engine::SceneObject& copy = w.world.instantiate(*w.root);
        w.step();
        EXPECT_EQ(CameraManager::OnCameraStateChange.size(), before + 2);
        w.world.destroy(copy);
        w.step();
        EXPECT_EQ(CameraManager::OnCameraStateChange.size(), before + 1);
    }
    EXPECT_EQ(CameraManager::OnCameraStateChange.size(), before);
}

TEST(TargetRigTest, ATargetIsFoundByTagOnlyWhenAsked) {
    {
        auto state = std::make_shared<SimpleFollow>();
        engine::World world;
        engine::SceneObject& authored = world.createObject("Authored");
        engine::SceneObject& tagged = world.createObject("Tagged");
        tagged.setTag("Player");
        SmoothCamera& rig = world.createObject("Rig").addComponent<SmoothCamera>();
        // With the search off, the tagged object is ignored even though its tag matches targetTag,
        // and the assigned target stays.
        rig.autoFindPlayer = false;
        rig.targetTag = "Player";
        rig.target = &authored.transform();
        rig.cameraStates = {{state, CameraState::MainMenu}};
        world.step(kFrame);
        EXPECT_EQ(rig.target.get(), &authored.transform());
    }
    // Nobody wears the tag: one warning, and the rig still turns toward its look angles.
    engine::Log::clearRecent();
    auto state = std::make_shared<SimpleFollow>();
    state->LookOffset({0, 90, 0});
    engine::World world;
    // This rig has no target, pivot or camera, so its update has to get by without them: it turns
    // toward the look angles and stays at the origin.
    SmoothCamera& rig = world.createObject("Rig").addComponent<SmoothCamera>();
    rig.targetTag = "Nobody";
    rig.cameraStates = {{state, CameraState::MainMenu}};
    world.step(kFrame);
    world.step(kFrame);
    EXPECT_EQ(rig.target.get(), nullptr);
    EXPECT_TRUE(engine::Log::contains("no object tagged \"Nobody\""));
    EXPECT_FALSE(SameRotation(rig.transform().rotation(), math::identity()));
    EXPECT_EQ(rig.transform().position(), Vec3(0));
}

TEST(TargetRigTest, CachedCameraReadsNoneAfterAReloadAndIsFoundAgain) {
    // The asset lives outside the scenes, the way loaded data assets do.
    auto running = std::make_shared<SimpleFollow>();
    engine::World world;
    // The lambda holds its own shared pointer to the asset, so both loads build rigs around the
    // same object and it survives the reload.
    world.registerScene(1, "Restaurant", [running](engine::World& wd, engine::Scene&) {
        engine::SceneObject& target = wd.createObject("Player");
        target.setTag("Player");
        engine::SceneObject& root = wd.createObject("TargetCamera");
        engine::SceneObject& pivot = wd.createObject("Pivot", &root.transform());
        engine::SceneObject& cam = wd.createObject("Main Camera", &pivot.transform());
        cam.setTag("MainCamera");
        cam.addComponent<engine::Camera>().setFieldOfView(90);
        SmoothCamera& rig = root.addComponent<SmoothCamera>();
        rig.pivot = &pivot.transform();
        rig.targetTag = "Player";
        rig.cameraStates = {{running, CameraState::MainMenu}, {running, CameraState::Running}};
    });
    world.loadSceneNow(1);
    world.step(kFrame);
    engine::Camera* first = engine::Camera::main(world);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(running->cam.get(), first);
    EXPECT_NEAR(first->fieldOfView(), 90 - 30 * kFrame, 1e-4f);

    world.loadSceneNow(1);
    EXPECT_EQ(running->cam.get(), nullptr) << "the old camera is gone and reads as none";
    world.step(kFrame);
    engine::Camera* second = engine::Camera::main(world);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(running->cam.get(), second);
    // The new camera starts at 90 again, so 89.5 means it took one step from its own value. A step
    // from the currentFOV left by the old camera would give about 89.0.
    EXPECT_NEAR(second->fieldOfView(), 90 - 30 * kFrame, 1e-4f) << "the new camera is the one eased";
    EXPECT_FLOAT_EQ(running->currentFOV, second->fieldOfView());
}
