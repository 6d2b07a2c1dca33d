#include <gtest/gtest.h>

#include "HeadlessRun.h"

namespace {

// Long unattended runs of the whole restaurant with a scripted owner buying upgrades: the invariants are
// checked every frame and the run must serve customers and earn money.
struct RunCase {
    std::string name;
    std::vector<std::string> extraArgs;
    std::string seconds;
};

class RestaurantRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(RestaurantRunTest, KeepsEveryInvariantAndServesCustomers) {
    const RunCase& c = GetParam();
    TempFolder dir;
    dir.write("play.script", "at 1 key B\n");  // the keyboard driver starts play
    std::vector<std::string> args = {"--seconds", c.seconds, "--seed", "3", "--data-dir", "{dir}/data",
                                     "--script", "{dir}/play.script", "--dump", "{dir}/dump.json",
                                     "--check-invariants", "--owner"};
    args.insert(args.end(), c.extraArgs.begin(), c.extraArgs.end());
    HeadlessRun run = RunHeadless(dir, args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto& stats = run.dump["stats"];
    EXPECT_EQ(stats["invariantViolations"], 0) << stats.dump(2);
    EXPECT_GT(stats["customersSpawned"].get<int>(), 20);
    EXPECT_GT(stats["customersServed"].get<int>(), 10);
    EXPECT_GT(stats["moneyEarned"].get<int>(), 100);
    EXPECT_GT(stats["upgradesBought"].get<int>(), 0);
    EXPECT_LE(stats["customersServed"].get<int>(), stats["customersSeated"].get<int>());
    EXPECT_LE(stats["dishesDelivered"].get<int>(), stats["ordersCooked"].get<int>());
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RestaurantRunTest,
    ::testing::Values(RunCase{"FifteenMinutesFromAFreshRecord", {}, "900"},
                      RunCase{"FifteenMinutesAtTripleSpeed", {"--time-scale", "3"}, "300"},
                      RunCase{"FromAFullyExpandedRestaurant", {"--full-record"}, "300"}),
    [](const ::testing::TestParamInfo<RunCase>& p) { return p.param.name; });

}  // namespace
