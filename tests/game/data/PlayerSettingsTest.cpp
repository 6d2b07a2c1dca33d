// The player's settings file: every field round-trips, a damaged file or a bad value gives defaults with
// one log line each, fields of a newer build survive a rewrite, and the old quality preference is taken
// over once.
#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/Log.h"
#include "engine/core/Preferences.h"
#include "game/data/PlayerSettings.h"
#include "game/data/QualityPreference.h"
#include "tests/support/ScratchDir.h"

namespace {

using nlohmann::json;

// Warnings logged while it lives.
class Warnings {
public:
    // The sink captures this object by address, so a Warnings must stay where it was declared; a
    // copy would hold the same sink number and remove it a second time. Lines at Warning level or
    // above are kept, so a count of one also rules out an error logged beside the warning.
    Warnings() {
        sink_ = engine::Log::addSink([this](engine::LogLevel level, const std::string& line) {
            if (level >= engine::LogLevel::Warning) lines.push_back(line);
        });
    }
    // Removing the sink here keeps later log lines from reaching a dead object through the
    // captured pointer.
    ~Warnings() { engine::Log::removeSink(sink_); }
    std::vector<std::string> lines;

private:
    int sink_ = 0;
};

// The temporary stream closes at the end of the statement, so the text is in the file before a
// following Load opens it. Binary mode keeps bytes such as \x01 and \xff as given.
void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A file that is missing or not JSON makes parse throw, which fails the calling test.
json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in);
}

// Floats are compared exactly, since a value in range should pass through the file unchanged. A
// setting added to PlayerSettings has to be added here as well, or the tests that use this
// comparison will not notice when it is lost.
bool Same(const PlayerSettings& a, const PlayerSettings& b) {
    return a.MusicOn == b.MusicOn && a.EffectVolume == b.EffectVolume && a.MusicVolume == b.MusicVolume &&
           a.UiScale == b.UiScale && a.ColourBlindPalette == b.ColourBlindPalette && a.Quality == b.Quality;
}

// A named edit of the settings. It is a function so that the same edit can be applied to the
// loaded settings and to a default set, which then serves as the expected result.
struct RoundTrip {
    const char* name;
    std::function<void(PlayerSettings&)> change;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

class PlayerSettingsRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

}  // namespace

TEST_P(PlayerSettingsRoundTrip, SavedValueComesBackAndNothingElseMoves) {
    testsupport::ScratchDir dir;
    PlayerSettings settings = PlayerSettings::Load(dir.str(), nullptr);
    ASSERT_TRUE(Same(settings, PlayerSettings())) << "a folder without the file gives the defaults";
    GetParam().change(settings);
    ASSERT_TRUE(settings.Save());
    // The edit is applied to untouched defaults, so a save that also moved some other field would
    // differ from this.
    PlayerSettings expected = PlayerSettings();
    GetParam().change(expected);
    const PlayerSettings reread = PlayerSettings::Load(dir.str(), nullptr);
    EXPECT_TRUE(Same(reread, expected)) << ReadJson(dir.file(PlayerSettings::kFileName)).dump();
    // Without this, a case whose edit equals the default would pass even if its field were never
    // written.
    EXPECT_FALSE(Same(reread, PlayerSettings())) << "the case changes something";
}

// The values lie inside the accepted ranges, since Save would change others: the scale's two ends,
// the lowest and highest tier, and a volume of 0, which must come back as 0 and not be taken for a
// missing value.
INSTANTIATE_TEST_SUITE_P(EachField, PlayerSettingsRoundTrip,
                         ::testing::Values(RoundTrip{"MusicOff", [](PlayerSettings& s) { s.MusicOn = false; }},
                                           RoundTrip{"EffectVolume", [](PlayerSettings& s) { s.EffectVolume = 0.35f; }},
                                           RoundTrip{"EffectsSilent", [](PlayerSettings& s) { s.EffectVolume = 0; }},
                                           RoundTrip{"MusicVolume", [](PlayerSettings& s) { s.MusicVolume = 0.6f; }},
                                           RoundTrip{"SmallestUi", [](PlayerSettings& s) { s.UiScale = 0.75f; }},
                                           RoundTrip{"LargestUi", [](PlayerSettings& s) { s.UiScale = 1.5f; }},
                                           RoundTrip{"ColourBlind",
                                                     [](PlayerSettings& s) { s.ColourBlindPalette = true; }},
                                           RoundTrip{"QualityVeryLow", [](PlayerSettings& s) { s.Quality = 0; }},
                                           RoundTrip{"QualityHigh", [](PlayerSettings& s) { s.Quality = 3; }}),
                         testsupport::CaseName());

