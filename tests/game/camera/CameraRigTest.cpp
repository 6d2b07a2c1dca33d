// The restaurant's rigs as the scene builds them from content/data/cameras.json.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/common/ContentFile.h"
#include "content/restaurant/CameraRig.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraParentController.h"
#include "game/camera/SimpleFollow.h"
#include "game/camera/SmoothCamera.h"
#include "game/data/GameData.h"
#include "game/data/GlobalVariables.h"
#include "content/restaurant/FreshRecord.h"
#include "game/flow/GameStateAdapter.h"
#include "game/flow/gamestates/GameStateController.h"
#include "game/flow/gamestates/GameStateDataScriptable.h"

namespace {

constexpr float kFrame = 1.0f / 60;
using Controller = VornGames::GameStatesFactory::GameStateController;

// A first record of this restaurant: the authored camera set-up, which the camera manager applies.
struct RecordScope {
    RecordScope() { GlobalVariables::GameData = content::FreshRecord::Make(); }
};

// Scene 1: a state controller and the two rigs.
struct RigScene {
    engine::World world;
    // Members are initialised before the constructor body runs, so the record is in place before
    // the scene is built and its first frame reads the camera set-up.
    RecordScope record;
    std::shared_ptr<VornGames::GameStatesFactory::GameStateDataScriptable> states =
        std::make_shared<VornGames::GameStatesFactory::GameStateDataScriptable>();
    std::unique_ptr<content::CameraRig> rig;

    explicit RigScene(bool target) {
        // The builder runs again at each load of scene 1. It captures this, so a RigScene must
        // stay at its address. The same states asset goes to each new controller, while rig is
        // replaced by one for the new objects.
        world.registerScene(1, "Rig", [this, target](engine::World& w, engine::Scene&) {
            w.createObject("GameStateController").addComponent<Controller>().GameStateData = states;
            rig = std::make_unique<content::CameraRig>(content::BuildCameraRig(w, target));
        });
        world.loadSceneNow(1);
        // Components do their subscriptions and look-ups on their first frame, so the rig is ready
        // for checks once this step has run.
        world.step(kFrame);
    }
    void reload() {
        world.loadSceneNow(1);
        world.step(kFrame);
    }
};

// The pan rectangle the rig must keep to: the union of the two floors, shrunk by the margin.
struct Area {
    float xMin, xMax, zMin, zMax;
};

Area ExpectedArea() {
    const content::ContentFile layout = content::ContentFile::Load("data/restaurant.json");
    const float margin = content::ContentFile::Load("data/cameras.json").number("freeCamera.panMargin");
    // The bounds start inside out so that the first floor replaces all four. A floor with centre x
    // 2 and width 6, for instance, gives -1 to 5.
    Area a{1e9f, -1e9f, 1e9f, -1e9f};
    for (const char* floor : {"diningFloor", "kitchenFloor"}) {
        const engine::Vec3 c = layout.vec3(std::string(floor) + ".center");
        const engine::Vec3 s = layout.vec3(std::string(floor) + ".size");
        a.xMin = std::min(a.xMin, c.x - s.x / 2);
        a.xMax = std::max(a.xMax, c.x + s.x / 2);
        a.zMin = std::min(a.zMin, c.z - s.z / 2);
        a.zMax = std::max(a.zMax, c.z + s.z / 2);
    }
    // The margin moves each edge inward: -1 to 5 with a margin of 1 becomes 0 to 4. The result is
    // one bounding rectangle, so a gap between the two floors would count as inside.
    return {a.xMin + margin, a.xMax - margin, a.zMin + margin, a.zMax - margin};
}

}  // namespace

