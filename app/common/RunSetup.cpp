/*
 * Checks what a run reads and writes, and holds the log file and temporary folder it uses.
 * Problems with a script or an output path come back as text for the caller to report, with
 * nothing thrown here for them. The two classes tie their resource to their own lifetime: the
 * destructor gives back whatever was acquired, and does nothing if nothing was.
 */
#include "app/common/RunSetup.h"

#include "content/common/ContentFile.h"
#include "engine/io/Log.h"
#include "engine/io/FileSystem.h"

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

ScriptLoad LoadScriptFile(const std::string& path) {
    if (path.empty()) return {engine::Script(), {}};
    engine::ParseResult<engine::Script> loaded = engine::Script::load(path);
    if (!loaded.ok()) {
        const engine::ParseError& e = loaded.error();
        // The caller tells failure by the missing script, not by the text. An error without a
        // place gets a prefix saying what was being read.
        return {std::nullopt, e.place.empty() ? "cannot read script " + e.text() : e.text()};
    }
    return {std::move(loaded).value(), {}};
}

std::string CheckOutputFile(const std::string& path) {
    namespace stdfs = std::filesystem;
    if (path.empty()) return "needs a file name";
    std::error_code ec;
    if (stdfs::is_directory(path, ec)) return "'" + path + "' is a folder, not a file";
    if (path.back() == '/') return "'" + path + "' names a folder, not a file";
    const stdfs::path parent = stdfs::path(path).parent_path();
    // A bare name such as "dump.json" has an empty parent, which means the current folder.
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    if (!stdfs::is_directory(folder, ec)) return "folder '" + folder + "' does not exist";
    if (::access(folder.c_str(), W_OK) != 0) return "folder '" + folder + "' is not writable";
    return {};
}

LogFile::~LogFile() {
    // The sink goes first, because it writes through the stream closed next.
    if (sink_ >= 0) engine::Log::removeSink(sink_);
    if (file_) std::fclose(file_);
}

bool LogFile::open(const std::string& path, std::string* error) {
    if (path.empty()) return true;
    const int fd = engine::fs::createFileFresh(path, error);
    if (fd < 0) return false;
    file_ = ::fdopen(fd, "w");
    if (!file_) {
        ::close(fd);
        return false;
    }
    std::FILE* out = file_;
    sink_ = engine::Log::addSink([out](engine::LogLevel level, const std::string& line) {
        std::fprintf(out, "%s: %s\n", engine::Log::levelName(level), line.c_str());
        std::fflush(out);
    });
    return true;
}

ScratchDataDir::ScratchDataDir() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "idle-restaurant-replay-XXXXXX").string();
    if (ec) return;
    // mkdtemp fills in the X's inside `pattern` itself, so `path_` takes the finished name, and
    // only on success.
    if (::mkdtemp(pattern.data())) path_ = pattern;
}

ScratchDataDir::~ScratchDataDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::string DescribeRunError(const std::exception& error) {
    if (dynamic_cast<const content::ContentError*>(&error)) return error.what();
    return std::string("cannot build the game's scene: ") + error.what();
}
