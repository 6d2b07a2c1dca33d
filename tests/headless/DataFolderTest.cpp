// The data folder is one run's alone: a second program on it is refused before it touches a file, a
// killed run leaves it free again, the temporary files of a killed save are cleared at the next start,
// and a replay never writes over a player's files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HeadlessRun.h"
#include "engine/platform/DataFolderLock.h"
#include "tests/support/FileText.h"

namespace fs = std::filesystem;

namespace {


// Every file in `folder` with its bytes, the lock file aside.
std::vector<std::pair<std::string, std::string>> Contents(const fs::path& folder) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename() != engine::DataFolderLock::kFileName)
            out.emplace_back(e.path().filename().string(), testsupport::FileText(e.path()));
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(DataFolder, ASecondProgramOnAHeldFolderIsRefusedAndTouchesNoFile) {
    TempFolder dir;
    const fs::path data = dir.path() / "data";
    // A played folder: the first run saves into it.
    ASSERT_EQ(RunHeadless(dir, {"--seconds", "30", "--owner", "--data-dir", "{dir}/data"}).exitCode, 0);
    const auto before = Contents(data);
    ASSERT_FALSE(before.empty());

    // Held by another program (here the test itself) for as long as `held` lives.
    const engine::DataFolderLock::Result held = engine::DataFolderLock::Take(data.string());
    ASSERT_NE(held.lock, nullptr) << held.error;
    const HeadlessRun refused =
        RunHeadless(dir, {"--seconds", "30", "--owner", "--data-dir", "{dir}/data", "--log", "{dir}/data/run.log"});
    EXPECT_EQ(refused.exitCode, 2) << refused.output;
    EXPECT_NE(refused.output.find("game-headless: the data folder " + data.string() + " is in use by another copy of the game"),
              std::string::npos)
        << refused.output;
    EXPECT_EQ(Contents(data), before);
}

// A killed run's lock goes with it; what its cut-short saves left behind (temporary files of the save,
// its backups and the preferences) goes at the next start, and nothing else of the folder does.
TEST(DataFolder, AfterAKilledRunTheFolderIsFreeAndItsStaleTemporaryFilesAreCleared) {
    TempFolder dir;
    const fs::path data = dir.path() / "data";
    ASSERT_TRUE(RunHeadlessAndKill(dir, {"--seconds", "100000", "--owner", "--data-dir", "{dir}/data"},
                                   [&] { return fs::exists(data / "GameData.vorn"); }));
    const std::vector<std::string> stale{".GameData.vorn.tmp.a1B2c3", ".GameData.vorn.1.tmp.XyZ789",
                                         ".preferences.json.tmp.000000", ".settings.json.tmp.QqQqQq"};
    for (const std::string& name : stale) dir.write("data/" + name, "half a save");
    // Names that are not a temporary file of ours stay.
    const std::vector<std::string> kept{"notes.txt", ".GameData.vorn.tmp", ".GameData.vorn.tmp.abc", "GameData.vorn.tmp.abcdef"};
    for (const std::string& name : kept) dir.write("data/" + name, "mine");

    const HeadlessRun run = RunHeadless(dir, {"--seconds", "2", "--data-dir", "{dir}/data", "--log", "{dir}/run.log"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const std::string& name : stale) EXPECT_FALSE(fs::exists(data / name)) << name;
    for (const std::string& name : kept) EXPECT_EQ(testsupport::FileText(data / name), "mine") << name;
    EXPECT_NE(testsupport::FileText(dir.path() / "run.log").find(" temporary files left in the data folder"), std::string::npos);
}

// A replay writes the recorded starting files and then plays: a --data-dir holding any file (a
// player's backup without its main file, their service settings) would lose it.
TEST(DataFolder, AReplayRefusesADataFolderThatHoldsAnyFile) {
    TempFolder dir;
    ASSERT_EQ(RunHeadless(dir, {"--seconds", "2", "--data-dir", "{dir}/rec", "--record", "{dir}/run.replay"}).exitCode, 0);
    for (const std::string name : {"GameData.vorn.1", "services.json", "preferences.json", "window.json"}) {
        SCOPED_TRACE(name);
        const fs::path data = dir.path() / ("player-" + name);
        fs::create_directories(data);
        std::ofstream(data / name) << "the player's";
        const HeadlessRun run = RunHeadless(dir, {"--replay", "{dir}/run.replay", "--data-dir", data.string()});
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("already holds " + name), std::string::npos) << run.output;
        EXPECT_EQ(Contents(data), (std::vector<std::pair<std::string, std::string>>{{name, "the player's"}}));
    }
    // An empty folder (or one of a run that was refused, holding only the lock) is fine.
    fs::create_directories(dir.path() / "empty");
    const HeadlessRun replayed = RunHeadless(dir, {"--replay", "{dir}/run.replay", "--data-dir", "{dir}/empty"});
    EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("Replay matched"), std::string::npos) << replayed.output;
}
