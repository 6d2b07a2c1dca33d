#include "engine/io/FileSystem.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace engine::fs {

namespace {

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

std::string errnoText() { return std::strerror(errno); }

BeforeRenameHook& beforeRename() {
    static BeforeRenameHook hook;
    return hook;
}

std::string folderOf(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// A new file in `folder`, named `stem` and six random characters; mkstemp opens it with O_EXCL, so an
// existing file or symlink of that name is never opened.
int makeTemporary(const std::string& folder, const std::string& stem, std::string& name, std::string* error) {
    std::string pattern = join(folder, stem + ".XXXXXX");
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
    if (fd < 0) {
        setError(error, "cannot create a temporary file in " + folder + ": " + errnoText());
        return -1;
    }
    name.assign(buffer.data());
    return fd;
}

// Flushes the folder so the rename itself survives a power cut. Some file systems cannot flush a
// folder; the file is in place by then, so that is no failure of the write.
void flushFolder(const std::string& folder) {
    const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return;
    ::fsync(dfd);
    ::close(dfd);
}

bool writeAll(int fd, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

constexpr const char* kTemporaryMark = ".tmp";
constexpr std::size_t kRandomPart = 6;  // the XXXXXX of mkstemp

std::string temporaryStem(const std::string& path) {
    return "." + std::filesystem::path(path).filename().string() + kTemporaryMark;
}

// ".NAME.tmp." and six characters of mkstemp's alphabet.
bool isTemporaryName(const std::string& name) {
    const std::string mark = std::string(kTemporaryMark) + ".";
    if (name.size() < 1 + 1 + mark.size() + kRandomPart || name[0] != '.') return false;
    const std::size_t at = name.size() - kRandomPart - mark.size();
    if (name.compare(at, mark.size(), mark) != 0) return false;
    for (std::size_t i = name.size() - kRandomPart; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

}  // namespace

int removeStaleTemporaryFiles(const std::string& folder) {
    int removed = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // A file or a link at such a name (unlink removes the link, never what it points at); no folder.
        if (!isTemporaryName(name) || it->is_directory(ec)) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

void setBeforeRenameHook(BeforeRenameHook hook) { beforeRename() = std::move(hook); }

bool writeFileAtomic(const std::string& path, std::string_view bytes, std::string* error) {
    const std::string folder = folderOf(path);
    std::string tmp;
    const int fd = makeTemporary(folder, temporaryStem(path), tmp, error);
    if (fd < 0) return false;
    auto fail = [&](const std::string& text) {
        setError(error, text);
        ::unlink(tmp.c_str());
        return false;
    };
    if (!writeAll(fd, bytes)) {
        const std::string text = "cannot write " + tmp + ": " + errnoText();
        ::close(fd);
        return fail(text);
    }
    if (::fsync(fd) != 0) {
        const std::string text = "cannot flush " + tmp + ": " + errnoText();
        ::close(fd);
        return fail(text);
    }
    if (::close(fd) != 0) return fail("cannot close " + tmp + ": " + errnoText());
    if (const BeforeRenameHook& hook = beforeRename()) {
        std::string hookError = "stopped before the rename";
        if (!hook(tmp, &hookError)) return fail(hookError);
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot replace " + path + ": " + errnoText());
    flushFolder(folder);
    return true;
}

int createFileFresh(const std::string& path, std::string* error) {
    const std::string folder = folderOf(path);
    std::string tmp;
    const int fd = makeTemporary(folder, temporaryStem(path), tmp, error);
    if (fd < 0) return -1;
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        setError(error, "cannot create " + path + ": " + errnoText());
        ::close(fd);
        ::unlink(tmp.c_str());
        return -1;
    }
    flushFolder(folder);
    return fd;
}

int openForAppend(const std::string& path, std::string* error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        setError(error, "cannot open " + path + ": " + (errno == ELOOP ? std::string("it is a symlink") : errnoText()));
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        setError(error, "cannot open " + path + ": not a regular file");
        ::close(fd);
        return -1;
    }
    return fd;
}

std::string createTemporaryFile(const std::string& folder, const std::string& stem, std::string* error) {
    std::string name;
    const int fd = makeTemporary(folder, stem, name, error);
    if (fd < 0) return {};
    ::close(fd);
    return name;
}

std::optional<std::string> readFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        setError(error, "cannot open " + path);
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        setError(error, "cannot read " + path);
        return std::nullopt;
    }
    return ss.str();
}

bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool createDirectories(const std::string& path, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec && !std::filesystem::is_directory(path)) {
        setError(error, "cannot create folder " + path + ": " + ec.message());
        return false;
    }
    return true;
}

std::string join(const std::string& dir, const std::string& name) {
    return (std::filesystem::path(dir) / name).string();
}

std::string defaultDataDir(const std::string& appName) {
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return join(xdg, appName);
    std::string home;
    if (const char* env = std::getenv("HOME"); env && env[0] == '/') {
        home = env;
    } else {
        std::vector<char> buffer(16384);
        struct passwd entry {};
        struct passwd* found = nullptr;
        if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
            found->pw_dir && found->pw_dir[0] == '/')
            home = found->pw_dir;
    }
    if (home.empty()) return {};
    return join(join(home, ".local/share"), appName);
}

std::string executableDir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

}  // namespace engine::fs
