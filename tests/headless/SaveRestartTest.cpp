// Progress survives the app: a run that quits saves the record and the next run on the same data folder
// starts from it; a run killed outright starts again from its last save point.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "HeadlessRun.h"
#include "tests/support/FileText.h"

namespace fs = std::filesystem;

namespace {

// Starts play, then presses the upgrade buttons in turn whenever they can be paid; optionally the app is
// paused and resumed (a save point) every few seconds.
std::string BuyingScript(double seconds, double pauseEvery) {
    std::ostringstream s;
    s << "at 1 key B\n";
    const char* buttons[] = {"addButton", "kitchenButton", "restarauntButton", "incomeButton"};
    int next = 0;
    for (double t = 5; t < seconds; t += 2.5) s << "at " << t << " try-press " << buttons[next++ % 4] << "\n";
    if (pauseEvery > 0)
        for (double t = pauseEvery; t < seconds; t += pauseEvery) s << "at " << t << " pause\nat " << t + 0.05 << " resume\n";
    return s.str();
}


// A record that has been played: play started, the economy seeded, money earned and an upgrade bought.
void ExpectPlayed(const nlohmann::json& record) {
    ASSERT_TRUE(record.is_object());
    EXPECT_EQ(record["isInitialized"], true);
    EXPECT_GT(record["currChefAmount"].get<int>() + record["currKitchenLevel"].get<int>() +
                  record["currResLevel"].get<int>() + record["currIncomeLevel"].get<int>(),
              0)
        << "no upgrade was bought";
}

}  // namespace

TEST(SaveRestart, ASecondRunStartsFromTheRecordTheFirstSavedOnQuit) {
    TempFolder dir;
    dir.write("buy.script", BuyingScript(600, 0));
    HeadlessRun first = RunHeadless(dir, {"--seconds", "600", "--data-dir", "{dir}/data", "--script",
                                          "{dir}/buy.script", "--dump", "{dir}/first.json"});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const nlohmann::json atQuit = first.dump["gameData"];
    ExpectPlayed(atQuit);
    EXPECT_GT(first.dump["stats"]["applicationQuit"].get<int>(), 0);

    // The first frames of the second run: the record it reads back is the one the first had when it quit.
    HeadlessRun second = RunHeadless(dir, {"--seconds", "0.1", "--data-dir", "{dir}/data", "--dump",
                                           "{dir}/second.json", "--log", "{dir}/second.log"});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.dump["gameData"], atQuit);
    const std::string log = testsupport::FileText(dir.path() / "second.log");
    EXPECT_EQ(log.find("Game Data Loading Error"), std::string::npos) << log;
}

TEST(SaveRestart, ARunKilledAtARandomMomentStartsAgainFromItsLastSavePoint) {
    std::mt19937 rng(20261223);
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        TempFolder dir;
        dir.write("buy.script", BuyingScript(3600, 5));
        const fs::path save = dir.path() / "data" / "GameData.vorn";
        // Kill once twenty pause saves (100 game seconds) have gone by, plus a random moment that falls on
        // no particular frame.
        std::uniform_int_distribution<int> extraMs(0, 250);
        const auto extra = std::chrono::milliseconds(extraMs(rng));
        fs::file_time_type lastStamp{};
        int saves = 0;
        std::chrono::steady_clock::time_point killAt = std::chrono::steady_clock::time_point::max();
        const bool killed = RunHeadlessAndKill(
            dir, {"--seconds", "3600", "--data-dir", "{dir}/data", "--script", "{dir}/buy.script"}, [&] {
                std::error_code ec;
                const auto stamp = fs::last_write_time(save, ec);
                if (!ec && stamp != lastStamp) {
                    lastStamp = stamp;
                    if (++saves == 20) killAt = std::chrono::steady_clock::now() + extra;
                }
                return std::chrono::steady_clock::now() >= killAt;
            });
        ASSERT_TRUE(killed) << "the run ended before it could be killed";
        ASSERT_TRUE(fs::exists(save));

        HeadlessRun next = RunHeadless(dir, {"--seconds", "0.1", "--data-dir", "{dir}/data", "--dump",
                                             "{dir}/next.json", "--log", "{dir}/next.log"});
        ASSERT_EQ(next.exitCode, 0) << next.output;
        const std::string log = testsupport::FileText(dir.path() / "next.log");
        EXPECT_EQ(log.find("Game Data Loading Error"), std::string::npos) << log;
        EXPECT_FALSE(fs::exists(save.string() + ".bad"));
        ExpectPlayed(next.dump["gameData"]);
    }
}
