#pragma once
// Keeps a level counter in the preferences store under "CurrentLevel". The game itself keeps its level
// in the game record; this is for users of the package that have no record of their own.
#include <string>

namespace VornGames::SaveLoadManager {

class PlayerPrefManager {
public:
    // The stored level; on an empty store, stores 1 and returns it.
    int LoadLevelProgress();
    void SaveLevelProgress(int level);

private:
    std::string _levelProgressionKey = "CurrentLevel";
};

}  // namespace VornGames::SaveLoadManager