TEST(CameraRigTest, FreeRigIsLiveAndTheTargetRigWaitsInactive) {
    RigScene scene(false);
    content::CameraRig& rig = *scene.rig;
    EXPECT_EQ(rig.manager.CameraType, CameraManager::CameraTypes::FREE_CAMERA);
    EXPECT_TRUE(rig.freeRoot.activeInHierarchy());
    EXPECT_FALSE(rig.targetRoot.activeInHierarchy());
    EXPECT_EQ(engine::Camera::main(scene.world), &rig.freeCamera);
    EXPECT_EQ(rig.manager.FreeCameraScript(), &rig.parentController);
    // The camera follows the root's transform, which is the object a drag moves, so panning the
    // root carries the camera along.
    EXPECT_EQ(rig.follow.Target.get(), &rig.freeRoot.transform());
    const content::ContentFile cams = content::ContentFile::Load("data/cameras.json");
    EXPECT_EQ(rig.follow.PositionOffset, cams.vec3("freeCamera.positionOffset"));
    EXPECT_EQ(rig.follow.Angles, cams.vec3("freeCamera.angles"));
    EXPECT_FLOAT_EQ(rig.follow.Speed, cams.number("freeCamera.speed"));
    EXPECT_FLOAT_EQ(rig.parentController.CameraMoveFactor, cams.number("freeCamera.cameraMoveFactor"));
}

TEST(CameraRigTest, DragsInEveryDirectionStayOnTheRestaurantsFloors) {
    const Area area = ExpectedArea();
    const engine::Vec2 directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (const engine::Vec2& d : directions) {
        SCOPED_TRACE(std::to_string(d.x) + "," + std::to_string(d.y));
        // A new scene for each direction makes the drag start from the authored position and not
        // from the edge reached by the one before.
        RigScene scene(false);
        GameStateAdapter states;
        states.ChangeGameState(GameStates::PLAYING);
        content::CameraRig& rig = *scene.rig;
        engine::Input& input = scene.world.subsystem<engine::Input>();
        bool reachedX = false;
        bool reachedZ = false;
        // Ten full-width swipes in one direction carry the rig far past any edge.
        for (int swipe = 0; swipe < 10; ++swipe) {
            // A swipe starts at x 540 and moves 50 pixels ten times, ending at 1040 or 40 when it
            // runs sideways. Lifting and starting again from the middle adds up to 5000 pixels
            // without the pointer wandering ever further out.
            engine::Vec2 at{540, 960};
            input.queuePointerDown(at);
            scene.world.step(kFrame);
            rig.manager.CameraInput(engine::TouchPhase::Began, {at, 0}, false);
            for (int i = 0; i < 10; ++i) {
                at += d * 50.0f;
                input.queuePointerMove(at);
                scene.world.step(kFrame);
                rig.manager.CameraInput(engine::TouchPhase::Moved, {at, 0}, false);
                const engine::Vec3 p = rig.freeRoot.transform().position();
                // The limits are tested after each move, so an overshoot that is pulled back later
                // still fails. The 1e-4 leaves room for float rounding.
                ASSERT_GE(p.x, area.xMin - 1e-4f);
                ASSERT_LE(p.x, area.xMax + 1e-4f);
                ASSERT_GE(p.z, area.zMin - 1e-4f);
                ASSERT_LE(p.z, area.zMax + 1e-4f);
                // Either edge counts, so the check does not depend on which way the rig moves for
                // a given finger direction. The flag stays set once an edge has been touched.
                reachedX = reachedX || std::abs(p.x - area.xMin) < 1e-4f || std::abs(p.x - area.xMax) < 1e-4f;
                reachedZ = reachedZ || std::abs(p.z - area.zMin) < 1e-4f || std::abs(p.z - area.zMax) < 1e-4f;
            }
            input.queuePointerUp(at);
            scene.world.step(kFrame);
            rig.manager.CameraInput(engine::TouchPhase::Ended, {at, 0}, false);
        }
        // The drag did reach the edge it was heading for.
        if (d.x != 0) {
            // An edge is required just on an axis the finger moved along, since a straight
            // vertical drag need not reach an x edge.
            EXPECT_TRUE(reachedX);
        }
        if (d.y != 0) {
            EXPECT_TRUE(reachedZ);
        }
    }
}

