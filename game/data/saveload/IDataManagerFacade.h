#pragma once
// What the package offers its users: save a record under a file name, load one back.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/data/saveload/RecordHandle.h"

namespace VornGames::SaveLoadManager {

class IDataManagerFacade {
public:
    virtual ~IDataManagerFacade() = default;

    // Returns the bytes written.
    template <Record T>
    std::string Save(const T& data, const std::string& fileName) {
        return SaveRecord(SavedRecord::Of(data), fileName);
    }
    template <Record T>
    std::shared_ptr<T> Load(const std::string& fileName, std::vector<std::string>* repaired = nullptr) {
        auto record = std::make_shared<T>();
        std::vector<std::string> repairs = LoadRecord(RecordSlot::Of(*record), fileName);
        if (repaired) *repaired = std::move(repairs);
        return record;
    }

    // The type-free calls the templates above go through; both throw SaveLoadError. A load returns the
    // fields that kept their fresh values because they could not be read as saved.
    virtual std::string SaveRecord(const SavedRecord& data, const std::string& fileName) = 0;
    virtual std::vector<std::string> LoadRecord(const RecordSlot& into, const std::string& fileName) = 0;
};

}  // namespace VornGames::SaveLoadManager
