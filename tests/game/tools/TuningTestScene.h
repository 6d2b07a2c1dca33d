#pragma once
// A restaurant-like test world for the tuning panel: save controller (writing into a private temporary
// directory), state machine, money manager, optionally a level manager, the in-play panel the tuning
// panel hides, and the tuning panel as the restaurant builds it. Scene 0 is an empty boot scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "tests/support/ScratchDir.h"
#include "content/common/EconomyDefaults.h"
#include "content/ui/TuningPanelBuilder.h"
#include "content/ui/UiBuilder.h"
#include "engine/io/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/data/GlobalVariables.h"
#include "game/data/SaveLoadController.h"
#include "game/economy/MoneyManager.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/gamestates/GameStateController.h"
#include "game/flow/gamestates/GameStateDataScriptable.h"
#include "game/tools/SettingsPanelController.h"

namespace tuningtest {

using TempDir = testsupport::ScratchDir;

// The camera values of every first record in these tests.
inline std::shared_ptr<GameData> CameraRecord() {
    return std::make_shared<GameData>(0.02f, 0.015f, engine::Vec3{0, 22, -14}, engine::Vec3{55, 0, 0}, 6.f,
                                      engine::Vec3{0, 12, -9}, engine::Vec3{0, 0, 2}, 4.f, 10.f);
}

// Keeps the process-wide level number of other tests out of these ones (the record is each world's own).
class GlobalsGuard {
public:
    GlobalsGuard() : level_(GlobalVariables::StartingLevelFromSettingsPanel) { engine::Log::clearRecent(); }
    ~GlobalsGuard() { GlobalVariables::StartingLevelFromSettingsPanel = level_; }
    GlobalsGuard(const GlobalsGuard&) = delete;
    GlobalsGuard& operator=(const GlobalsGuard&) = delete;

private:
    int level_;
};

struct TuningSceneOptions {
    bool levelManager = true;
    // Runs in every scene build just before the tuning panel is built (camera rigs and the like).
    std::function<void(engine::World&)> addToScene;
};

class TuningScene {
public:
    explicit TuningScene(TuningSceneOptions options = {})
        : options_(std::move(options)), world(engine::WorldConfig{7, dir_.str()}) {
        world.resources().registerAsset<VornGames::GameStatesFactory::GameStateDataScriptable>(
            "GameStateData", [] { return std::make_shared<VornGames::GameStatesFactory::GameStateDataScriptable>(); });
        world.registerScene(0, "Boot", [](engine::World&, engine::Scene&) {});
        world.registerScene(1, "Restaurant", [this](engine::World& w, engine::Scene&) { Build(w); });
        world.loadSceneNow(1);
    }

    void step() { world.step(kFrame); }
    // Steps whole frames until at least `seconds` of game time have passed.
    void run(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame) + 1;
        for (int i = 0; i < frames; ++i) step();
    }
    // Opens the scene and lets the panel's delayed start run.
    void settle() { run(0.25f); }

    SettingsPanelController& panel() const { return *world.findObjectOfType<SettingsPanelController>(true); }
    engine::SceneObject& gameplay() const { return *gameplay_.get(); }
    GameData& record() const { return *GlobalVariables::GameData; }
    GameStates state() {
        return world.resources()
            .loadAsset<VornGames::GameStatesFactory::GameStateDataScriptable>("GameStateData")
            ->CurrentGameState;
    }
    void changeState(GameStates s) { GameStateManager::Instance->ChangeState(s); }
    // Presses an active button of the panel by its object name, as a tap would.
    void press(const char* name) {
        ASSERT_EQ(world.subsystem<engine::UiSystem>().press(name), engine::UiSystem::PressResult::Clicked) << name;
    }
    engine::Slider& slider(const std::string& objectName) const {
        engine::SceneObject* object = findAny(objectName);
        EXPECT_NE(object, nullptr) << objectName;
        return *object->getComponent<engine::Slider>();
    }
    // An object of the live scene by name, active or not.
    engine::SceneObject* findAny(const std::string& name) const {
        engine::SceneObject* found = nullptr;
        world.forEachLiveObject([&](engine::SceneObject& o) {
            if (!found && o.name() == name) found = &o;
        });
        return found;
    }
    const std::string& dataDir() const { return dataDir_; }

    static constexpr float kFrame = 1.f / 60;

private:
    void Build(engine::World& w) {
        auto& save = w.createObject("SaveLoadController").addComponent<SaveLoadController>();
        save.freshRecordFactory = CameraRecord;
        auto& controller =
            w.createObject("GameStateController").addComponent<VornGames::GameStatesFactory::GameStateController>();
        controller.GameStateData =
            w.resources().loadAsset<VornGames::GameStatesFactory::GameStateDataScriptable>("GameStateData");
        w.createObject("MoneyManager").addComponent<MoneyManager>();
        if (options_.levelManager) w.createObject("LevelManager").addComponent<LevelManager>();
        engine::SceneObject& canvas = content::MakeCanvas(w, "Canvas", 0);
        gameplay_ = &content::MakePanel(canvas.transform(), content::kGamePlayPanelName);
        if (options_.addToScene) options_.addToScene(w);
        content::BuildTuningPanel(w);
        w.createObject("GameStateManager").addComponent<GameStateManager>();
    }

    GlobalsGuard globals_;
    TempDir dir_;
    TuningSceneOptions options_;
    std::string dataDir_ = dir_.str();
    engine::Ref<engine::SceneObject> gameplay_;

public:
    engine::World world;
};

}  // namespace tuningtest
