#pragma once
// What the package offers its users: save a record under a file name, load one back.
#include <memory>
#include <string>

#include "game/data/saveload/RecordHandle.h"

namespace VornGames::SaveLoadManager {

class IDataManagerFacade {
public:
    virtual ~IDataManagerFacade() = default;

    template <Record T>
    void Save(const T& data, const std::string& fileName) {
        SaveRecord(SavedRecord::Of(data), fileName);
    }
    template <Record T>
    std::shared_ptr<T> Load(const std::string& fileName) {
        auto record = std::make_shared<T>();
        LoadRecord(RecordSlot::Of(*record), fileName);
        return record;
    }

    // The type-free calls the templates above go through; both throw SaveLoadError.
    virtual void SaveRecord(const SavedRecord& data, const std::string& fileName) = 0;
    virtual void LoadRecord(const RecordSlot& into, const std::string& fileName) = 0;
};

}  // namespace VornGames::SaveLoadManager
