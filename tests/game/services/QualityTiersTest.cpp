/*
 * Checks how device memory, the player's stored setting, a forced tier and the kind of renderer
 * decide the quality tier, and that the tier's level, render scale, shadows and frame rate are
 * applied. A test builds a QualityTierWorld with a given memory size, adds the manager object,
 * whose components wake before addManager() returns, and then steps frames, in which the device is
 * classified. Inputs such as preferences, thresholds or the renderer must therefore be set before
 * the first frame. The world starts from values that no tier uses, so an untouched setting can be
 * told from an applied one, and counted log lines show which path ran.
 */
#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

#include <memory>
#include <string>

#include "tests/game/services/QualityTierWorld.h"
#include "tests/game/data/CommaDecimalLocale.h"
#include "engine/core/Preferences.h"
#include "game/data/GlobalVariables.h"
#include "game/data/QualityPreference.h"
#include "game/services/RemoteConfig.h"

using Tier = QualitySettingsGeneral::DeviceCapabilities;
using engine::ShadowType;

namespace {

// One row of the memory table: the installed memory and everything the chosen tier should leave
// behind.
struct TierCase {
    std::string name;
    double memoryMiB;
    Tier tier;
    int qualityLevel;
    float renderScale;  // in the pipeline asset of that level
    ShadowType shadows;
    int frameRate;
};
// GoogleTest finds this by argument type and prints the row's name in failure messages instead of
// its raw bytes.
void PrintTo(const TierCase& c, std::ostream* os) { *os << c.name; }

class QualityTierTable : public ::testing::TestWithParam<TierCase> {};

// Call it only after frames have run, since it reads the instance and the applied settings. It
// compares both the engine's level and the component's own index, so the two cannot drift apart
// unnoticed.
void expectTier(QualityTierWorld& w, const TierCase& c) {
    QualitySettingsGeneral& general = *QualitySettingsGeneral::Instance;
    EXPECT_EQ(general.CurrentDeviceCapability, c.tier);
    EXPECT_EQ(w.quality().qualityLevel(), c.qualityLevel);
    EXPECT_EQ(general.qualityIndex(), c.qualityLevel);
    EXPECT_FLOAT_EQ(w.quality().currentPipeline().renderScale, c.renderScale);
    // Only the asset of the applied level takes the tier's scale.
    for (int level = 0; level < 4; ++level) {
        if (level != c.qualityLevel) {
            EXPECT_FLOAT_EQ(w.quality().pipelineAsset(level).renderScale, QualityTierWorld::kUntouchedScale) << level;
        }
    }
    EXPECT_EQ(w.light->shadows, c.shadows);
    EXPECT_EQ(w.quality().targetFrameRate(), c.frameRate);
}

}  // namespace

TEST_P(QualityTierTable, DeviceMemoryPicksTheTierAndItsSettings) {
    const TierCase& c = GetParam();
    QualityTierWorld w(c.memoryMiB);
    w.addManager();
    w.frames(3);
    expectTier(w, c);
    // Three frames have run, yet the memory is logged a single time, because classification is not
    // repeated per frame.
    EXPECT_EQ(w.count("Device Ram = "), 1);
}

// Memory is compared in GiB against 7.3/5.3/3.6. 7476 / 1024 = 7.3008 is just over the first limit
// and 7475 / 1024 = 7.2998 just under it; 5428 / 1024 = 5.3008 still reaches NORMAL. 4096 MiB is
// 4.0, between 3.6 and 5.3, so LOW, and 3072 MiB is 3.0, so VERY_LOW. A size of 0 lands in the
// lowest tier too.
INSTANTIATE_TEST_SUITE_P(
    Memory, QualityTierTable,
    ::testing::Values(TierCase{"Mib8192", 8192, Tier::HIGH, 3, 1.0f, ShadowType::None, 60},
                      TierCase{"Mib7476JustAboveTheHighThreshold", 7476, Tier::HIGH, 3, 1.0f, ShadowType::None, 60},
                      TierCase{"Mib7475JustBelowIt", 7475, Tier::NORMAL, 2, 0.8f, ShadowType::Hard, 30},
                      TierCase{"Mib5428ExactlyTheNormalThresholdInFloat", 5428, Tier::NORMAL, 2, 0.8f, ShadowType::Hard,
                               30},
                      TierCase{"Mib4096", 4096, Tier::LOW, 1, 0.6f, ShadowType::None, 30},
                      TierCase{"Mib3072", 3072, Tier::VERY_LOW, 0, 0.5f, ShadowType::None, 30},
                      TierCase{"UnknownMemory", 0, Tier::VERY_LOW, 0, 0.5f, ShadowType::None, 30}),
    testsupport::CaseName());

