// Atomic writes and files created fresh: the live file stays whole whatever stops a write, nothing planted
// beside it redirects a write, a temporary file left by a killed process never blocks the next one, and
// the per-user data folder never falls back to a folder another user could make first.
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/io/FileSystem.h"
#include "tests/support/ScratchDir.h"

namespace {

namespace stdfs = std::filesystem;
using testsupport::ScratchDir;

// A missing file reads as an empty string, so a comparison with expected text also catches a file
// that is gone. Links are followed.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Empties an existing file first. The stream is a temporary that closes at the end of the
// statement, so the bytes can be read back by the next one.
void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Sorted because a directory iterator gives no fixed order. Left-over temporary files are in the
// list too, which is how tests find them.
std::vector<std::string> Names(const ScratchDir& dir) {
    std::vector<std::string> out;
    for (const auto& e : stdfs::directory_iterator(dir.path())) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Puts a hook into the atomic write for one scope.
class HookScope {
public:
    explicit HookScope(engine::fs::BeforeRenameHook hook) { engine::fs::setBeforeRenameHook(std::move(hook)); }
    // Puts in an empty hook, not the one that was there before, so these scopes must not be
    // nested.
    ~HookScope() { engine::fs::setBeforeRenameHook({}); }
};

// Runs `body` in a forked child and returns its exit status (or 128 + signal).
template <class F>
int InChild(F body) {
    // The child has its own copy of memory, so a failed EXPECT in it would not reach the parent.
    // Bodies report through their return code instead. _exit skips destructors and exit handlers,
    // which keeps the child from running the parent's clean-up.
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by SIGKILL gives 128 + 9 = 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Sets or unsets an environment variable for one scope.
class EnvScope {
public:
    EnvScope(const char* name, const char* value) : name_(name) {
        // Copied into a string, because the pointer from getenv may stop being valid once the
        // variable is changed.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvScope() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Just the pointer is kept, so the name must outlive the scope. The string literals used here
    // do.
    const char* name_;
    // Empty when the variable was not set, which is not the same as set to an empty string: the
    // destructor unsets it in the first case and restores it in the second.
    std::optional<std::string> old_;
};

}  // namespace

TEST(AtomicWrite, AFailureJustBeforeTheRenameLeavesTheLiveFileAndNoTemporaryFile) {
    ScratchDir dir;
    const std::string path = dir.file("GameData.vorn");
    ASSERT_TRUE(engine::fs::writeFileAtomic(path, "previous"));
    std::string seenTemporary;
    std::string seenBytes;
    {
        // Called with the path of the temporary file once it is written. Returning false makes the
        // write fail, and the text put into error is handed to the caller.
        HookScope hook([&](const std::string& tmp, std::string* error) {
            seenTemporary = tmp;
            seenBytes = Read(tmp);  // the new bytes are whole on disk by now
            *error = "power cut";
            return false;
        });
        std::string error;
        EXPECT_FALSE(engine::fs::writeFileAtomic(path, "the new record", &error));
        EXPECT_EQ(error, "power cut");
    }
    EXPECT_EQ(seenBytes, "the new record");
    // A rename replaces a file in one step within one file system, and the target's own folder is
    // sure to be on the same one.
    EXPECT_EQ(stdfs::path(seenTemporary).parent_path(), dir.path()) << "made in the target's folder";
    EXPECT_EQ(Read(path), "previous");
    // The live file alone: the failed write has removed its temporary file.
    EXPECT_EQ(Names(dir), std::vector<std::string>{"GameData.vorn"});
}

TEST(AtomicWrite, EachWriteUsesANewPrivateTemporaryFile) {
    ScratchDir dir;
    const std::string path = dir.file("prefs.json");
    std::set<std::string> names;
    HookScope hook([&](const std::string& tmp, std::string*) {
        struct stat st {};
        // lstat looks at the name itself, so a symlink in place of the file would show as a link
        // and not as its target.
        EXPECT_EQ(::lstat(tmp.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_nlink, 1u);
        // Readable and writable by the owner alone while the data is still under its temporary
        // name.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        names.insert(tmp);
        // Lets the rename go ahead, so each of the five writes really replaces the file.
        return true;
    });
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(engine::fs::writeFileAtomic(path, std::to_string(i)));
    // A set drops repeats, so five entries mean that no path was used twice.
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(Read(path), "4");
}

TEST(AtomicWrite, APlantedSymlinkIsNeverFollowed) {
    ScratchDir dir;
    ScratchDir elsewhere;
    const std::string victim = elsewhere.file("victim");
    Write(victim, "not yours");
    const std::string path = dir.file("GameData.vorn");
    // At the name a fixed temporary file used to have, and at the target itself.
    stdfs::create_symlink(victim, path + ".tmp");
    ASSERT_TRUE(engine::fs::writeFileAtomic(path, "record one"));
    EXPECT_EQ(Read(victim), "not yours");
    EXPECT_FALSE(stdfs::is_symlink(path));
    EXPECT_EQ(Read(path), "record one");
    EXPECT_TRUE(stdfs::is_symlink(path + ".tmp")) << "left as it was";

    // Second half: the link now stands at the target path itself. Opening that path for writing
    // would reach the victim, while a rename replaces the link.
    stdfs::remove(path);
    stdfs::create_symlink(victim, path);
    ASSERT_TRUE(engine::fs::writeFileAtomic(path, "record two"));
    EXPECT_EQ(Read(victim), "not yours");
    EXPECT_FALSE(stdfs::is_symlink(path)) << "the link is replaced, not written through";
    EXPECT_EQ(Read(path), "record two");
}

TEST(AtomicWrite, AProcessKilledBeforeTheRenameLeavesTheLiveFileWholeAndBlocksNothing) {
    ScratchDir dir;
    const std::string path = dir.file("GameData.vorn");
    ASSERT_TRUE(engine::fs::writeFileAtomic(path, "previous"));
    const int status = InChild([&] {
        // No HookScope is needed, since the hook is set in the child's memory and ends with the
        // child.
        engine::fs::setBeforeRenameHook([](const std::string&, std::string*) {
            ::raise(SIGKILL);
            return true;
        });
        engine::fs::writeFileAtomic(path, "never seen");
        return 0;
    });
    // Shows that the kill happened inside the hook. A write that went past it would have let the
    // child return 0.
    EXPECT_EQ(status, 128 + SIGKILL);
    EXPECT_EQ(Read(path), "previous");
    // The live file and the temporary one, which a killed process had no chance to remove.
    ASSERT_EQ(Names(dir).size(), 2u) << "the killed write left its temporary file";

    // Must succeed with the old temporary file still lying in the folder.
    ASSERT_TRUE(engine::fs::writeFileAtomic(path, "next"));
    EXPECT_EQ(Read(path), "next");
}

// A real write failure that binds root too: the file size limit makes write() fail with EFBIG.
TEST(AtomicWrite, AWriteThatFailsOnTheDiskLeavesTheLiveFile) {
    ScratchDir dir;
    const std::string path = dir.file("GameData.vorn");
    ASSERT_TRUE(engine::fs::writeFileAtomic(path, "previous"));
    const int status = InChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        // Sixteen bytes against a record of 4096. SIGXFSZ is ignored above because its default
        // action would end the process before write could return an error. The limit is set in the
        // child so that the rest of the tests are not bound by it.
        const struct rlimit limit{16, 16};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
        std::string error;
        if (engine::fs::writeFileAtomic(path, std::string(4096, 'x'), &error)) return 11;
        // The system's text for EFBIG. The codes tell the steps apart: 10 for the limit that could
        // not be set, 11 for a write that succeeded, 12 for a different reason.
        return error.find("File too large") != std::string::npos ? 0 : 12;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Read(path), "previous");
    EXPECT_EQ(Names(dir), std::vector<std::string>{"GameData.vorn"});
}

TEST(AtomicWrite, AFolderThatIsAFileFailsWithAReason) {
    ScratchDir dir;
    Write(dir.file("plain"), "x");
    std::string error;
    // A regular file stands where the path needs a folder, so the temporary file cannot be made
    // there either.
    EXPECT_FALSE(engine::fs::writeFileAtomic(dir.file("plain") + "/GameData.vorn", "r", &error));
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
    EXPECT_EQ(Read(dir.file("plain")), "x");
}

TEST(FreshFile, ReplacesWhateverIsAtThePathWithANewFile) {
    ScratchDir dir;
    ScratchDir elsewhere;
    const std::string victim = elsewhere.file("victim");
    Write(victim, "not yours");
    const std::string linked = dir.file("run.log");
    stdfs::create_symlink(victim, linked);
    const std::string hard = dir.file("hard.log");
    Write(dir.file("other"), "other name");
    // Two names for the same file: emptying and writing "hard.log" in place would change "other"
    // as well.
    stdfs::create_hard_link(dir.file("other"), hard);

    // Both paths lead to data under another name. A fresh file has to cut that tie, which the two
    // checks after the loop confirm.
    for (const std::string& path : {linked, hard}) {
        SCOPED_TRACE(path);
        std::string error;
        const int fd = engine::fs::createFileFresh(path, &error);
        ASSERT_GE(fd, 0) << error;
        ASSERT_EQ(::write(fd, "line\n", 5), 5);
        ::close(fd);
        EXPECT_FALSE(stdfs::is_symlink(path));
        EXPECT_EQ(Read(path), "line\n");
    }
    EXPECT_EQ(Read(victim), "not yours");
    EXPECT_EQ(Read(dir.file("other")), "other name");
}

TEST(AppendFile, RefusesASymlinkAndAnythingButAFile) {
    ScratchDir dir;
    ScratchDir elsewhere;
    const std::string victim = elsewhere.file("victim");
    Write(victim, "not yours");
    stdfs::create_symlink(victim, dir.file("events.jsonl"));
    // A FIFO without a reader: a plain open for writing would wait for one and hang the test.
    ASSERT_EQ(::mkfifo(dir.file("pipe.jsonl").c_str(), 0600), 0);

    std::string error;
    EXPECT_EQ(engine::fs::openForAppend(dir.file("events.jsonl"), &error), -1);
    EXPECT_NE(error.find("symlink"), std::string::npos) << error;
    // Cleared so that the check after the next call cannot pass on the symlink message.
    error.clear();
    EXPECT_EQ(engine::fs::openForAppend(dir.file("pipe.jsonl"), &error), -1) << "and does not block";
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Read(victim), "not yours");

    // A name that does not exist yet is no error: the file is created.
    const int fd = engine::fs::openForAppend(dir.file("new.jsonl"), &error);
    ASSERT_GE(fd, 0) << error;
    ::close(fd);
    EXPECT_TRUE(stdfs::is_regular_file(dir.file("new.jsonl")));
}

TEST(DataFolder, WithoutHomeTheHomeComesFromThePasswordDatabase) {
    const struct passwd* entry = ::getpwuid(::getuid());
    ASSERT_NE(entry, nullptr) << "the test user has no password database entry";
    // Copied at once, because getpwuid may return a shared buffer that a later call overwrites.
    const std::string expected = std::string(entry->pw_dir) + "/.local/share/game";
    // Unset for the whole test, because an absolute value would win over HOME and hide what is
    // checked here.
    EnvScope xdg("XDG_DATA_HOME", nullptr);
    {
        EnvScope home("HOME", nullptr);
        EXPECT_EQ(engine::fs::defaultDataDir("game"), expected);
    }
    {
        EnvScope home("HOME", "relative/home");
        EXPECT_EQ(engine::fs::defaultDataDir("game"), expected) << "a relative HOME is no home";
    }
    {
        EnvScope home("HOME", "/users/someone");
        EXPECT_EQ(engine::fs::defaultDataDir("game"), "/users/someone/.local/share/game");
        // A relative value is passed over, and HOME decides as if the variable were not set.
        EnvScope relativeXdg("XDG_DATA_HOME", "data");
        EXPECT_EQ(engine::fs::defaultDataDir("game"), "/users/someone/.local/share/game");
        // Laid over the relative value. The scopes end in reverse order, so each puts back what it
        // found. The folder name is then added directly, without .local/share.
        EnvScope absoluteXdg("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(engine::fs::defaultDataDir("game"), "/srv/data/game");
    }
    const std::string temporary = stdfs::temp_directory_path().string();
    EnvScope home("HOME", nullptr);
    // A result other than 0 means the path does not begin with the temporary folder.
    EXPECT_NE(engine::fs::defaultDataDir("game").rfind(temporary, 0), 0u) << "never the shared temporary folder";
}

// A user without a password database entry and without HOME has no data folder at all. Needs root to
// become such a user (CI runs as root).
TEST(DataFolder, AUserWithoutAnyHomeHasNone) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to switch to a user without a password entry";
    uid_t unknown = 54321;
    while (::getpwuid(unknown)) ++unknown;
    // Done in a child because root that gives up its user id with setuid cannot take it back, and
    // the tests after this one would run as the unknown user.
    const int status = InChild([unknown] {
        ::unsetenv("HOME");
        ::unsetenv("XDG_DATA_HOME");
        if (::setuid(unknown) != 0) return 10;
        // An empty string is how the function says there is no folder. 10 stands for a failed
        // switch of user, 11 for a folder that was returned after all.
        return engine::fs::defaultDataDir("game").empty() ? 0 : 11;
    });
    EXPECT_EQ(status, 0);
}

// One rule for every file the game reads: a regular file only, never a blocking open, and no more than
// the size its kind may have, refused before a byte is read.
TEST(ReadFile, OnlyARegularFileWithinItsSizeIsRead) {
    ScratchDir dir;
    const std::string small = dir.file("small.json");
    std::ofstream(small) << "{\"a\": 1}";
    const std::string fifo = dir.file("fifo.json");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = dir.file("zero.json");
    // Reading this device never reaches an end, so it has to be refused by its type and not by its
    // size.
    stdfs::create_symlink("/dev/zero", zero);
    // A sparse file of 3 GB: nothing is read of it, so it costs neither time nor memory.
    const std::string huge = dir.file("huge.json");
    { std::ofstream(huge) << "{"; }
    // Growing the file sets its length without storing data for the new part.
    stdfs::resize_file(huge, 3'000'000'000ull);

    // The limit is inclusive: the small file has 8 bytes, so it is read with a limit of 8 and
    // refused with 7.
    const struct {
        std::string path;
        std::size_t limit;
        const char* reason;  // empty: read
    } cases[] = {
        {small, 64, ""},
        {small, 8, "it is 8 bytes"},  // exactly at the limit
        {small, 7, "it is 8 bytes, more than the 7 it may hold"},
        {fifo, 1 << 20, "it is not a regular file (a FIFO, socket or device)"},
        {zero, 1 << 20, "it is not a regular file (a FIFO, socket or device)"},
        {"/dev/null", 1 << 20, "it is not a regular file"},
        {dir.str(), 1 << 20, "it is a folder, not a file"},
        {huge, 1 << 20, "it is 3000000000 bytes, more than the 1048576 it may hold"},
        {dir.file("missing.json"), 1 << 20, "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " within " + std::to_string(c.limit));
        std::string error;
        const std::optional<std::string> text = engine::fs::readFile(c.path, c.limit, &error);
        // Two kinds of row expect success: an empty reason, and the exact text "it is 8 bytes"
        // that marks the row at the limit.
        if (std::string(c.reason).empty() || std::string(c.reason) == "it is 8 bytes") {
            ASSERT_TRUE(text.has_value()) << error;
            EXPECT_EQ(*text, "{\"a\": 1}");
            continue;
        }
        EXPECT_FALSE(text.has_value());
        // The message has to name the path as well as the reason. A row may give just the start of
        // the reason, as the one for /dev/null does.
        EXPECT_NE(error.find("cannot read " + c.path + ": " + c.reason), std::string::npos) << error;
    }
    // The front of a larger file for a reader that needs only that much.
    const std::optional<std::string> front = engine::fs::readFileFront(small, 4);
    ASSERT_TRUE(front.has_value());
    // The first 4 of 8 bytes. A larger file is cut here instead of refused, but a FIFO is still
    // turned away.
    EXPECT_EQ(*front, "{\"a\"");
    EXPECT_FALSE(engine::fs::readFileFront(fifo, 4).has_value());
}
