/*
 * Reads and writes one integer in the current world's preferences, so a world must be running. The
 * first read of an empty store also writes.
 */
#include "game/data/saveload/PlayerPrefManager.h"

#include "engine/core/Preferences.h"
#include "engine/core/World.h"

namespace VornGames::SaveLoadManager {

int PlayerPrefManager::LoadLevelProgress() {
    engine::Preferences& prefs = engine::World::current().preferences();
    // Testing for the key tells a stored 0 from no value at all.
    if (prefs.hasKey(_levelProgressionKey)) return prefs.getInt(_levelProgressionKey);
    SaveLevelProgress(1);
    return 1;
}

void PlayerPrefManager::SaveLevelProgress(int level) {
    engine::Preferences& prefs = engine::World::current().preferences();
    prefs.setInt(_levelProgressionKey, level);
    prefs.save();  // logs its own line when the store cannot be written
}

}  // namespace VornGames::SaveLoadManager