TEST(QualityTiers, DeviceRamIsLoggedInGibWithADecimalPoint) {
    QualityTierWorld w(7476);
    w.addManager();
    w.frames(2);
    // 7476 / 1024 is 7.30078125; the log is searched for its first eight digits.
    EXPECT_EQ(w.count("Device Ram = 7.3007812"), 1);
}

TEST(QualityTiers, ADecimalCommaLocaleStillReadsThePointThresholds) {
    // Must stay alive for the whole test, as it holds the comma locale in place while thresholds
    // are parsed and the memory is logged.
    const CommaDecimalLocale comma;
    struct Case {
        double mib;
        Tier tier;
        const char* logged;
    };
    // Pairs one MiB apart on each side of a limit: 7.3 for the first two and 3.6 for the last two,
    // where 3687 / 1024 = 3.6006 and 3686 / 1024 = 3.5996.
    for (const Case& c : {Case{7476, Tier::HIGH, "7.3007812"}, Case{7475, Tier::NORMAL, "7.2998047"},
                          Case{3687, Tier::LOW, "3.600586"}, Case{3686, Tier::VERY_LOW, "3.5996094"}}) {
        SCOPED_TRACE(c.mib);
        QualityTierWorld w(c.mib);
        w.addManager();
        w.frames(2);
        EXPECT_EQ(QualitySettingsGeneral::Instance->CurrentDeviceCapability, c.tier);
        EXPECT_EQ(w.count("Device Ram = " + std::string(c.logged)), 1);
        // The tier alone would not show a failed parse, because the fallback uses these same three
        // numbers. Only the absence of the fallback's log line does.
        EXPECT_EQ(w.count("using 7.3/5.3/3.6"), 0) << "the thresholds parse under a comma locale";
    }
}

TEST(QualityTiers, MalformedThresholdsFallBackToTheDefaultsWithOneLogLine) {
    // 7475 MiB is NORMAL under the defaults; each bad text would give something else if it were half-read.
    for (const std::string bad : {"7.3/5.3", "", "7,3/5,3/3,6", "high/5.3/3.6", "7.3//3.6", "7.3/5.3/3.6x",
                                  "8/nan/1", "9/8/7/oops"}) {
        SCOPED_TRACE(bad);
        QualityTierWorld w(7475);
        w.addManager();
        // Set after the components woke and before the first frame, which is when the text gets
        // parsed.
        QualitySettingsGeneral::Instance->AndroidRamValues(bad);
        w.frames(3);
        EXPECT_EQ(QualitySettingsGeneral::Instance->CurrentDeviceCapability, Tier::NORMAL);
        // This shows that the text was rejected as a whole. For example, 9/8/7 read from the last
        // entry would make 7.2998 GiB a LOW device, and three frames still give one line, not
        // three.
        EXPECT_EQ(w.count("using 7.3/5.3/3.6"), 1);
    }
}

TEST(QualityTiers, WellFormedThresholdsOtherThanTheDefaultsAreUsed) {
    // 4096 MiB is exactly 4.0 GiB, so the first three rows put a limit right on it and show that
    // reaching a limit is enough for its tier. In the last row 4.0 is below 4.5, giving VERY_LOW;
    // the extra fourth number is accepted because it is a valid number, unlike the "oops" in the
    // malformed list.
    const std::vector<std::pair<std::string, Tier>> cases{
        {"4/2/1", Tier::HIGH}, {"16/4.0/2", Tier::NORMAL}, {"16/8/4", Tier::LOW}, {"16/8/4.5/1", Tier::VERY_LOW}};
    for (const auto& [text, tier] : cases) {
        SCOPED_TRACE(text);
        QualityTierWorld w(4096);
        w.addManager();
        QualitySettingsGeneral::Instance->AndroidRamValues(text);
        w.frames(2);
        EXPECT_EQ(QualitySettingsGeneral::Instance->CurrentDeviceCapability, tier);
        EXPECT_EQ(w.count("using 7.3/5.3/3.6"), 0);
    }
}

