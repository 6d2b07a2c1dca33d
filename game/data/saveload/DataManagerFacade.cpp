#include "game/data/saveload/DataManagerFacade.h"

namespace VornGames::SaveLoadManager {

void DataManagerFacade::SaveRecord(const SavedRecord& data, const std::string& fileName) {
    DataManager.SaveData(data, fileName);
}

void DataManagerFacade::LoadRecord(const RecordSlot& into, const std::string& fileName) {
    DataManager.LoadData(into, fileName);
}

}  // namespace VornGames::SaveLoadManager