// Save corrects the object as well as the file, so the run goes on with the values the next start
// will read. Numbers go to the nearest bound, 4 to 1.5 and -1 to 0. NaN has no nearest bound and
// becomes 1, and tier 7 becomes automatic, not the highest tier.
TEST(PlayerSettings, SaveClampsValuesOutsideTheirRanges) {
    testsupport::ScratchDir dir;
    PlayerSettings settings = PlayerSettings::Load(dir.str(), nullptr);
    settings.UiScale = 4;
    settings.MusicVolume = -1;
    settings.EffectVolume = std::numeric_limits<float>::quiet_NaN();
    settings.Quality = 7;
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(settings.UiScale, PlayerSettings::kMaxUiScale);
    EXPECT_EQ(settings.MusicVolume, 0);
    EXPECT_EQ(settings.EffectVolume, 1);
    EXPECT_EQ(settings.Quality, PlayerSettings::kQualityAuto);
    const json file = ReadJson(dir.file(PlayerSettings::kFileName));
    // 1.5 is exact in binary, so the float written and the double read back compare equal.
    EXPECT_EQ(file["uiScale"], 1.5);
    // Automatic is stored as a word, while a chosen tier is stored as a number.
    EXPECT_EQ(file["quality"], "auto");
}

// The texts cover an object cut short, two valid JSON values that are not objects, an empty file
// and bytes that are not text.
TEST(PlayerSettings, DamagedFileGivesEveryDefaultWithOneLineAndIsReplacedAtTheNextSave) {
    for (const char* text : {"{\"uiScale\": 1.2", "[1, 2]", "\"settings\"", "", "\x01\x02\xff"}) {
        SCOPED_TRACE(text);
        testsupport::ScratchDir dir;
        Write(dir.file(PlayerSettings::kFileName), text);
        Warnings warnings;
        PlayerSettings settings = PlayerSettings::Load(dir.str(), nullptr);
        EXPECT_TRUE(Same(settings, PlayerSettings()));
        // One line stands for the whole file; a line per defaulted field would fail here.
        EXPECT_EQ(warnings.lines.size(), 1u);
        settings.MusicOn = false;
        ASSERT_TRUE(settings.Save());
        EXPECT_FALSE(PlayerSettings::Load(dir.str(), nullptr).MusicOn);
    }
}

TEST(PlayerSettings, BadValueTakesItsDefaultWithALineNamingItWhileTheRestLoads) {
    struct Bad {
        const char* field;
        const char* value;
    };
    // Wrong types, values out of range and a null that is present but unusable. 4294967296 is 2 to
    // the 32nd: narrowed to 32 bits before the range check it would become 0, a valid tier.
    // Likewise 2.5 must not be cut down to 2.
    for (const Bad& bad : {Bad{"musicOn", "\"yes\""}, Bad{"effectVolume", "1.5"}, Bad{"effectVolume", "null"},
                           Bad{"musicVolume", "-0.1"}, Bad{"uiScale", "0.5"}, Bad{"uiScale", "\"big\""},
                           Bad{"uiScale", "1e30"}, Bad{"colourBlindPalette", "1"}, Bad{"quality", "4"},
                           Bad{"quality", "4294967296"}, Bad{"quality", "\"high\""}, Bad{"quality", "2.5"}}) {
        SCOPED_TRACE(std::string(bad.field) + " = " + bad.value);
        testsupport::ScratchDir dir;
        // Every other field holds a value apart from its default, so a whole-file fallback would show.
        json good = {{"musicOn", false},  {"effectVolume", 0.25}, {"musicVolume", 0.5},
                     {"uiScale", 1.25},   {"colourBlindPalette", true}, {"quality", 2}};
        std::string text = good.dump();
        // dump() without an indent writes no spaces, so the quoted name with its colon matches
        // exactly, and "musicOn" cannot match inside another name.
        const std::string key = std::string("\"") + bad.field + "\":";
        const auto at = text.find(key);
        ASSERT_NE(at, std::string::npos);
        // The old value ends at the next comma or closing brace, which works because none of the
        // good values contains either. For uiScale, the last key in sorted order, "uiScale":1.25}
        // becomes "uiScale":0.5}.
        const auto end = text.find_first_of(",}", at + key.size());
        text.replace(at + key.size(), end - at - key.size(), bad.value);
        Write(dir.file(PlayerSettings::kFileName), text);

        Warnings warnings;
        const PlayerSettings s = PlayerSettings::Load(dir.str(), nullptr);
        ASSERT_EQ(warnings.lines.size(), 1u);
        EXPECT_NE(warnings.lines[0].find(bad.field), std::string::npos) << warnings.lines[0];
        const PlayerSettings defaults;
        const std::string f = bad.field;
        // From here on, the field under test must hold its default and the others the value
        // written in the file.
        EXPECT_EQ(s.MusicOn, f == "musicOn" ? defaults.MusicOn : false);
        EXPECT_EQ(s.EffectVolume, f == "effectVolume" ? defaults.EffectVolume : 0.25f);
        EXPECT_EQ(s.MusicVolume, f == "musicVolume" ? defaults.MusicVolume : 0.5f);
        EXPECT_EQ(s.UiScale, f == "uiScale" ? defaults.UiScale : 1.25f);
        EXPECT_EQ(s.ColourBlindPalette, f == "colourBlindPalette" ? defaults.ColourBlindPalette : true);
        EXPECT_EQ(s.Quality, f == "quality" ? defaults.Quality : 2);
    }
}

