// The desktop's data-folder lock: an exclusive flock on a lock file in the folder. The kernel drops the
// lock with the last descriptor, so a killed program never leaves its folder locked; the file itself
// stays (removing it would let a third program lock a new file while the second still holds the old).
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/io/FileSystem.h"
#include "engine/platform/DataFolderLock.h"

namespace engine {

namespace {

class FlockDataFolderLock : public DataFolderLock {
public:
    explicit FlockDataFolderLock(int fd) : fd_(fd) {}
    ~FlockDataFolderLock() override { ::close(fd_); }

private:
    int fd_;
};

}  // namespace

DataFolderLock::Result DataFolderLock::Take(const std::string& folder) {
    Result result;
    if (!fs::createDirectories(folder, &result.error)) {
        result.unwritable = true;
        return result;
    }
    const std::string path = fs::join(folder, kFileName);
    // Never through a symlink planted at the name, never blocking on a FIFO.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        result.unwritable = errno == EACCES || errno == EPERM || errno == EROFS || errno == ENOENT || errno == ENOTDIR;
        result.error = "cannot lock the data folder " + folder + ": cannot open " + path + ": " +
                       (errno == ELOOP ? std::string("it is a symlink") : std::string(std::strerror(errno)));
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        result.error = "cannot lock the data folder " + folder + ": " + path + " is not a regular file";
        return result;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) {
            result.busy = true;
            result.error = "the data folder " + folder +
                           " is in use by another copy of the game; close it first (or pass another --data-dir)";
        } else {
            result.error = "cannot lock the data folder " + folder + ": " + std::strerror(why);
        }
        return result;
    }
    result.lock = std::make_unique<FlockDataFolderLock>(fd);
    return result;
}

}  // namespace engine
