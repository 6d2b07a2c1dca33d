#pragma once
// Where the level manager reaches the services of other parts of the game: saving the record, the
// remote level order, the tile-level editor and the development log. Kept in one place so the level
// logic itself reads like its rules.
#include <functional>
#include <string>

#include "game/flow/LevelManager.h"

class LevelServices {
public:
    LevelServices() = delete;

    // Saves the game record (a save point: level change, retry, reload through the boot scene).
    static void SaveGameData();
    // Whether remote configuration is switched on for this run.
    static bool IsRemoteConfigActive();
    // The level order fetched in this run; empty when none was fetched.
    static std::string FetchedLevelOrder();
    // Hands a loaded level's name to the tile-level editor.
    static void SetLevelEditorData(const std::string& levelName);
    // Writes `text` only in development builds.
    static void DebugLog(const std::string& text);
    // Makes `buildType` the build type the development log follows.
    static void ApplyBuildType(LevelManager::BuildTypes buildType);

    // Hooks the scene set-up (or a test) may wire. Without the first two the remote-configuration
    // controller answers (and with none, remote configuration counts as off); without the last the
    // tile-level editor gets nothing.
    static inline std::function<bool()> RemoteConfigActiveHook;
    static inline std::function<std::string()> FetchedLevelOrderHook;
    static inline std::function<void(const std::string&)> LevelEditorHook;
};
