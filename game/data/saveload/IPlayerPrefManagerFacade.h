#pragma once
// What the package offers for the stored level counter.
namespace VornGames::SaveLoadManager {

class IPlayerPrefManagerFacade {
public:
    virtual ~IPlayerPrefManagerFacade() = default;
    virtual void SaveLevelProgress(int level) = 0;
    virtual int LoadLevelProgress() = 0;
};

}  // namespace VornGames::SaveLoadManager
