// The player's settings file as the game meets it at its start: a damaged one gives every default and the
// run plays, and the quality a player chose in an older build (the preference "QualityLevel") is taken
// over into settings.json once, after which the file decides.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/headless/HeadlessRun.h"

namespace {

nlohmann::json ReadJson(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return nlohmann::json::parse(s.str(), nullptr, false);
}

constexpr const char* kOldQualityPreference = R"({"QualityLevel": {"int": 1}, "CurrentLevel": {"int": 0}})";

}  // namespace

TEST(PlayerSettingsRun, ADamagedFileGivesDefaultsAndTheGamePlays) {
    for (const char* damaged : {"{\"uiScale\": 1.2, \"quality\": 0", "[0.75]", "\x01\xff"}) {
        SCOPED_TRACE(damaged);
        TempFolder dir;
        std::filesystem::create_directories(dir.path() / "data");
        dir.write("data/settings.json", damaged);
        // A change a second in: the store writes the file again, whole.
        dir.write("s.script", "at 0.5 tap 540 960\nat 1 act set-setting music off\n");
        // A device whose automatic tier is the top one, so the damaged file's tier 0 would show.
        const HeadlessRun run = RunHeadless(dir, {"--release", "--seconds", "3", "--memory-gib", "16", "--data-dir",
                                                  "{dir}/data", "--script", "{dir}/s.script", "--dump", "{dir}/dump.json"});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.dump["state"], "PLAYING");
        EXPECT_EQ(run.dump["quality"]["qualityLevel"], 3) << "the automatic tier, not the damaged file's";
        const nlohmann::json file = ReadJson(dir.path() / "data/settings.json");
        ASSERT_TRUE(file.is_object()) << "the damaged file is replaced at the next save";
        EXPECT_EQ(file["musicOn"], false);
        EXPECT_EQ(file["uiScale"], 1.0);
        EXPECT_EQ(file["quality"], "auto");
    }
}

TEST(PlayerSettingsRun, TheOldQualityPreferenceIsTakenOverOnceEvenBesideADamagedFile) {
    for (const bool damagedFile : {false, true}) {
        SCOPED_TRACE(damagedFile ? "beside a damaged settings.json" : "no settings.json");
        TempFolder dir;
        std::filesystem::create_directories(dir.path() / "data");
        dir.write("data/preferences.json", kOldQualityPreference);
        if (damagedFile) dir.write("data/settings.json", "{\"quality\": 3");
        const std::vector<std::string> args{"--seconds", "1", "--data-dir", "{dir}/data", "--dump", "{dir}/dump.json"};
        HeadlessRun run = RunHeadless(dir, args);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.dump["quality"]["qualityLevel"], 1) << "the tier the player chose before";
        EXPECT_EQ(ReadJson(dir.path() / "data/settings.json")["quality"], 1);
        const nlohmann::json preferences = ReadJson(dir.path() / "data/preferences.json");
        EXPECT_FALSE(preferences.contains("QualityLevel")) << preferences.dump();
        EXPECT_TRUE(preferences.contains("CurrentLevel")) << "nothing else went";

        // An older build writes the preference again: the settings file decides from now on.
        dir.write("data/preferences.json", R"({"QualityLevel": {"int": 3}})");
        run = RunHeadless(dir, args);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.dump["quality"]["qualityLevel"], 1);
        EXPECT_EQ(ReadJson(dir.path() / "data/settings.json")["quality"], 1);
    }
}
