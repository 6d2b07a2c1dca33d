#pragma once
// The package's facade: hands saves and loads on to its DataManager.
#include <string>
#include <vector>

#include "game/data/saveload/DataManager.h"
#include "game/data/saveload/IDataManagerFacade.h"

namespace VornGames::SaveLoadManager {

class DataManagerFacade : public IDataManagerFacade {
public:
    std::string SaveRecord(const SavedRecord& data, const std::string& fileName) override;
    std::vector<std::string> LoadRecord(const RecordSlot& into, const std::string& fileName) override;

private:
    class DataManager DataManager;
};

}  // namespace VornGames::SaveLoadManager
