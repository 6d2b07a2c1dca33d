/*
 * Starts the headless game on pretended devices of different memory sizes and checks which quality
 * tier it picks, with the render scale, shadows and frame rate that belong to it. A table of cases
 * feeds one parameterised test, which reads the result from both the dump and the printed output;
 * a separate test covers refused option values.
 */
#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

#include <string>
#include <vector>

#include "HeadlessRun.h"

namespace {

struct TierRunCase {
    std::string name;
    std::vector<std::string> options;
    std::string tier;
    int qualityLevel;
    double renderScale;
    int shadows;
    int frameRate;
};
// GoogleTest finds this by argument lookup and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const TierRunCase& c, std::ostream* os) { *os << c.name; }

class QualityTierRun : public ::testing::TestWithParam<TierRunCase> {};

}  // namespace

TEST_P(QualityTierRun, TheRestaurantRunsAtTheTierOfThePretendedDevice) {
    const TierRunCase& c = GetParam();
    TempFolder dir;
    std::vector<std::string> args{"--seconds", "1", "--data-dir", "{dir}/data", "--dump", "{dir}/dump.json", "--summary"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    HeadlessRun run = RunHeadless(dir, args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json& q = run.dump["quality"];
    // Indexing a missing key yields null, so this stops the test before fields are read from
    // something that is no object.
    ASSERT_TRUE(q.is_object()) << run.dumpText;
    EXPECT_EQ(q["tier"], c.tier);
    EXPECT_EQ(q["qualityLevel"], c.qualityLevel);
    // Scales such as 0.8 have no exact binary form, hence the tolerance.
    EXPECT_NEAR(q["renderScale"].get<double>(), c.renderScale, 1e-6);
    EXPECT_EQ(q["shadows"], c.shadows);
    EXPECT_EQ(q["targetFrameRate"], c.frameRate);
    EXPECT_NE(run.output.find("Quality: tier " + c.tier + " ("), std::string::npos) << run.output;
}

// The two odd sizes are one MiB apart, 7.30078125 * 1024 = 7476 and 7.2998046875 * 1024 = 7475,
// and pin the edge between HIGH and NORMAL. The override case uses 3 GiB, which alone gives
// VERY_LOW, so HIGH can only come from the option.
INSTANTIATE_TEST_SUITE_P(
    Table, QualityTierRun,
    ::testing::Values(
        TierRunCase{"Gib8", {"--memory-gib", "8"}, "HIGH", 3, 1.0, 0, 60},
        TierRunCase{"Mib7476", {"--memory-gib", "7.30078125"}, "HIGH", 3, 1.0, 0, 60},
        TierRunCase{"Mib7475", {"--memory-gib", "7.2998046875"}, "NORMAL", 2, 0.8, 1, 30},
        TierRunCase{"Gib4", {"--memory-gib", "4"}, "LOW", 1, 0.6, 0, 30},
        TierRunCase{"Gib3", {"--memory-gib", "3"}, "VERY_LOW", 0, 0.5, 0, 30},
        TierRunCase{"QualityOptionOverridesTheDevice", {"--memory-gib", "3", "--quality", "3"}, "HIGH", 3, 1.0, 0, 60},
        TierRunCase{
            "QualityAutoLeavesItToTheDevice", {"--quality", "auto", "--memory-gib", "4"}, "LOW", 1, 0.6, 0, 30}),
    testsupport::CaseName());

TEST(QualityTierRun, BadQualityOptionsFailWithAClearMessage) {
    const RefusedRuns cases{
        {{"--quality", "4"}, "--quality needs auto, 0, 1, 2 or 3"},
        {{"--quality"}, "--quality needs"},
        {{"--memory-gib", "0"}, "--memory-gib needs a number of GiB above 0"},
        {{"--memory-gib", "-2"}, "--memory-gib needs"},
        {{"--memory-gib", "7,3"}, "--memory-gib needs"},
        {{"--memory-gib", "lots"}, "--memory-gib needs"},
    };
    ExpectEachRefused(cases);
}
