// Time away in the headless runner: its calendar clock stands at a fixed instant unless --now sets it, so
// the same start gives the same dump whenever it runs; the time since the last save earns what the rule
// says; a recording keeps the clock's readings, so its replay pays the same; bad --now and --player values
// are refused before the run.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "HeadlessRun.h"
#include "engine/platform/Platform.h"

namespace fs = std::filesystem;

namespace {

const double kHeadlessNow = static_cast<double>(engine::HeadlessPlatform::kWallClockSeconds);

// A data folder with a save the owner played for three game minutes, stamped at the headless instant.
void PlaySomeMinutes(const TempFolder& dir) {
    const HeadlessRun played = RunHeadless(dir, {"--owner", "--seconds", "200", "--seed", "2", "--data-dir", "{dir}/data",
                                                 "--dump", "{dir}/played.json"});
    ASSERT_EQ(played.exitCode, 0) << played.output;
    ASSERT_EQ(played.dump["gameData"]["lastSaveWallClock"].get<double>(), kHeadlessNow);
    ASSERT_GT(played.dump["gameData"]["recentIncomeRate"].get<double>(), 0);
}

// A copy of the played folder for one more start (the runner's lock file aside).
void CopyData(const TempFolder& from, const TempFolder& to) {
    fs::copy(from.path() / "data", to.path() / "data", fs::copy_options::recursive);
    fs::remove(to.path() / "data" / ".lock");
}

TEST(AwayRun, TheTimeSinceTheLastSaveEarnsByTheRuleAndTheSameStartGivesTheSameDump) {
    TempFolder played;
    PlaySomeMinutes(played);
    const nlohmann::json before = nlohmann::json::parse(std::ifstream(played.path() / "played.json"));
    const double rate = before["gameData"]["recentIncomeRate"].get<double>();

    // Without --now the clock stands where the save was stamped: nothing is away.
    TempFolder same;
    CopyData(played, same);
    const HeadlessRun still = RunHeadless(same, {"--seconds", "2", "--data-dir", "{dir}/data", "--dump", "{dir}/d.json"});
    ASSERT_EQ(still.exitCode, 0) << still.output;
    EXPECT_EQ(still.dump["gameData"]["awayOwed"], 0);

    // Two hours later: 120 minutes at the rate, a quarter of it; twice, dumps alike to the byte.
    std::string first;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        TempFolder later;
        CopyData(played, later);
        const HeadlessRun back = RunHeadless(later, {"--seconds", "2", "--data-dir", "{dir}/data", "--dump", "{dir}/d.json",
                                                     "--now", std::to_string(static_cast<long long>(kHeadlessNow) + 7200)});
        ASSERT_EQ(back.exitCode, 0) << back.output;
        EXPECT_EQ(back.dump["gameData"]["awayOwed"].get<int>(), static_cast<int>(std::trunc(rate * 120 * 0.25)));
        EXPECT_EQ(back.dump["gameData"]["lastSaveWallClock"].get<double>(), kHeadlessNow + 7200)
            << "saved at once with the new stamp";
        if (i == 0) first = back.dumpText;
        else EXPECT_EQ(back.dumpText, first);
    }
}

TEST(AwayRun, ARecordedWelcomeBackReplaysWithTheSameAmount) {
    TempFolder played;
    PlaySomeMinutes(played);
    TempFolder later;
    CopyData(played, later);
    // Play starts, the panel's Collect pays what was owed.
    later.write("s.script", "at 0.5 tap 540 960\nat 2 press WelcomeBackCollectButton\n");
    const HeadlessRun recorded =
        RunHeadless(later, {"--seconds", "4", "--data-dir", "{dir}/data", "--dump", "{dir}/recorded.json", "--script",
                            "{dir}/s.script", "--record", "{dir}/run.replay", "--now",
                            std::to_string(static_cast<long long>(kHeadlessNow) + 3 * 3600)});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    EXPECT_EQ(recorded.dump["gameData"]["awayOwed"], 0);
    EXPECT_GT(recorded.dump["gameData"]["Player"]["Money"].get<int>(), 0);

    // The replay, on the machine's clock today, meets the recorded readings and so the same amount.
    TempFolder other;
    const HeadlessRun replayed = RunHeadless(other, {"--replay", (later.path() / "run.replay").string(), "--dump",
                                                     "{dir}/replayed.json"});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("Replay matched"), std::string::npos) << replayed.output;
    EXPECT_EQ(replayed.dump["gameData"], recorded.dump["gameData"]);
}

TEST(AwayRun, BadClocksAndHabitsAreRefusedBeforeTheRun) {
    const RefusedRuns cases{
        {{"--now"}, "--now needs seconds since 1970 UTC"},
        {{"--now", "yesterday"}, "--now needs seconds since 1970 UTC"},
        {{"--now", "-5"}, "--now needs seconds since 1970 UTC"},
        {{"--now", "1e13"}, "--now needs seconds since 1970 UTC"},
        {{"--now", "nan"}, "--now needs seconds since 1970 UTC"},
        {{"--player", "lazy"}, "--player needs owner, none, chefs-only, chefs-tables or neglect:MINUTES"},
        {{"--player", "neglect:0"}, "--player needs"},
        {{"--player", "neglect:15x"}, "--player needs"},
        {{"--player", "neglect:"}, "--player needs"},
    };
    ExpectEachRefused(cases);
}

}  // namespace
