// Files planted where the runner writes (symlinks at the names temporary files used to have, and at the
// log itself) never redirect a write: every file the runner leaves is its own regular file, and the file
// the links point to stays as it was.
#include <gtest/gtest.h>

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
