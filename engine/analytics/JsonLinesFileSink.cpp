#include "engine/analytics/JsonLinesFileSink.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "engine/io/FileSystem.h"

namespace engine {

namespace {

// Client names become file names: keep them to a safe set so no name can leave the folder.
std::string fileNameFor(const std::string& client) {
    std::string name = client.empty() ? std::string("unnamed") : client;
    for (char& c : name) {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '_' || c == '.';
        if (!safe) c = '_';
    }
    if (name.front() == '.') name.front() = '_';
    return name + ".jsonl";
}

// Appends one whole line; false with the reason on any failure, including a short write or a failing
// close (a full disk shows up there). A symlink or anything but a regular file at `path` is refused, so a
// link planted in the folder cannot send the events elsewhere.
bool appendLine(const std::string& path, const std::string& line, std::string& reason) {
    const int fd = fs::openForAppend(path, &reason);
    if (fd < 0) return false;
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(fd, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            reason = n < 0 ? std::strerror(errno) : "short write";
            ::close(fd);
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

JsonLinesFileSink::JsonLinesFileSink(std::string folder) : folder_(std::move(folder)) {}

std::string JsonLinesFileSink::folder() const {
    if (!folder_.empty()) return folder_;
    if (!World::hasCurrent()) return {};
    return fs::join(World::current().dataDir(), kFolderName);
}

std::string JsonLinesFileSink::filePath(const std::string& client) const {
    const std::string dir = folder();
    return dir.empty() ? std::string() : fs::join(dir, fileNameFor(client));
}

void JsonLinesFileSink::write(const AnalyticsEvent& event) {
    const std::string dir = folder();
    if (dir.empty()) {
        reportFailure("(no data directory)", "no world is running");
        return;
    }
    const std::string path = fs::join(dir, fileNameFor(event.client));
    const std::string line = event.toJsonLine() + "\n";
    std::string reason;
    if (appendLine(path, line, reason)) return;
    // The usual first-time failure is a missing folder: make it and try once more.
    std::string folderError;
    if (!fs::createDirectories(dir, &folderError)) {
        reportFailure(path, folderError);
        return;
    }
    if (!appendLine(path, line, reason)) reportFailure(path, reason);
}

void JsonLinesFileSink::reportFailure(const std::string& path, const std::string& reason) {
    ++failedWrites_;
    if (failureReported_) return;
    failureReported_ = true;
    Log::warning("Analytics events cannot be written to " + path + " (" + reason +
                 "); they are dropped until writing works again");
}

}  // namespace engine