TEST(CameraRigTest, TargetRigFollowsTheTaggedTargetWithTheRunningStateOfTheData) {
    RigScene scene(true);
    content::CameraRig& rig = *scene.rig;
    EXPECT_EQ(rig.manager.CameraType, CameraManager::CameraTypes::TARGET_CAMERA);
    EXPECT_FALSE(rig.freeRoot.activeInHierarchy());
    EXPECT_TRUE(rig.targetRoot.activeInHierarchy());
    EXPECT_EQ(engine::Camera::main(scene.world), &rig.targetCamera);
    EXPECT_EQ(rig.smoothCamera.target.get(), &rig.target.transform());
    EXPECT_EQ(rig.target.tag(), content::kCameraTargetTag);

    ASSERT_EQ(rig.states.size(), 7u);
    ASSERT_EQ(rig.smoothCamera.cameraStates.size(), 7u);
    for (std::size_t i = 0; i < rig.states.size(); ++i) {
        SCOPED_TRACE(i);
        // The rig picks an entry by the number of the camera state, so the order of the list
        // matters: entry i has to be the asset for the state with value i.
        EXPECT_EQ(rig.smoothCamera.cameraStates[i].cameraState, rig.states[i]);
        EXPECT_EQ(rig.smoothCamera.cameraStates[i].gameState, static_cast<CameraState>(i));
    }
    ASSERT_NE(rig.runningState, nullptr);
    EXPECT_EQ(rig.runningState, rig.states[1]);
    const content::ContentFile cams = content::ContentFile::Load("data/cameras.json");
    EXPECT_EQ(rig.runningState->PosOffset(), cams.vec3("targetCamera.posOffset"));
    EXPECT_EQ(rig.runningState->LookOffset(), cams.vec3("targetCamera.lookOffset"));
    EXPECT_FLOAT_EQ(rig.runningState->followSpeed, cams.number("targetCamera.followSpeed"));
    EXPECT_FLOAT_EQ(rig.runningState->lookSpeed, cams.number("targetCamera.lookSpeed"));

    // Playing: the running state moves the rig toward the walking target.
    GameStateAdapter states;
    states.ChangeGameState(GameStates::PLAYING);
    // PLAYING travels through the camera manager and becomes the camera state Running, whose
    // number 1 selects this asset.
    EXPECT_EQ(rig.smoothCamera.cameraState, rig.runningState);
    const engine::Vec3 targetStart = rig.target.transform().position();
    // Four seconds of frames. The follow closes a share of the remaining gap each frame, so the
    // rig trails a moving target, and the check below allows a lag of up to 2 units.
    for (int i = 0; i < 240; ++i) scene.world.step(kFrame);
    const engine::Vec3 targetNow = rig.target.transform().position();
    EXPECT_GT(glm::length(targetNow - targetStart), 1.0f) << "the target walks its loop";
    EXPECT_LT(glm::length(rig.targetRoot.transform().position() - targetNow), 2.0f) << "the rig keeps up";
}

TEST(CameraRigTest, CameraStateAssetsOutliveTheSceneAndFindTheNewCameraAfterAReload) {
    RigScene scene(true);
    const std::shared_ptr<SimpleFollow> running = scene.rig->runningState;
    GameStateAdapter states;
    states.ChangeGameState(GameStates::PLAYING);
    scene.world.step(kFrame);
    engine::Camera* first = &scene.rig->targetCamera;
    EXPECT_EQ(running->cam.get(), first);

    scene.world.loadSceneNow(1);
    // Checked before a frame runs in the new scene, so the null comes from the handle noticing
    // that its camera is gone, not from a new look-up.
    EXPECT_EQ(running->cam.get(), nullptr) << "the cached camera went with its scene";
    scene.world.step(kFrame);
    EXPECT_EQ(scene.rig->runningState, running) << "the new scene gets the same asset";
    GameStateAdapter again;
    again.ChangeGameState(GameStates::PLAYING);
    scene.world.step(kFrame);
    EXPECT_EQ(running->cam.get(), &scene.rig->targetCamera);
}
