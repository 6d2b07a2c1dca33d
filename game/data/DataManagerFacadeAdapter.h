/*
 * Lets code that knows only the IDataManagerFacade interface save and load records, with arguments
 * and results passed through unchanged.
 */
#pragma once
// The game's way into the save-file package: forwards to the package's facade.
#include <string>
#include <vector>

#include "game/data/IDataManagerFacade.h"
#include "game/data/saveload/DataManagerFacade.h"

class DataManagerFacadeAdapter : public IDataManagerFacade {
public:
    std::string SaveRecord(const VornGames::SaveLoadManager::SavedRecord& data, const std::string& fileName) override {
        return Facade.SaveRecord(data, fileName);
    }
    std::vector<std::string> LoadRecord(const VornGames::SaveLoadManager::RecordSlot& into,
                                        const std::string& fileName) override {
        return Facade.LoadRecord(into, fileName);
    }

private:
    // Held by value, so each adapter has its own facade, which lives exactly as long as the
    // adapter.
    VornGames::SaveLoadManager::DataManagerFacade Facade;
};
