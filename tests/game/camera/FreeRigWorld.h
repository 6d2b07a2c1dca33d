#pragma once
// A tiny restaurant-less scene for the free camera: the state machine, the camera manager, and the free rig
// (parent with its controller and four limit objects, camera below it with the follow and a 1080x1920
// screen). Pointer input goes through the engine's input layer, one frame per call.
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraParentController.h"
#include "game/data/GameData.h"
#include "game/data/GlobalVariables.h"
#include "game/flow/GameStateAdapter.h"
#include "game/flow/gamestates/GameStateController.h"
#include "game/flow/gamestates/GameStateDataScriptable.h"

namespace cameratest {

// Gives the test's world a fresh record.
struct RecordScope {
    RecordScope() { GlobalVariables::GameData = std::make_shared<GameData>(); }
    SettingsData& settings() { return GlobalVariables::GameData->Settings; }
};

struct FreeRigWorld {
    static constexpr float kFrame = 1.0f / 60;

    engine::World world;
    RecordScope record;
    std::shared_ptr<VornGames::GameStatesFactory::GameStateDataScriptable> stateAsset =
        std::make_shared<VornGames::GameStatesFactory::GameStateDataScriptable>();
    CameraManager* manager = nullptr;
    CameraParentController* rig = nullptr;
    CameraFollow* follow = nullptr;
    engine::Camera* camera = nullptr;
    engine::SceneObject* xUpper = nullptr;
    engine::SceneObject* xLower = nullptr;
    engine::SceneObject* zUpper = nullptr;
    engine::SceneObject* zLower = nullptr;
    GameStateAdapter states;

    // Limits at x -10..10 and z -8..8; the camera pitched by `pitch` and turned by `yaw` degrees.
    explicit FreeRigWorld(float pitch = 55, float yaw = 0, engine::Vec2 screen = {1080, 1920}) {
        auto& controller = world.createObject("GameStateController")
                               .addComponent<VornGames::GameStatesFactory::GameStateController>();
        controller.GameStateData = stateAsset;

        engine::SceneObject& root = world.createObject("FreeCamera");
        rig = &root.addComponent<CameraParentController>();
        engine::SceneObject& cam = world.createObject("Main Camera", &root.transform());
        cam.setTag("MainCamera");
        follow = &cam.addComponent<CameraFollow>();
        follow->Target = &root.transform();
        follow->PositionOffset = {0, 20, -14};
        follow->Angles = {pitch, yaw, 0};
        follow->Speed = 1;
        camera = &cam.addComponent<engine::Camera>();
        camera->setScreenSize(screen);
        cam.transform().setLocalEulerAngles(follow->Angles);
        // The record holds the rig's set-up, as a first record does; the camera manager applies it.
        record.settings().FreeCameraPositionOffset = {0, 20, -14};
        record.settings().FreeCameraAngles = {pitch, yaw, 0};

        auto limit = [&](const char* name, engine::Vec3 at) {
            engine::SceneObject& o = world.createObject(name);
            o.transform().setPosition(at);
            return &o;
        };
        xUpper = limit("XUpperLimit", {10, 0, 0});
        xLower = limit("XLowerLimit", {-10, 0, 0});
        zUpper = limit("ZupperLimit", {0, 0, 8});
        zLower = limit("ZlowerLimit", {0, 0, -8});
        rig->XUpperLimit = &xUpper->transform();
        rig->XLowerLimit = &xLower->transform();
        rig->ZupperLimit = &zUpper->transform();
        rig->ZlowerLimit = &zLower->transform();

        engine::SceneObject& managerObject = world.createObject("CameraManager");
        manager = &managerObject.addComponent<CameraManager>();
        manager->FreeCamera = &root;
        manager->CameraType = CameraManager::CameraTypes::FREE_CAMERA;
        step();  // first frames: subscriptions and look-ups
    }

    engine::Input& input() { return world.subsystem<engine::Input>(); }
    void step() { world.step(kFrame); }
    engine::Vec3 rigPosition() const { return rig->transform().position(); }

    // One frame of pointer input, forwarded as the touch input would while playing.
    void press(engine::Vec2 at) {
        input().queuePointerDown(at);
        step();
        manager->CameraInput(engine::TouchPhase::Began, {at, 0}, false);
    }
    void moveTo(engine::Vec2 at) {
        input().queuePointerMove(at);
        step();
        manager->CameraInput(engine::TouchPhase::Moved, {at, 0}, false);
    }
    void release(engine::Vec2 at) {
        input().queuePointerUp(at);
        step();
        manager->CameraInput(engine::TouchPhase::Ended, {at, 0}, false);
    }
};

}  // namespace cameratest
