// Files planted where the runner writes (symlinks at the names temporary files used to have, and at the
// log itself) never redirect a write: every file the runner leaves is its own regular file, and the file
// the links point to stays as it was. Nor does the runner fall back to a shared folder.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "HeadlessRun.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileText.h"

namespace fs = std::filesystem;

TEST(PlantedFiles, NoWriteOfTheRunnerFollowsAPlantedSymlink) {
    TempFolder dir;
    const fs::path victim = dir.write("victim", "not yours");
    fs::create_directories(dir.path() / "data");
    const std::vector<fs::path> planted = {
        dir.path() / "data" / "GameData.vorn.tmp", dir.path() / "data" / "preferences.json.tmp",
        dir.path() / "out.json.tmp",               dir.path() / "run.log",
        dir.path() / "balance.csv.tmp",            dir.path() / "balance.png.partial",
        dir.path() / "balance.png.gp.partial",
    };
    for (const fs::path& p : planted) fs::create_symlink(victim, p);

    HeadlessRun run = RunHeadless(dir, {"--seconds", "70", "--data-dir", "{dir}/data", "--dump", "{dir}/out.json",
                                        "--log", "{dir}/run.log", "--balance-report", "{dir}/balance.csv"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(testsupport::FileText(victim), "not yours");
    for (const char* name : {"data/GameData.vorn", "out.json", "run.log", "balance.csv"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.path() / name)));
        EXPECT_GT(fs::file_size(dir.path() / name), 0u);
    }
    EXPECT_NE(testsupport::FileText(dir.path() / "run.log").find("LoadGameData"), std::string::npos);
}

namespace {

// Runs `argv` with the open audit preloaded, auditing opens under `root`: the lines it noted.
std::vector<std::string> AuditedOpens(const std::vector<std::string>& argv, const fs::path& root, const fs::path& log,
                                      std::map<std::string, std::string> env = {}) {
    env["LD_PRELOAD"] = OPEN_AUDIT_LIB;
    env["OPEN_AUDIT_ROOT"] = root.string();
    env["OPEN_AUDIT_LOG"] = log.string();
    // A sanitized runner accepts a library loaded ahead of the sanitizers' runtime.
    env["ASAN_OPTIONS"] = "verify_asan_link_order=0:detect_leaks=0";
    const auto run = testsupport::RunChild(argv, env, 300);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> lines;
    std::ifstream in(log);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

}  // namespace

// A symlink planted at any name a writer could use is never followed: rather than plant at every name,
// every open for writing the runner makes in its folders is checked to be one that cannot follow a link
// (a file made fresh with O_EXCL, as mkstemp makes its temporary files, or one opened with O_NOFOLLOW).
// A fixed name opened with O_TRUNC would follow whatever link was put there first.
TEST(PlantedFiles, EveryOpenForWritingCreatesAFileFreshOrRefusesALink) {
    TempFolder dir;
    const fs::path log = dir.path().parent_path() / (dir.path().filename().string() + ".audit");
    // The audit sees what it is meant to see: a shell's "> file" follows a link.
    const std::vector<std::string> control = AuditedOpens({"/bin/sh", "-c", "echo x > " + (dir.path() / "f").string()}, dir.path(), log);
    EXPECT_EQ(control.size(), 1u);
    fs::remove(log);

    dir.write("s.script", "at 0.5 tap 540 960\nat 3 shot menu.png\nat 20 act add-money\nat 21 pause\nat 22 resume\n");
    const std::vector<std::string> opens = AuditedOpens(
        {GAME_HEADLESS_BIN, "--seconds", "70", "--owner", "--data-dir", (dir.path() / "data").string(), "--script",
         (dir.path() / "s.script").string(), "--dump", (dir.path() / "out.json").string(), "--log",
         (dir.path() / "run.log").string(), "--record", (dir.path() / "run.replay").string(), "--shots-at", "2",
         "--render-size", "64x64", "--autosave", "5"},
        dir.path(), log, {{"IDLE_ANALYTICS_ADDRESS", "http://127.0.0.1:9/collect"}});
    fs::remove(log);
    for (const std::string& o : opens) ADD_FAILURE() << "an open that follows a planted link: " << o;
    for (const char* name : {"data/GameData.vorn", "data/GameData.vorn.1", "out.json", "run.log",
                             "run.replay", "menu.png", "shot-2s.png"})
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.path() / name))) << name;
}

// A user with neither HOME nor a password database entry has no data folder: the runner refuses to start
// instead of using a folder in the shared temporary directory. Needs root to become such a user (CI runs
// as root).
TEST(PlantedFiles, WithoutAnyHomeTheRunnerRefusesToStart) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to switch to a user without a password entry";
    uid_t unknown = 54321;
    while (::getpwuid(unknown)) ++unknown;
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        ::dup2(pipeFds[1], STDERR_FILENO);
        ::unsetenv("HOME");
        ::unsetenv("XDG_DATA_HOME");
        if (::setuid(unknown) != 0) ::_exit(100);
        ::execl(GAME_HEADLESS_BIN, GAME_HEADLESS_BIN, "--seconds", "0.1", static_cast<char*>(nullptr));
        ::_exit(101);
    }
    ::close(pipeFds[1]);
    std::string err;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) err.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2) << err;
    EXPECT_NE(err.find("no data folder"), std::string::npos) << err;
}
