#pragma once
// The one failure type of the save-file package. The kind tells a caller whether a file was there at all,
// which decides whether a broken file is worth keeping aside.
#include <stdexcept>
#include <string>

namespace VornGames::SaveLoadManager {

class SaveLoadError : public std::runtime_error {
public:
    enum class Kind {
        MissingFile,   // nothing saved under that name yet
        Unreadable,    // the file exists but cannot be opened or read
        Corrupt,       // the bytes are not a saved record (cut short, random, wrong value types)
        InvalidType,   // a saved record, but of another type than the one asked for
        WriteFailed,   // the record could not be written
        NoDataFolder,  // no world is running, so there is no data folder
    };

    SaveLoadError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

}  // namespace VornGames::SaveLoadManager
