// A run ended from outside: each stop signal runs the quit path (a save) and ends with 128 + the signal;
// a run killed outright during steady play with purchases and no pause loses at most one autosave
// period, because saves never lie further apart than that.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "HeadlessRun.h"
#include "tests/support/FileText.h"

namespace fs = std::filesystem;

namespace {


struct SaveLine {
    std::string reason;
    double at = 0;
    long long money = 0;
};

// The "Game data saved (reason) at T s, money M" lines of a log, in order.
std::vector<SaveLine> Saves(const std::string& log) {
    static const std::regex line(R"(Game data saved \(([a-z ]+)\) at ([0-9.]+) s, money (-?[0-9]+))");
    std::vector<SaveLine> out;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it)
        out.push_back({(*it)[1].str(), std::stod((*it)[2].str()), std::stoll((*it)[3].str())});
    return out;
}

// The money of the record the next run starts from.
long long MoneyAtNextStart(const TempFolder& dir, std::string* log) {
    HeadlessRun next = RunHeadless(dir, {"--seconds", "0.05", "--data-dir", "{dir}/data", "--dump",
                                         "{dir}/next.json", "--log", "{dir}/next.log"});
    EXPECT_EQ(next.exitCode, 0) << next.output;
    *log = testsupport::FileText(dir.path() / "next.log");
    return next.dump["gameData"]["Player"]["Money"].get<long long>();
}

}  // namespace

TEST(StopSignals, EachSignalSavesAndEndsWithItsStatus) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        TempFolder dir;
        dir.write("play.script", "at 1 key B\n");
        const fs::path log = dir.path() / "run.log";
        // No periodic saves: only purchases and the quit path write.
        const std::vector<std::string> args = {"--seconds", "36000", "--owner", "--autosave", "0", "--data-dir",
                                               "{dir}/data", "--log", "{dir}/run.log", "--script",
                                               "{dir}/play.script"};
        const auto started = std::chrono::steady_clock::now();
        const int status = RunHeadlessAndSignal(dir, args, signal, [&] {
            return std::chrono::steady_clock::now() - started > std::chrono::milliseconds(400) &&
                   testsupport::FileText(log).find("LoadGameData") != std::string::npos;
        });
        ASSERT_NE(status, -1) << "the run ended before the signal";
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself instead of quitting";
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);

        const std::string text = testsupport::FileText(log);
        const auto stopped = text.find("Stopped by signal " + std::to_string(signal));
        ASSERT_NE(stopped, std::string::npos) << text;
        const std::vector<SaveLine> saves = Saves(text.substr(stopped));
        ASSERT_EQ(saves.size(), 1u) << "one save, by the quit path";
        EXPECT_EQ(saves[0].reason, "save point");

        std::string nextLog;
        EXPECT_EQ(MoneyAtNextStart(dir, &nextLog), saves[0].money);
        EXPECT_EQ(nextLog.find("Game Data Loading Error"), std::string::npos) << nextLog;
    }
}

TEST(KilledRun, AKillAtAnyMomentOfSteadyPlayLosesAtMostOneAutosavePeriod) {
    constexpr double kAutosave = 60;
    constexpr double kFrame = 1.0 / 60;
    std::mt19937 rng(20261224);
    std::uniform_int_distribution<int> killAfterMs(0, 1200);
    for (int attempt = 0; attempt < 4; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        TempFolder dir;
        dir.write("play.script", "at 1 key B\n");  // play starts; the scripted owner buys from then on
        const fs::path log = dir.path() / "run.log";
        const fs::path save = dir.path() / "data" / "GameData.vorn";
        // Killed at a random moment once steady play is under way (the first purchase was saved).
        const auto extra = std::chrono::milliseconds(killAfterMs(rng));
        std::chrono::steady_clock::time_point killAt = std::chrono::steady_clock::time_point::max();
        const bool killed = RunHeadlessAndKill(
            dir, {"--seconds", "36000", "--owner", "--data-dir", "{dir}/data", "--log", "{dir}/run.log", "--script",
                  "{dir}/play.script"},
            [&] {
                const auto now = std::chrono::steady_clock::now();
                if (killAt == std::chrono::steady_clock::time_point::max() &&
                    testsupport::FileText(log).find("Game data saved (purchase)") != std::string::npos)
                    killAt = now + extra;
                return now >= killAt;
            });
        ASSERT_TRUE(killed) << "the run ended before it could be killed";

        const std::vector<SaveLine> saves = Saves(testsupport::FileText(log));
        ASSERT_FALSE(saves.empty());
        // Saves never lie further apart than one autosave period (and a frame), purchases or not.
        for (std::size_t i = 1; i < saves.size(); ++i)
            EXPECT_LE(saves[i].at - saves[i - 1].at, kAutosave + kFrame + 1e-6) << "between saves " << i - 1
                                                                                 << " and " << i;
        int purchases = 0;
        for (const SaveLine& s : saves) purchases += s.reason == "purchase";
        EXPECT_GT(purchases, 0) << "steady play with purchases";

        // The next start has the last save: the last one logged, or one the kill cut off before its line.
        std::string nextLog;
        const long long money = MoneyAtNextStart(dir, &nextLog);
        EXPECT_EQ(nextLog.find("Game Data Loading Error"), std::string::npos) << nextLog;
        if (money != saves.back().money) {
            EXPECT_GT(fs::last_write_time(save), fs::last_write_time(log))
                << "the next start has money " << money << ", the last save had " << saves.back().money;
        }
    }
}
