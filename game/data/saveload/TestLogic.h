#pragma once
// Demo of the package, not used by the game: key S saves a sample record under "GameData", key L loads
// it back, and while the left mouse button is held it saves, loads and logs a summary line every frame.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/data/saveload/DataManagerFacade.h"
#include "game/data/saveload/GameData.h"

namespace VornGames::SaveLoadManager {

class TestLogic : public engine::Behaviour<TestLogic> {
public:
    // The record S saves; filled with sample values when the component wakes.
    GameData SampleData;
    // The record L (or the mouse button) loaded last; null until then or after a failed load.
    std::shared_ptr<GameData> LoadedData;
    std::string LastSummary;

    void awake() override;
    void update() override;

    void SaveSample();
    void LoadSample();
    static std::string Summary(const GameData& data);

private:
    DataManagerFacade _facade;
};

}  // namespace VornGames::SaveLoadManager
