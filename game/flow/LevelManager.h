#pragma once
// Places the restaurant's surroundings: one level template, chosen from a 1-based level number, loaded
// from the resources under "Levels/Level-" + name and put under the environment anchor. Also restarts
// the game (retry wipes the run and reloads the scene; a scene reset goes to PLAYING and tells the
// scene-reset listeners) and switches the debug overlays by build type.
//
// Level names come from LevelResourcePaths or, with remote configuration on, from the fetched or the
// remembered level order. A name only becomes a resource path when it is made of letters, digits, '-'
// and '_'; anything else, and an index past the list, falls back to the first authored level.
#include <map>
#include <string>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/flow/LevelGoal.h"

class LevelManager : public engine::Behaviour<LevelManager> {
public:
    enum class BuildTypes { DEVELOPMENT = 0, RELEASE = 1 };
    // Kept for the scene data; no operation reads it.
    enum class LevelLoadingTypes { SCENE_RESETING = 0, SCENE_LOADING = 1 };

    // The level manager of the running scene (the last one created); reads as none once it is destroyed.
    static inline engine::Ref<LevelManager> Instance;

    // Level names in play order; their count is the number of levels N.
    std::vector<std::string> LevelResourcePaths;
    // Parent of the placed level.
    engine::Ref<engine::Transform> EnvironmentPosition;
    // Index of the current level into the level list (or the level order).
    int _levelIndex = 0;
    // The 1-based level number. Every reload of the scene starts again from the authored value.
    int _levelNumber = 1;
    // 0-based index from which levels repeat once all N were played; clamped into 0..N-1 when used.
    int RepeatStartingLevel = 0;
    int StartingLevel = 0;  // kept for the scene data; no operation reads it
    // Raised by ResetTheScene after the PLAYING request; the scene-reset listeners reload the scene.
    engine::Event<> OnResetScene;
    // The tile-level editor object; when set and active, every loaded level name is handed to it.
    engine::Ref<engine::Transform> LevelEditor;
    BuildTypes BuildType = BuildTypes::DEVELOPMENT;
    engine::Ref<engine::SceneObject> FrameRateCounterGO;
    engine::Ref<engine::SceneObject> DebugConsoleGO;
    engine::Ref<engine::SceneObject> SettingsButtonGO;
    // Each level's goal, by level name; a level without one never completes by itself.
    std::map<std::string, LevelGoal> Goals;
    // Level n's economy is the first level's with sell prices and price bases times EconomyGrowth^(n-1),
    // at most LargestEconomyFactor: later levels reach bigger numbers at the first one's pace.
    float EconomyGrowth = 1;
    float LargestEconomyFactor = 1;

    LevelManager() = default;
    // A copy has placed no level yet and carries no scene-reset listeners.
    LevelManager(const LevelManager& other);

    void awake() override;
    void start() override;
    void onDestroy() override;
    void remapRefs(const engine::CloneMap& map) override;

    // Next level number (also stored as GameData.LevelNumber), save, place it and reset the scene.
    void NextLevel();
    // The way on from a completed level: the next level number, then the run started again as a retry
    // starts it (keeping what a retry keeps: the level number and the levels completed among it), its
    // prices at the new level's economy; saved, and the restaurant reloaded.
    void StartNextLevel();
    // Wipes the run's progress in the game record, saves and reloads the restaurant scene.
    void RetryLevel();
    // -1: save and open the boot scene. Otherwise place that level (without the repeat rule) and reset.
    void LoadLevelManually(int levelNumber);
    // Replaces the placed level with the one of _levelIndex.
    void LoadLevel();
    // Requests PLAYING, then raises OnResetScene.
    void ResetTheScene();
    // Shows the debug overlays in DEVELOPMENT builds and hides them in RELEASE builds.
    void ChangeBuildType();

    // The level object placed now, or none (read-only view for the scene and the tests).
    engine::SceneObject* CurrentLevel() const { return Level.get(); }
    // Whether the running scene is a designers' build (DEVELOPMENT), where the test drivers' keys and the
    // debug objects work; true when no level manager is running (a test's small scene).
    static bool IsDevelopmentBuild();
    // The name of the level placed now (empty before one is).
    const std::string& PlacedLevelName() const { return placedName_; }
    // The goal of the level placed now, or none.
    const LevelGoal* CurrentGoal() const;
    // The economy factor of level `levelNumber` (1 for the first; never below 1).
    static float EconomyFactorOf(int levelNumber, float growth, float largest);
    float EconomyFactor() const { return EconomyFactorOf(_levelNumber, EconomyGrowth, LargestEconomyFactor); }
    // The level number and economy factor of the running scene's level manager; without one, the
    // record's level and the first level's economy.
    static int CurrentLevelNumber();
    static float CurrentEconomyFactor();
    // Whether `name` may become a level resource path: non-empty, only letters, digits, '-' and '_'.
    static bool IsValidLevelName(const std::string& name);

private:
    void SetLevelIndex(int levelNumber);
    engine::SceneObject* LoadLevelFromResources(int levelIndex);
    // The level name of `levelIndex`, from the level order when remote configuration is on; empty when
    // none can be used.
    std::string ChooseLevelName(int levelIndex);
    // RepeatStartingLevel forced into 0..N-1 (one log line when it was outside).
    void ClampRepeatStartingLevel();
    void DebugLog(const std::string& text) const;
    void SaveGameData() const;

    std::string _defaultLevelPath = "Levels/Level-";
    engine::Ref<engine::SceneObject> Level;
    std::string placedName_;
    float levelTimer = 0;  // kept for the scene data; no operation reads it
};
