/*
 * Writes a file under a folder by walking down one directory descriptor at a time. checkName()
 * refuses bad names first; then each subfolder is made and opened relative to the one above, and
 * the last descriptor serves for the temporary file, the rename and the final flush. Working from
 * descriptors rather than full paths means that a folder swapped during the write cannot redirect
 * it.
 */
#include "engine/io/SafeFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/io/FileSystem.h"

namespace engine {

namespace {

// Returns false so that callers can report and leave in one statement; a null `error` drops the
// text.
bool fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

std::string errnoText(int code) { return std::strerror(code); }

// Splits at '/', skipping empty and "." parts: "a//./b" gives "a" and "b". A ".." is kept for
// checkName() to refuse. The views point into `name`, which must outlive them.
std::vector<std::string_view> partsOf(std::string_view name) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (end > start && name.substr(start, end - start) != ".") parts.push_back(name.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// A descriptor that closes itself.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Hands the descriptor over without closing it; the destructor then has nothing to do.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

// Six characters no two calls of this process share, and that another process cannot guess in advance.
std::string uniqueSuffix() {
    static std::atomic<unsigned> counter{0};
    const auto now = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    const unsigned long long mix = (now * 0x9E3779B97F4A7C15ull) ^ (static_cast<unsigned long long>(::getpid()) << 20) ^
                                   counter.fetch_add(1, std::memory_order_relaxed);
    static constexpr char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string out;
    unsigned long long v = mix;
    for (int i = 0; i < 6; ++i) {
        out.push_back(kDigits[v % 36]);
        v /= 36;
    }
    return out;
}

}  // namespace

std::string SafeFolder::checkName(std::string_view name) {
    const std::string quoted = "'" + std::string(name) + "'";
    // Must come first: front() and back() below need at least one character.
    if (name.empty()) return "an empty file name";
    // The system calls take C strings, which would end at the NUL and name a different file.
    if (name.find('\0') != std::string_view::npos) return quoted + " holds a NUL byte";
    if (name.front() == '/') return quoted + " is absolute; name a file inside the folder";
    if (name.back() == '/') return quoted + " is a folder";
    const std::vector<std::string_view> parts = partsOf(name);
    // Reached by names such as ".", whose parts are all skipped.
    if (parts.empty()) return quoted + " names no file";
    for (std::string_view part : parts)
        if (part == "..") return quoted + " leaves the folder";
    return {};
}

bool SafeFolder::writeFileAtomic(const std::string& folder, std::string_view name, std::string_view bytes,
                                 std::string* error) {
    if (const std::string bad = checkName(name); !bad.empty()) return fail(error, bad);
    const std::string base = folder.empty() ? std::string(".") : folder;
    // The folder itself is the caller's: made when missing, as any output folder of a run.
    std::error_code made;
    // The error is not looked at here, because the open that follows fails and reports if the
    // folder is not there.
    std::filesystem::create_directories(base, made);
    Fd dir(::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return fail(error, "cannot open the folder " + base + ": " + errnoText(errno));

    const std::vector<std::string_view> parts = partsOf(name);
    std::string where = base;
    // Handles every part but the last, which is the file: "a/b/c.png" walks through "a" and "b".
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        const std::string part(parts[i]);
        where += "/" + part;
        // EEXIST is accepted, as the subfolder may be there already; the open below finds out
        // whether it is a real folder.
        if (::mkdirat(dir.get(), part.c_str(), 0755) != 0 && errno != EEXIST)
            return fail(error, "cannot make the folder " + where + ": " + errnoText(errno));
        const int next = ::openat(dir.get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            // Saved before fstatat, which may overwrite errno.
            const int code = errno;
            // O_NOFOLLOW on a symlink gives ELOOP (or ENOTDIR with O_DIRECTORY on some systems).
            struct stat st {};
            if (code == ELOOP || (::fstatat(dir.get(), part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)))
                return fail(error, where + " is a symlink; pictures are written only inside the folder");
            return fail(error, "cannot open the folder " + where + ": " + errnoText(code));
        }
        // Closes the parent only now, after the child has been opened from it.
        dir.reset(next);
    }

    const std::string file(parts.back());
    const std::string target = where + "/" + file;
    std::string tmp;
    Fd out;
    // O_EXCL fails with EEXIST when the name is taken, and only then is another suffix tried, up
    // to 100 times.
    for (int attempt = 0; attempt < 100 && out.get() < 0; ++attempt) {
        tmp = "." + file + ".tmp." + uniqueSuffix();
        out.reset(::openat(dir.get(), tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (out.get() < 0 && errno != EEXIST)
            return fail(error, "cannot create a temporary file in " + where + ": " + errnoText(errno));
    }
    if (out.get() < 0) return fail(error, "cannot create a temporary file in " + where);
    // The message is built before the call, so it reads errno before the close and unlink here can
    // change it.
    auto discard = [&](const std::string& text) {
        out.reset();
        ::unlinkat(dir.get(), tmp.c_str(), 0);
        return fail(error, text);
    };
    if (!fs::writeAll(out.get(), bytes)) return discard("cannot write " + target + ": " + errnoText(errno));
    // Flushed before the rename, so that after a crash the final name does not stand for contents
    // that never reached the disk.
    if (::fsync(out.get()) != 0) return discard("cannot flush " + target + ": " + errnoText(errno));
    // Released first, so the destructor does not close the same number again, even when close
    // reports an error.
    if (::close(out.release()) != 0) {
        const int code = errno;
        ::unlinkat(dir.get(), tmp.c_str(), 0);
        return fail(error, "cannot close " + target + ": " + errnoText(code));
    }
    // Both names are in the same open folder, so the rename replaces the target in one step and
    // readers see either the old file or the new one.
    if (::renameat(dir.get(), tmp.c_str(), dir.get(), file.c_str()) != 0) {
        const int code = errno;
        ::unlinkat(dir.get(), tmp.c_str(), 0);
        return fail(error, "cannot replace " + target + ": " + errnoText(code));
    }
    ::fsync(dir.get());
    return true;
}

}  // namespace engine
