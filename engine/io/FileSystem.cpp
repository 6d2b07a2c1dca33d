/*
 * Persists files by preparing them under a temporary name and moving them into place, and reads
 * regular files up to a size limit. Both whole-file writers go through writeWhole, which runs in a
 * fixed order: create, write, flush, close, hook, put in place, flush the folder. The read
 * functions share readRegular and differ in how they treat an oversized file and how they report a
 * failure. Failures come back as return values with a text taken from errno, so that text is built
 * before any cleanup call can change errno. The process-wide state is the write counter and the
 * rename hook.
 */
#include "engine/io/FileSystem.h"
#include "engine/io/ParseResult.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::fs {

namespace {

// Moves only after a whole write has succeeded; a failed write and createFileFresh leave it alone.
unsigned long long g_wholeFileWrites = 0;

// Callers may pass null when they don't want the reason.
void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

std::string errnoText() { return std::strerror(errno); }

// The hook lives in a function-local static, built on first use, so setting it doesn't depend on
// the initialization order of other source files. An empty hook means no call.
BeforeRenameHook& beforeRename() {
    static BeforeRenameHook hook;
    return hook;
}

// A bare name such as "save.json" has an empty parent path, which could not be opened as a folder,
// so it becomes ".". The temporary file has to be in the target's own folder because rename and
// link don't work across file systems.
std::string folderOf(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// A new file in `folder`, named `stem` and six random characters; mkstemp opens it with O_EXCL, so an
// existing file or symlink of that name is never opened.
int makeTemporary(const std::string& folder, const std::string& stem, std::string& name, std::string* error) {
    std::string pattern = join(folder, stem + ".XXXXXX");
    // mkostemp overwrites the six X characters in place, so it needs a writable, null-terminated
    // copy of the pattern.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // The caller owns the returned descriptor. O_CLOEXEC keeps it from leaking into a program this
    // process executes.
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

constexpr const char* kTemporaryMark = ".tmp";
constexpr std::size_t kRandomPart = 6;  // the XXXXXX of mkstemp

// For "/data/save.json" this gives ".save.json.tmp", and makeTemporary adds a dot and the random
// part. isTemporaryName recognizes exactly this shape, so the two must change together.
std::string temporaryStem(const std::string& path) {
    return "." + std::filesystem::path(path).filename().string() + kTemporaryMark;
}

// ".NAME.tmp." and six characters of mkstemp's alphabet.
bool isTemporaryName(const std::string& name) {
    const std::string mark = std::string(kTemporaryMark) + ".";
    // The shortest match is 13 characters: the leading dot, one character of the file name,
    // ".tmp." and six random ones. The size check also keeps the subtraction below from wrapping
    // around.
    if (name.size() < 1 + 1 + mark.size() + kRandomPart || name[0] != '.') return false;
    // The mark is looked for from the end, because the file name may itself contain ".tmp.". In
    // ".save.json.tmp.Ab12Cd" (21 characters) it must start at 21 - 6 - 5 = 10.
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

bool writeAll(int fd, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        // A write may take fewer bytes than asked: if 4 of 10 go out, the next turn offers the
        // remaining 6 from offset 4.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            // A signal arrived before anything was written, so the same range is tried again.
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

void setBeforeRenameHook(BeforeRenameHook hook) { beforeRename() = std::move(hook); }

namespace {

// Shared body of the two whole-file writers. With `replace` the target is overwritten, without it
// an existing name makes the write fail. Until the final rename or link only the temporary file is
// touched, so an earlier failure leaves `path` as it was.
bool writeWhole(const std::string& path, std::string_view bytes, bool replace, std::string* error) {
    const std::string folder = folderOf(path);
    std::string tmp;
    const int fd = makeTemporary(folder, temporaryStem(path), tmp, error);
    if (fd < 0) return false;
    // The message is passed in already built, so the unlink here can't change the errno it was
    // made from.
    auto fail = [&](const std::string& text) {
        setError(error, text);
        ::unlink(tmp.c_str());
        return false;
    };
    if (!writeAll(fd, bytes)) {
        // Taken before close, which may set errno itself.
        const std::string text = "cannot write " + tmp + ": " + errnoText();
        ::close(fd);
        return fail(text);
    }
    // The contents must reach the disk before the name points at them; otherwise a power cut after
    // the rename could leave `path` naming an incomplete file.
    if (::fsync(fd) != 0) {
        const std::string text = "cannot flush " + tmp + ": " + errnoText();
        ::close(fd);
        return fail(text);
    }
    // Some file systems report a write error only at close. The descriptor is not closed a second
    // time on failure.
    if (::close(fd) != 0) return fail("cannot close " + tmp + ": " + errnoText());
    if (const BeforeRenameHook& hook = beforeRename()) {
        // Default reason, used when the hook refuses without setting one.
        std::string hookError = "stopped before the rename";
        if (!hook(tmp, &hookError)) return fail(hookError);
    }
    if (replace) {
        // rename swaps the name in one step, so a reader opening `path` gets either the old file
        // or the new one. A symlink at `path` is replaced itself, not followed.
        if (std::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot replace " + path + ": " + errnoText());
    } else {
        // A hard link is made only where no name is: whatever is at `path` (a file, a symlink) stays.
        if (::link(tmp.c_str(), path.c_str()) != 0)
            return fail(errno == EEXIST ? path + " already exists" : "cannot create " + path + ": " + errnoText());
        ::unlink(tmp.c_str());
    }
    flushFolder(folder);
    ++g_wholeFileWrites;
    return true;
}

}  // namespace

bool writeFileAtomic(const std::string& path, std::string_view bytes, std::string* error) {
    return writeWhole(path, bytes, true, error);
}

bool writeNewFileAtomic(const std::string& path, std::string_view bytes, std::string* error) {
    return writeWhole(path, bytes, false, error);
}

unsigned long long wholeFileWrites() { return g_wholeFileWrites; }

// The rename happens while the descriptor is open; the descriptor follows the file, not the name,
// so later writes land in `path`. Unlike writeWhole this calls no hook, and flushing the contents
// is left to the caller, who also owns the descriptor.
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
    // O_NOFOLLOW makes a symlink as the last path component fail with ELOOP, which gets its own
    // message below. O_NONBLOCK keeps a FIFO without a reader from hanging the open. The mode 0600
    // applies only when the file is created here.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        setError(error, "cannot open " + path + ": " + (errno == ELOOP ? std::string("it is a symlink") : errnoText()));
        return -1;
    }
    struct stat st {};
    // Checks the object that was really opened, so a swap of the name after the open makes no
    // difference.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        setError(error, "cannot open " + path + ": not a regular file");
        ::close(fd);
        return -1;
    }
    return fd;
}

// The name is `stem`, a dot and six random characters, without the ".tmp" mark, so
// removeStaleTemporaryFiles passes it over unless the stem itself has that shape.
std::string createTemporaryFile(const std::string& folder, const std::string& stem, std::string* error) {
    std::string name;
    const int fd = makeTemporary(folder, stem, name, error);
    if (fd < 0) return {};
    ::close(fd);
    return name;
}

namespace {

// The bytes, or the reason they cannot be read ("it is a folder, not a file").
ParseResult<std::string> readRegular(const std::string& path, std::size_t maxBytes, bool front) {
    // Carries the bare reason; asOptional puts "cannot read PATH: " in front for callers that want
    // a plain string.
    auto fail = [&](const std::string& why) -> ParseResult<std::string> { return ParseError{path, {}, why}; };
    // Looked at before it is opened, so a device is never opened at all; O_NONBLOCK keeps a FIFO put in
    // its place meanwhile from blocking the open, and fstat then refuses it.
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0) return fail(errnoText());
    auto kind = [](const struct stat& st) -> std::string {
        if (S_ISDIR(st.st_mode)) return "it is a folder, not a file";
        if (!S_ISREG(st.st_mode)) return "it is not a regular file (a FIFO, socket or device)";
        return {};
    };
    if (const std::string bad = kind(before); !bad.empty()) return fail(bad);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(errnoText());
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const std::string why = errnoText();
        ::close(fd);
        return fail(why);
    }
    // The same test again, now on the opened file, since the name may have changed hands after the
    // first stat.
    if (const std::string bad = kind(st); !bad.empty()) {
        ::close(fd);
        return fail(bad);
    }
    const auto size = static_cast<std::uintmax_t>(st.st_size);
    // With `front` an oversized file is accepted and merely cut at maxBytes.
    if (size > maxBytes && !front) {
        ::close(fd);
        return fail("it is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) + " it may hold");
    }
    // Never past the limit, even for a file that grows while it is read.
    std::string bytes(static_cast<std::size_t>(std::min<std::uintmax_t>(size, maxBytes)), '\0');
    std::size_t got = 0;
    for (;;) {
        // The reported size is only a first guess. A 10-byte file fills its buffer, which then
        // grows to 4096 so that the next read can return 0 and prove the end. A file that reports
        // size 0 but has contents is read the same way, the buffer doubling up to maxBytes.
        if (got == bytes.size()) {
            if (bytes.size() >= maxBytes) break;
            bytes.resize(std::min<std::size_t>(maxBytes, std::max<std::size_t>(4096, bytes.size() * 2)));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const std::string why = errnoText();
            ::close(fd);
            return fail(why);
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    char more = 0;
    // At exactly maxBytes the loop stops without having seen the end, so one more byte is asked
    // for: none means the file just fits, one means it grew after the size check.
    const bool grewPast = !front && got == maxBytes && ::read(fd, &more, 1) > 0;
    ::close(fd);
    if (grewPast) return fail("it grew to more than the " + std::to_string(maxBytes) + " bytes it may hold");
    // Cuts off the unused zero bytes of the buffer.
    bytes.resize(got);
    return bytes;
}

std::optional<std::string> asOptional(ParseResult<std::string> read, const std::string& path, std::string* error) {
    if (read) return std::move(read).value();
    setError(error, "cannot read " + path + ": " + read.error().reason);
    return std::nullopt;
}

}  // namespace

ParseResult<std::string> readInput(const std::string& path, std::size_t maxBytes) { return readRegular(path, maxBytes, false); }

std::optional<std::string> readFile(const std::string& path, std::size_t maxBytes, std::string* error) {
    return asOptional(readRegular(path, maxBytes, false), path, error);
}

std::optional<std::string> readFile(const std::string& path, std::string* error) {
    return asOptional(readRegular(path, kDefaultReadLimit, false), path, error);
}

std::optional<std::string> readFileFront(const std::string& path, std::size_t maxBytes, std::string* error) {
    return asOptional(readRegular(path, maxBytes, true), path, error);
}

std::optional<std::chrono::system_clock::time_point> lastWriteTime(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    // Seconds and nanoseconds are summed first, then cut to the tick of the system clock, which
    // may be coarser than a nanosecond.
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec)));
}

bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool createDirectories(const std::string& path, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // An error counts only if there is no folder at `path` afterwards.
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
        // The strings of `entry` point into `buffer`, so the folder is copied into `home` before
        // the buffer goes away. A relative folder is ignored here too.
        if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
            found->pw_dir && found->pw_dir[0] == '/')
            home = found->pw_dir;
    }
    if (home.empty()) return {};
    return join(join(home, ".local/share"), appName);
}

#ifdef __EMSCRIPTEN__
// No /proc/self/exe: under node the folder of the program's script (its files are the host's, NODERAWFS);
// in a browser the root of the packed file system, where the page's data files sit.
EM_JS(int, webProgramFolder, (char* out, int size), {
    var folder = "/";
    if (typeof process === "object" && process.versions && process.versions.node && process.argv.length > 1)
        folder = require("path").dirname(require("path").resolve(process.argv[1]));
    return stringToUTF8(folder, out, size);
});

std::string executableDir() {
    std::string folder(4096, '\0');
    // stringToUTF8 returns the byte count without the terminating null, so the string shrinks from
    // 4096 to the path's real length.
    folder.resize(static_cast<std::size_t>(webProgramFolder(folder.data(), static_cast<int>(folder.size()))));
    return folder;
}
#else
std::string executableDir() {
    std::error_code ec;
    // Linux keeps this link pointing at the running program, whatever the working directory or the
    // way it was started.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}
#endif

}  // namespace engine::fs
