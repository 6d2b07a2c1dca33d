#pragma once
// The game's own copy of the save-file package's facade interface, so game code depends on this one
// and reaches the package only through DataManagerFacadeAdapter.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/data/saveload/RecordHandle.h"

class IDataManagerFacade {
public:
    virtual ~IDataManagerFacade() = default;

    // Returns the bytes written: the record encoded once, for the caller to check the file against.
    template <VornGames::SaveLoadManager::Record T>
    std::string Save(const T& data, const std::string& fileName) {
        return SaveRecord(VornGames::SaveLoadManager::SavedRecord::Of(data), fileName);
    }
    // Throws on a missing file, undecodable bytes or a record of another type; fields that could not be
    // read keep their fresh values and are named in `repaired`.
    template <VornGames::SaveLoadManager::Record T>
    std::shared_ptr<T> Load(const std::string& fileName, std::vector<std::string>* repaired = nullptr) {
        auto record = std::make_shared<T>();
        std::vector<std::string> repairs = LoadRecord(VornGames::SaveLoadManager::RecordSlot::Of(*record), fileName);
        if (repaired) *repaired = std::move(repairs);
        return record;
    }

    virtual std::string SaveRecord(const VornGames::SaveLoadManager::SavedRecord& data, const std::string& fileName) = 0;
    virtual std::vector<std::string> LoadRecord(const VornGames::SaveLoadManager::RecordSlot& into, const std::string& fileName) = 0;
};