TEST(PlayerSettings, MissingFieldsTakeDefaultsAndUnknownOnesSurviveARewrite) {
    testsupport::ScratchDir dir;
    Write(dir.file(PlayerSettings::kFileName), R"({"uiScale": 1.25, "subtitles": {"size": 3}, "quality": "1"})");
    Warnings warnings;
    PlayerSettings settings = PlayerSettings::Load(dir.str(), nullptr);
    // A missing field is normal and stays silent, unlike a bad value.
    EXPECT_TRUE(warnings.lines.empty());
    EXPECT_EQ(settings.UiScale, 1.25f);
    EXPECT_EQ(settings.Quality, 1) << "a tier written as text is read too";
    EXPECT_TRUE(settings.MusicOn);
    settings.ColourBlindPalette = true;
    ASSERT_TRUE(settings.Save());
    const json file = ReadJson(dir.file(PlayerSettings::kFileName));
    EXPECT_EQ(file["subtitles"], json({{"size", 3}}));
    EXPECT_EQ(file["colourBlindPalette"], true);
    // The tier read from the text "1" is written back as a number.
    EXPECT_EQ(file["quality"], 1);
}

TEST(PlayerSettings, OldQualityPreferenceIsTakenOverOnce) {
    testsupport::ScratchDir dir;
    engine::Preferences preferences(dir.file("preferences.json"));
    preferences.setInt(QualityPreference::kKey, 2);
    preferences.setInt("CurrentLevel", 3);
    ASSERT_TRUE(preferences.save());

    // Load does more than read here: with no settings file present it takes the tier from the
    // preferences, writes the file and removes the old key.
    const PlayerSettings first = PlayerSettings::Load(dir.str(), &preferences);
    EXPECT_EQ(first.Quality, 2);
    EXPECT_EQ(ReadJson(dir.file(PlayerSettings::kFileName))["quality"], 2) << "written into the settings file";
    EXPECT_FALSE(preferences.hasKey(QualityPreference::kKey));
    // A second Preferences object reads the stored file, so this shows that the removal was saved
    // and not only made in memory.
    EXPECT_FALSE(engine::Preferences(dir.file("preferences.json")).hasKey(QualityPreference::kKey))
        << "and gone from the stored preferences";
    EXPECT_EQ(engine::Preferences(dir.file("preferences.json")).getInt("CurrentLevel"), 3) << "nothing else went";

    // The file now decides: a preference written again later (an older build) is not read.
    preferences.setInt(QualityPreference::kKey, 0);
    // The settings file exists by now, so its 2 wins over the 0 just set, and the key is left
    // alone.
    EXPECT_EQ(PlayerSettings::Load(dir.str(), &preferences).Quality, 2);
    EXPECT_TRUE(preferences.hasKey(QualityPreference::kKey));
}

TEST(PlayerSettings, UnwritableFolderKeepsTheValuesForTheRunAndSaysSo) {
    testsupport::ScratchDir dir;
    PlayerSettings settings = PlayerSettings::Load(dir.file("missing/folder"), nullptr);
    settings.UiScale = 1.5f;
    // Created after Load, so the count covers only what Save logs.
    Warnings warnings;
    EXPECT_FALSE(settings.Save());
    EXPECT_EQ(warnings.lines.size(), 1u);
    EXPECT_EQ(settings.UiScale, 1.5f);
    EXPECT_EQ(settings.Version(), 1u);
}