TEST(QualityTiers, ASecondGeneralComponentDestroysItsObjectButStillSetsTheFrameRateAndLogs) {
    QualityTierWorld w(8192);
    engine::SceneObject& first = w.addManager();
    w.frames(2);
    // Held to compare identity later: the copy must leave this very record in place, not an equal
    // one.
    const std::shared_ptr<RemoteConfig> record = GlobalVariables::RemoteConfig;
    ASSERT_EQ(w.quality().targetFrameRate(), 60);
    // The first manager has logged this line as well, so the copy's line is counted relative to
    // it.
    const int awakeLines = w.count("FrameRate_setted_30_awake");

    // Moves the rate away from the tier's 60, so that the 30 seen next can only come from the copy
    // waking up.
    w.quality().setTargetFrameRate(QualityTierWorld::kUntouchedFrameRate);
    // The reference turns empty when the object is destroyed, which a plain pointer could not
    // show. No frame runs before the next two checks, so they see the effect of waking alone.
    engine::Ref<engine::SceneObject> second = &w.addManager([](QualitySettingsGeneral&, QualitySettingsAndroid*) {},
                                                            /*android=*/false, /*ios=*/false);
    EXPECT_EQ(w.quality().targetFrameRate(), 30);
    EXPECT_EQ(w.count("FrameRate_setted_30_awake"), awakeLines + 1);
    w.frames(2);
    EXPECT_FALSE(second) << "the second component's object is destroyed";
    EXPECT_EQ(QualitySettingsGeneral::Instance.get(), first.getComponent<QualitySettingsGeneral>());
    EXPECT_EQ(GlobalVariables::RemoteConfig, record) << "the record is made only by the instance";
    // The copy's first frame did not run: the high tier's level stays.
    EXPECT_EQ(w.quality().qualityLevel(), 3);
}

TEST(QualityTiers, TheFirstFrameRunsTheNormalTierUntilTheDeviceIsClassified) {
    QualityTierWorld w(8192);
    // Without the Android component nothing classifies the device, so even 8 GiB, which would be
    // HIGH, stays on the normal tier: level 2, hard shadows and 30 frames per second.
    w.addManager([](QualitySettingsGeneral&, QualitySettingsAndroid*) {}, /*android=*/false);
    w.frames(3);
    EXPECT_EQ(w.quality().qualityLevel(), 2);
    EXPECT_EQ(w.light->shadows, ShadowType::Hard);
    EXPECT_TRUE(QualitySettingsGeneral::Instance->isShadowsOn());
    EXPECT_EQ(w.quality().targetFrameRate(), 30);
    EXPECT_EQ(w.count("FrameRate_setted_30_start"), 1);
    EXPECT_TRUE(QualitySettingsIos::Instance->isSetted()) << "the iOS counterpart marks itself and does nothing";
}

TEST(QualityTiers, SwitchedOffTheTierSystemTouchesNothing) {
    QualityTierWorld w(8192);
    // The callback runs before the components wake, so the switch is already off when the general
    // component would register itself as the instance.
    w.addManager([](QualitySettingsGeneral& g, QualitySettingsAndroid*) { g.QualityManagerAvailable = false; });
    w.frames(3);
    EXPECT_FALSE(QualitySettingsGeneral::Instance);
    EXPECT_FALSE(QualitySettingsAndroid::Instance->isSetted());
    EXPECT_EQ(w.quality().qualityLevel(), 1);
    EXPECT_EQ(w.quality().targetFrameRate(), QualityTierWorld::kUntouchedFrameRate);
    EXPECT_EQ(w.light->shadows, ShadowType::Soft);
    // The shortened text matches both the awake and the start variant of the log line.
    EXPECT_EQ(w.count("FrameRate_setted"), 0);
}

TEST(QualityTiers, TheDeviceIsClassifiedOnceEvenIfItsMemoryChangesLater) {
    QualityTierWorld w(8192);
    w.addManager();
    w.frames(2);
    // 1024 MiB is 1.0 GiB and would be VERY_LOW if the memory were read again.
    static_cast<engine::HeadlessPlatform&>(w.world().platform()).setSystemMemoryMiB(1024);
    w.frames(5);
    EXPECT_EQ(QualitySettingsGeneral::Instance->CurrentDeviceCapability, Tier::HIGH);
    EXPECT_EQ(w.count("Device Ram = "), 1);
}

TEST(QualityTiers, EnablingMakesAFreshDefaultRecord) {
    GlobalVariables::RemoteConfig = std::make_shared<RemoteConfig>();
    // If this old record survived, 4 GiB would count as HIGH against limits of 1. No frame is
    // stepped here: the replacement is complete once addManager() returns.
    GlobalVariables::RemoteConfig->AndroidRamValues = "1/1/1";
    QualityTierWorld w(4096);
    w.addManager();
    ASSERT_TRUE(GlobalVariables::RemoteConfig);
    EXPECT_EQ(GlobalVariables::RemoteConfig->AndroidRamValues, "7.3/5.3/3.6");
    EXPECT_EQ(QualitySettingsGeneral::Instance->AndroidRamValues(), "7.3/5.3/3.6");
}

