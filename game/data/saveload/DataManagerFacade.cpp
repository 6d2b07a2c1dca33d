/*
 * Forwards saves and loads unchanged to the DataManager member, whose results and SaveLoadErrors
 * pass straight through to the caller.
 */
#include "game/data/saveload/DataManagerFacade.h"

namespace VornGames::SaveLoadManager {

std::string DataManagerFacade::SaveRecord(const SavedRecord& data, const std::string& fileName) {
    return DataManager.SaveData(data, fileName);
}

std::vector<std::string> DataManagerFacade::LoadRecord(const RecordSlot& into, const std::string& fileName) {
    return DataManager.LoadData(into, fileName);
}

}  // namespace VornGames::SaveLoadManager
