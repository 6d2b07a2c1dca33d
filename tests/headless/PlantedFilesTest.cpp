// Files planted where the runner writes (symlinks at the names temporary files used to have, and at the
// log itself) never redirect a write: every file the runner leaves is its own regular file, and the file
// the links point to stays as it was. Nor does the runner fall back to a shared folder.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HeadlessRun.h"

namespace fs = std::filesystem;

namespace {

std::string ReadPlanted(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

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
    EXPECT_EQ(ReadPlanted(victim), "not yours");
    for (const char* name : {"data/GameData.vorn", "out.json", "run.log", "balance.csv"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.path() / name)));
        EXPECT_GT(fs::file_size(dir.path() / name), 0u);
    }
    EXPECT_NE(ReadPlanted(dir.path() / "run.log").find("LoadGameData"), std::string::npos);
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
