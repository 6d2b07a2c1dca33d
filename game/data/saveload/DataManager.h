#pragma once
// Reads and writes one saved record under a file name: the file is the data folder, "/", the name and
// ".vorn". A save goes to a temporary file that is flushed and then renamed over the old one, so a save
// cut short leaves the previous file as it was. Every failure is thrown as a SaveLoadError.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/saveload/RecordHandle.h"

namespace VornGames::SaveLoadManager {

class DataManager {
public:
    // Returns the bytes written, the record encoded once.
    template <Record T>
    std::string SaveData(const T& gameData, const std::string& fileName) {
        return SaveData(SavedRecord::Of(gameData), fileName);
    }
    std::string SaveData(const SavedRecord& gameData, const std::string& fileName);

    // A missing file, undecodable bytes or a record of another type than T all throw. Fields that could
    // not be read keep their fresh values and are listed in `repaired` (see Decode).
    template <Record T>
    std::shared_ptr<T> LoadData(const std::string& fileName, std::vector<std::string>* repaired = nullptr) {
        auto record = std::make_shared<T>();
        std::vector<std::string> repairs = LoadData(RecordSlot::Of(*record), fileName);
        if (repaired) *repaired = std::move(repairs);
        return record;
    }
    std::vector<std::string> LoadData(const RecordSlot& into, const std::string& fileName);
    // The same from a file given by its path (a backup beside the save).
    static std::vector<std::string> LoadFile(const RecordSlot& into, const std::string& path);

    // The data folder of the current world, "/", the name, ".vorn".
    static std::string FilePath(const std::string& fileName);

    // Files larger than this are read only up to here (a record is a few kilobytes).
    static constexpr std::size_t kMaxReadBytes = 8u << 20;
};

}  // namespace VornGames::SaveLoadManager
