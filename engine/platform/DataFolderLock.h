#pragma once
// One program at a time on a data folder. Two programs saving into one folder would each rotate their
// own idea of the save into the backups, and one's progress would end up in no file; so every program
// that writes there holds the folder's lock for its whole run, and a second one is refused before it
// touches anything. Each platform brings its own way of locking (the desktop's is flock on a lock file
// in the folder, so the lock of a killed process frees itself); Take is defined once per platform.
#include <memory>
#include <string>

namespace engine {

class DataFolderLock {
public:
    virtual ~DataFolderLock() = default;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // The file in the folder that carries the lock, where the platform uses one.
    static constexpr const char* kFileName = ".lock";

    struct Result {
        std::unique_ptr<DataFolderLock> lock;  // held while it lives; null when refused
        bool busy = false;                     // refused because another program holds the folder
        // Refused because nothing can be written there at all (the folder cannot be made, or its lock
        // file cannot be created): no other program can save there either, so a run may go on without
        // the lock and find its saves failing.
        bool unwritable = false;
        std::string error;                     // why it was refused
    };
    // Takes `folder` (made first when it is missing) for this process.
    static Result Take(const std::string& folder);

protected:
    DataFolderLock() = default;
};

}  // namespace engine
