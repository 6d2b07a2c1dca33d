/*
 * Turns a file name into a path in the current world's data folder and moves encoded records
 * between that file and memory. A save encodes the record, creates the folder and then replaces
 * the file; a load reads the bytes and decodes them into the caller's slot. Failures surface as
 * SaveLoadError, with a kind for the stage that failed.
 */
#include "game/data/saveload/DataManager.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/core/World.h"
#include "engine/io/FileSystem.h"

namespace VornGames::SaveLoadManager {

namespace {

using Kind = SaveLoadError::Kind;

std::string ReadFront(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // A path whose status cannot be queried counts as missing too.
    if (ec || status.type() == std::filesystem::file_type::not_found)
        throw SaveLoadError(Kind::MissingFile, engine::ParseError{path, {}, "no saved file there"});
    // Read by the file layer's one rule: a regular file only, never a blocking open.
    std::string why;
    // A file over 8 MiB yields just its front; decoding stops at the end of the first value, so a
    // record that fits still loads.
    std::optional<std::string> bytes = engine::fs::readFileFront(path, DataManager::kMaxReadBytes, &why);
    if (!bytes) throw SaveLoadError(Kind::Unreadable, why);  // the file layer's text names the file
    return std::move(*bytes);
}

}  // namespace

std::string DataManager::FilePath(const std::string& fileName) {
    if (!engine::World::hasCurrent())
        throw SaveLoadError(Kind::NoDataFolder, "no data folder: no world is running");
    // An empty folder would turn "slot1" into "/slot1.vorn", at the root of the file system.
    if (engine::World::current().dataDir().empty())
        throw SaveLoadError(Kind::NoDataFolder, "no data folder: the user has no home folder");
    return engine::World::current().dataDir() + "/" + fileName + ".vorn";
}

std::string DataManager::SaveData(const SavedRecord& gameData, const std::string& fileName) {
    // Comes first because it throws when no world is running, before current() is used below.
    const std::string path = FilePath(fileName);
    const std::string bytes = gameData.encode();
    std::string error;
    // The platform's data folder always exists; ours is made on first use.
    if (!engine::fs::createDirectories(engine::World::current().dataDir(), &error))
        throw SaveLoadError(Kind::WriteFailed, "cannot save " + path + ": " + error);
    if (!engine::fs::writeFileAtomic(path, bytes, &error)) throw SaveLoadError(Kind::WriteFailed, "cannot save " + path + ": " + error);
    return bytes;
}

std::vector<std::string> DataManager::LoadData(const RecordSlot& into, const std::string& fileName) {
    return LoadFile(into, FilePath(fileName));
}

std::vector<std::string> DataManager::LoadFile(const RecordSlot& into, const std::string& path) {
    const std::string bytes = ReadFront(path);
    try {
        return into.decode(bytes);
    } catch (const SaveLoadError& e) {
        // The decoder sees bytes alone, so the path is added here; ReadFront stays outside the try
        // because its errors name the file already.
        throw e.inFile(path);
    }
}

}  // namespace VornGames::SaveLoadManager
