#pragma once
// The one failure type of the save-file package. The kind tells a caller whether a file was there at all,
// which decides whether a broken file is worth keeping aside; what is wrong is a ParseError (the file,
// the place in it, the reason), as every reader of outside input reports it.
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/io/ParseResult.h"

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

    SaveLoadError(Kind kind, engine::ParseError error)
        : std::runtime_error(error.text()), kind_(kind), error_(std::move(error)) {}
    // A failure that is no place of a file's (no folder, no world): the text alone.
    SaveLoadError(Kind kind, const std::string& what) : SaveLoadError(kind, engine::ParseError{{}, {}, what}) {}
    Kind kind() const { return kind_; }
    const engine::ParseError& error() const { return error_; }
    // The same failure, found in the file at `path`.
    SaveLoadError inFile(const std::string& path) const { return SaveLoadError(kind_, error_.inFile(path)); }

private:
    Kind kind_;
    engine::ParseError error_;
};

}  // namespace VornGames::SaveLoadManager
