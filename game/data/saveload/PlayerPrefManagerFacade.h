/*
 * Forwards saving and loading of the level number to a PlayerPrefManager held by value, so callers
 * can depend on the interface alone and each facade has its own manager.
 */
#pragma once
// The package's facade over the stored level counter.
#include "game/data/saveload/IPlayerPrefManagerFacade.h"
#include "game/data/saveload/PlayerPrefManager.h"

namespace VornGames::SaveLoadManager {

class PlayerPrefManagerFacade : public IPlayerPrefManagerFacade {
public:
    void SaveLevelProgress(int level) override { _playerPrefManager.SaveLevelProgress(level); }
    int LoadLevelProgress() override { return _playerPrefManager.LoadLevelProgress(); }

private:
    PlayerPrefManager _playerPrefManager;
};

}  // namespace VornGames::SaveLoadManager
