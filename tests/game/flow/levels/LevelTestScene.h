#pragma once
// A restaurant-like test world for the level manager: the state machine, a save controller writing into
// a private temporary directory, an environment anchor and level templates under "Levels/Level-<name>"
// (each template's root is named "Level <name>", so the placed level tells which template was used).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/support/ScratchDir.h"
#include "engine/io/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/data/GlobalVariables.h"
#include "game/data/SaveLoadController.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelServices.h"
#include "game/flow/gamestates/GameStateController.h"
#include "game/flow/gamestates/GameStateDataScriptable.h"

namespace leveltest {

using TempDir = testsupport::ScratchDir;

inline engine::WorldConfig ConfigIn(const TempDir& dir, engine::Platform* platform = nullptr) {
    engine::WorldConfig config;
    config.dataDir = dir.str();
    config.platform = platform;
    return config;
}

// Restores the process-wide values the level code reads and writes (hooks, log memory and the development
// log switch, which follows the level manager's build type); the record is each test world's own.
class GlobalsGuard {
public:
    GlobalsGuard() : development_(engine::Log::development()) {
        LevelServices::RemoteConfigActiveHook = nullptr;
        LevelServices::FetchedLevelOrderHook = nullptr;
        LevelServices::LevelEditorHook = nullptr;
        engine::Log::clearRecent();
    }
    ~GlobalsGuard() {
        LevelServices::RemoteConfigActiveHook = nullptr;
        LevelServices::FetchedLevelOrderHook = nullptr;
        LevelServices::LevelEditorHook = nullptr;
        engine::Log::setDevelopment(development_);
    }
    GlobalsGuard(const GlobalsGuard&) = delete;
    GlobalsGuard& operator=(const GlobalsGuard&) = delete;

private:
    bool development_;
};

inline int CountLogLines(const std::string& fragment) {
    int n = 0;
    for (const std::string& line : engine::Log::recent())
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

struct LevelSceneOptions {
    std::vector<std::string> levels{"1", "2", "3", "4"};
    int repeatStartingLevel = 1;
    int levelNumber = 1;
    // Extra template names registered besides the levels (for order strings naming other templates).
    std::vector<std::string> extraTemplates;
    // Runs on every level manager the scene creates, before its first frame.
    std::function<void(LevelManager&)> configure;
    // Runs when a scene is built, after the standard objects.
    std::function<void(engine::World&)> addToScene;
    // The world's platform (haptics recorders); none: the world's own headless one.
    engine::Platform* platform = nullptr;
};

class LevelScene {
public:
    explicit LevelScene(LevelSceneOptions options = {}) : options_(std::move(options)), world(ConfigIn(dir_, options_.platform)) {
        std::vector<std::string> templates = options_.levels;
        templates.insert(templates.end(), options_.extraTemplates.begin(), options_.extraTemplates.end());
        for (const std::string& name : templates) {
            if (!LevelManager::IsValidLevelName(name)) continue;  // such a path could never be asked for
            world.resources().registerTemplate("Levels/Level-" + name, [name](engine::World& w) -> engine::SceneObject& {
                return w.createTemplate("Level " + name);
            });
        }
        world.resources().registerAsset<VornGames::GameStatesFactory::GameStateDataScriptable>(
            "GameStateData", [] { return std::make_shared<VornGames::GameStatesFactory::GameStateDataScriptable>(); });
        world.registerScene(0, "Boot", [](engine::World&, engine::Scene&) {});
        world.registerScene(1, "Restaurant", [this](engine::World& w, engine::Scene&) { Build(w); });
        world.loadSceneNow(1);
    }

    // The objects of the live scene.
    LevelManager& levels() const { return *LevelManager::Instance.get(); }
    engine::Transform& anchor() const { return *anchor_.get(); }
    GameStates state() {
        return world.resources()
            .loadAsset<VornGames::GameStatesFactory::GameStateDataScriptable>("GameStateData")
            ->CurrentGameState;
    }
    // Names of the objects under the anchor that are not on their way out.
    std::vector<std::string> placedLevels() const {
        std::vector<std::string> names;
        for (const engine::Transform* child : anchor().children())
            if (!child->sceneObject().markedForDestroy()) names.push_back(child->sceneObject().name());
        return names;
    }
    void step() { world.step(1.f / 60); }
    int scenesBuilt() const { return scenesBuilt_; }
    const std::string& dataDir() const { return dataDir_; }

private:
    void Build(engine::World& w) {
        ++scenesBuilt_;
        // The save controller first, so its first frame loads the record before the others read it.
        w.createObject("SaveLoadController").addComponent<SaveLoadController>();
        auto& controller =
            w.createObject("GameStateController").addComponent<VornGames::GameStatesFactory::GameStateController>();
        controller.GameStateData =
            w.resources().loadAsset<VornGames::GameStatesFactory::GameStateDataScriptable>("GameStateData");
        engine::SceneObject& environment = w.createObject("Environment");
        anchor_ = &environment.transform();
        environment.transform().setPosition({5, 0, -3});
        auto& manager = w.createObject("LevelManager").addComponent<LevelManager>();
        manager.LevelResourcePaths = options_.levels;
        manager.RepeatStartingLevel = options_.repeatStartingLevel;
        manager._levelNumber = options_.levelNumber;
        manager.EnvironmentPosition = &environment.transform();
        if (options_.configure) options_.configure(manager);
        if (options_.addToScene) options_.addToScene(w);
        w.createObject("GameStateManager").addComponent<GameStateManager>();
    }

    TempDir dir_;
    LevelSceneOptions options_;
    std::string dataDir_ = dir_.str();
    engine::Ref<engine::Transform> anchor_;
    int scenesBuilt_ = 0;

public:
    engine::World world;
};

}  // namespace leveltest
