/*
 * Each InputScene builds its own world, and a test drives it by queueing pointer events and
 * stepping one fixed frame at a time. The effects are then read from the rig's position, the time
 * scale, the state asset and the list of played haptics. The raw pointers input, rig and hint
 * refer to objects inside the world and are valid no longer than it is. Building a scene also
 * replaces the global game record and switches the log to development mode; the destructor puts
 * the log mode back.
 */
#pragma once
// A test world for the touch input: the state machine, the free camera rig (so forwarded phases can be
// seen as pans), the player hook, haptics with a counting backend, the HUD registry with its
// tap-to-speed-up hint, and the input manager. The frame time is 1/64 s of real time, so press times and
// waits add up exactly.
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Platform.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraParentController.h"
#include "game/data/GlobalVariables.h"
#include "game/flow/GameStateAdapter.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/MyUiManager.h"
#include "game/flow/gamestates/GameStateController.h"
#include "game/flow/gamestates/GameStateDataScriptable.h"
#include "game/input/InputManager.h"
#include "game/input/PlayerController.h"
#include "game/services/VibrationController.h"

namespace inputtest {

// A power of two is exact in binary floating point: 40 frames make exactly 0.625 s.
constexpr float kFrame = 1.0f / 64;

// Lets world receive its platform in a member initialiser. The config holds only a pointer, so the
// platform has to outlive the world.
inline engine::WorldConfig WithPlatform(engine::Platform& platform) {
    engine::WorldConfig config;
    config.platform = &platform;
    return config;
}

// Counts the haptics played.
class CountingHaptics : public engine::HapticsBackend {
public:
    explicit CountingHaptics(std::vector<engine::HapticType>& played) : played_(played) {}
    void play(engine::HapticType type) override { played_.push_back(type); }
    // A plain vibration is entered as None, so a check for an empty list notices it too.
    void vibrate() override { played_.push_back(engine::HapticType::None); }

private:
    std::vector<engine::HapticType>& played_;
};

class InputScene {
public:
    InputScene() {
        savedDevelopment_ = engine::Log::development();
        engine::Log::setDevelopment(true);  // the player's state lines are development lines
        // A new record for each scene, so that vibration switched off by one test does not carry
        // over to the next.
        GlobalVariables::GameData = std::make_shared<GameData>();
        platform.setHaptics(std::make_unique<CountingHaptics>(haptics));

        auto& controller =
            world.createObject("GameStateController").addComponent<VornGames::GameStatesFactory::GameStateController>();
        // The controller and state() share this asset, so state() sees a change without asking the
        // state manager.
        controller.GameStateData = asset;
        world.createObject("VibrationController").addComponent<VibrationController>();

        engine::SceneObject& hud = world.createObject("HUD");
        MyUiManager& registry = hud.addComponent<MyUiManager>();
        hint = &world.createObject("TapToSpeedUp", &hud.transform());
        registry.taptospeedup = hint;

        BuildCameraRig();
        world.createObject("Player").addComponent<PlayerController>();
        input = &world.createObject("InputManager").addComponent<InputManager>();
        world.createObject("GameStateManager").addComponent<GameStateManager>();
    }
    ~InputScene() {
        engine::Log::setDevelopment(savedDevelopment_);
    }
    // A copy would hold pointers into the first scene's world and restore the log mode twice.
    InputScene(const InputScene&) = delete;
    InputScene& operator=(const InputScene&) = delete;

    // Queued events are taken up by the next step(), so a queued press has no effect until then.
    engine::Input& pointer() { return world.subsystem<engine::Input>(); }
    void step() { world.step(kFrame); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    float timeScale() const { return world.time().timeScale; }
    GameStates state() const { return asset->CurrentGameState; }
    void changeState(GameStates s) { GameStateAdapter().ChangeGameState(s); }
    engine::Vec3 rigPosition() const { return rig->transform().position(); }
    int hapticCount(engine::HapticType type) const {
        int n = 0;
        for (engine::HapticType t : haptics) n += t == type ? 1 : 0;
        return n;
    }

    engine::HeadlessPlatform platform;
    // Declared after platform, because its initialiser takes the platform's address and
    // destruction runs in reverse.
    engine::World world{WithPlatform(platform)};
    std::shared_ptr<VornGames::GameStatesFactory::GameStateDataScriptable> asset =
        std::make_shared<VornGames::GameStatesFactory::GameStateDataScriptable>();
    std::vector<engine::HapticType> haptics;
    InputManager* input = nullptr;
    CameraParentController* rig = nullptr;
    engine::SceneObject* hint = nullptr;

private:
    void BuildCameraRig() {
        engine::SceneObject& target = world.createObject("CameraTarget");
        engine::SceneObject& rigObject = world.createObject("FreeCamera");
        rig = &rigObject.addComponent<CameraParentController>();
        engine::SceneObject& camera = world.createObject("Camera", &rigObject.transform());
        CameraFollow& follow = camera.addComponent<CameraFollow>();
        follow.Target = &target.transform();
        // The order here is the order of made[0] to made[3] below: made[1], for instance, is
        // XLower at x = -1000. Reordering one without the other would swap limits.
        const std::vector<std::pair<std::string, engine::Vec3>> limits{
            {"XUpper", {1000, 0, 0}}, {"XLower", {-1000, 0, 0}}, {"ZUpper", {0, 0, 1000}}, {"ZLower", {0, 0, -1000}}};
        std::vector<engine::Transform*> made;
        for (const auto& [name, position] : limits) {
            engine::SceneObject& limit = world.createObject(name);
            limit.transform().setPosition(position);
            made.push_back(&limit.transform());
        }
        rig->XUpperLimit = made[0];
        rig->XLowerLimit = made[1];
        rig->ZupperLimit = made[2];
        rig->ZlowerLimit = made[3];
        CameraManager& cameras = world.createObject("CameraManager").addComponent<CameraManager>();
        cameras.FreeCamera = &rigObject;
        cameras.CameraType = CameraManager::CameraTypes::FREE_CAMERA;
    }

    bool savedDevelopment_ = false;
};

}  // namespace inputtest