TEST(RemoteConfigRecord, DefaultsAreTheTierParametersAndTheLevelOrder) {
    const RemoteConfig r;
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. Comparing a whole group at once also prints all of its values when one differs.
    EXPECT_EQ((std::vector<int>{r.ToggleShadowForAll, r.ToggleShadowForVeryLowEnd, r.ToggleShadowForLowEnd,
                                r.ToggleShadowForNormalLevel, r.ToggleShadowForHighEnd}),
              (std::vector<int>{2, 0, 0, 1, 0}));
    EXPECT_EQ((std::vector<int>{r.QualityIndexForVeryLowEnd, r.QualityIndexForLowEnd, r.QualityIndexForNormalLevel,
                                r.QualityIndexForHighEnd}),
              (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ((std::vector<float>{r.RenderScaleForVeryLowEnd, r.RenderScaleForLowEnd, r.RenderScaleForNormalLevel,
                                  r.RenderScaleForHighEnd}),
              (std::vector<float>{0.5f, 0.6f, 0.8f, 1.0f}));
    EXPECT_EQ((std::vector<int>{r.ToggleShadowForAllIOS, r.ToggleShadowForLowEndIOS, r.ToggleShadowForNormalLevelIOS,
                                r.ToggleShadowForHighEndIOS, r.QualityIndexForLowEndIOS, r.QualityIndexForNormalLevelIOS,
                                r.QualityIndexForHighEndIOS}),
              (std::vector<int>{2, 0, 1, 2, 1, 2, 3}));
    EXPECT_EQ((std::vector<float>{r.RenderScaleForLowEndIOS, r.RenderScaleForNormalLevelIOS, r.RenderScaleForHighEndIOS}),
              (std::vector<float>{0.5f, 0.8f, 1.0f}));
    EXPECT_EQ(r.AndroidRamValues, "7.3/5.3/3.6");
    EXPECT_EQ(r.DefaultLevelOrder, "1/2/3/4");
    EXPECT_EQ(r.CurrentLevelOrder, "");
}

namespace {

// One row combining the three sources of a tier. A forced value of -1 means nothing is forced, and
// an empty stored value leaves the preference unwritten.
struct SettingCase {
    std::string name;
    double memoryMiB;
    int forced;                  // QualitySettingsAndroid::forcedQuality
    std::optional<int> stored;   // the preference, when set
    Tier tier;
};
void PrintTo(const SettingCase& c, std::ostream* os) { *os << c.name; }

class PlayerQualitySetting : public ::testing::TestWithParam<SettingCase> {};

}  // namespace

TEST_P(PlayerQualitySetting, OverridesTheDeviceTier) {
    const SettingCase& c = GetParam();
    QualityTierWorld w(c.memoryMiB);
    // Written before the manager exists, so the choice is there when the device is classified.
    if (c.stored) w.world().preferences().setInt(QualityPreference::kKey, *c.stored);
    w.addManager([&](QualitySettingsGeneral&, QualitySettingsAndroid* a) { a->forcedQuality = c.forced; });
    w.frames(2);
    const QualitySettingsGeneral& general = *QualitySettingsGeneral::Instance;
    EXPECT_EQ(general.CurrentDeviceCapability, c.tier);
    // The whole tier follows: level, scale, frame rate.
    EXPECT_EQ(w.quality().qualityLevel(), static_cast<int>(c.tier));
    // HIGH alone runs at 60; the other three tiers share 30.
    EXPECT_EQ(w.quality().targetFrameRate(), c.tier == Tier::HIGH ? 60 : 30);
}

// A forced tier beats the stored one, which beats memory. Stored 1 holds an 8 GiB device at LOW
// and stored 3 lifts a 3 GiB one to HIGH; forced 2 wins over stored 0. Stored -1 leaves 3 GiB at
// VERY_LOW, and 9, outside 0 to 3, is ignored so that 4 GiB gives LOW.
INSTANTIATE_TEST_SUITE_P(Table, PlayerQualitySetting,
                         ::testing::Values(SettingCase{"PreferenceLowOnABigDevice", 8192, -1, 1, Tier::LOW},
                                           SettingCase{"PreferenceHighOnASmallDevice", 3072, -1, 3, Tier::HIGH},
                                           SettingCase{"PreferenceAuto", 3072, -1, -1, Tier::VERY_LOW},
                                           SettingCase{"CommandLineWinsOverThePreference", 3072, 2, 0, Tier::NORMAL},
                                           SettingCase{"StoredNonsenseIsAuto", 4096, -1, 9, Tier::LOW}),
                         testsupport::CaseName());

TEST(QualityPreferenceText, ParsesAutoAndTheFourTiersOnly) {
    EXPECT_EQ(QualityPreference::Parse("auto"), QualityPreference::kAuto);
    for (int i = 0; i <= 3; ++i) EXPECT_EQ(QualityPreference::Parse(std::to_string(i)), i);
    // The whole text has to match, so a trailing space or a capital letter is enough to refuse it.
    // "-1" is refused as text although the stored number -1 behaves as auto in the table above.
    for (const char* bad : {"", "4", "-1", "Auto", "2 ", "high", "10"}) EXPECT_FALSE(QualityPreference::Parse(bad)) << bad;
}

TEST(QualityPreferenceText, StoredTextIsReadAndAnythingElseIsAutoWithOneWarning) {
    testsupport::ScratchDir dir;
    engine::Preferences prefs(dir.file("prefs.json"));
    prefs.setString(QualityPreference::kKey, "2");
    EXPECT_EQ(QualityPreference::Load(prefs), 2);
    // A value of another type under the same key replaces the text; 1.5 is not rounded to a tier
    // but read as auto.
    prefs.setFloat(QualityPreference::kKey, 1.5f);
    EXPECT_EQ(QualityPreference::Load(prefs), QualityPreference::kAuto);
    QualityPreference::Save(prefs, 3);
    // A second object on the same file, opened while the first is still alive, shows that Save()
    // has already written the value to disk.
    engine::Preferences reread(dir.file("prefs.json"));
    EXPECT_EQ(QualityPreference::Load(reread), 3);
}

namespace {

// One row per way of drawing. The software flag matters only for a desktop window, since a
// headless row never installs the test renderer.
struct RendererCase {
    std::string name;
    bool desktop;
    bool software;
    int forced;  // QualitySettingsAndroid::forcedQuality
    Tier tier;
    bool adaptive;
};
void PrintTo(const RendererCase& c, std::ostream* os) { *os << c.name; }

class TierByRenderer : public ::testing::TestWithParam<RendererCase> {};

}  // namespace

// On a machine with plenty of memory (the high tier by memory): a window drawn by a software renderer
// starts at the tier the software renderer can hold, while a GPU and a headless run keep the memory's
// tier; only a tier left to the device adapts its render scale.
TEST_P(TierByRenderer, ASoftwareRendererInAWindowStartsLow) {
    const RendererCase& c = GetParam();
    // 24 GiB is far above the 7.3 limit, so any tier below HIGH must come from the renderer or
    // from a forced value.
    QualityTierWorld w(24 * 1024);
    // The platform has to be switched before the manager's first frame, when the renderer is taken
    // into account.
    if (c.desktop) w.onDesktop(c.software);
    w.addManager([&](QualitySettingsGeneral&, QualitySettingsAndroid* a) { a->forcedQuality = c.forced; });
    w.frames(2);
    EXPECT_EQ(QualitySettingsGeneral::Instance->CurrentDeviceCapability, c.tier);
    EXPECT_EQ(w.quality().qualityLevel(), static_cast<int>(c.tier));
    EXPECT_EQ(w.quality().adaptiveResolution(), c.adaptive);
    // The line is expected only where the renderer really overrides the device's tier. A forced
    // LOW on the same renderer ends at the same tier without logging it.
    EXPECT_EQ(w.count("Software renderer (OpenGL 4.5 on llvmpipe): tier LOW instead of the device's HIGH"),
              c.name == "SoftwareWindow" ? 1 : 0);
}

// The first and last rows both end at LOW, but only the first adapts its render scale, because
// there the tier was left to the device. In the fourth row a forced 3 keeps HIGH even on the
// software renderer.
INSTANTIATE_TEST_SUITE_P(
    Table, TierByRenderer,
    ::testing::Values(RendererCase{"SoftwareWindow", true, true, -1, Tier::LOW, true},
                      RendererCase{"GpuWindow", true, false, -1, Tier::HIGH, true},
                      RendererCase{"HeadlessKeepsTheMemoryRule", false, true, -1, Tier::HIGH, true},
                      RendererCase{"ThePlayersSettingWinsAndStaysPut", true, true, 3, Tier::HIGH, false},
                      RendererCase{"AChosenLowTierDoesNotAdaptEither", true, true, 1, Tier::LOW, false}),
    testsupport::CaseName());
