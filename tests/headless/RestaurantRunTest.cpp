#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

#include "HeadlessRun.h"

namespace {

// Long unattended runs of the whole restaurant with a scripted owner buying upgrades: the invariants are
// checked every frame and the run must serve customers and earn money.
struct RunCase {
    std::string name;
    std::vector<std::string> extraArgs;
    std::string seconds;
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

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

// Four game hours of the fully expanded restaurant at ten times the speed, started by nothing but the
// scripted owner: play must begin by itself, every invariant hold, and the scene hold no more objects than
// the restaurant has at once, however many customers came and went (each leaves no object behind).
TEST(LongSessionRestaurantRunTest, HoursOfPlayKeepTheInvariantsAndTheObjectCountBounded) {
    TempFolder dir;
    HeadlessRun run = RunHeadless(dir, {"--seconds", "1440", "--time-scale", "10", "--seed", "4", "--data-dir",
                                        "{dir}/data", "--dump", "{dir}/dump.json", "--check-invariants", "--owner",
                                        "--full-record"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto& stats = run.dump["stats"];
    EXPECT_EQ(stats["invariantViolations"], 0) << stats.dump(2);
    const int served = stats["customersServed"].get<int>();
    const int spawned = stats["customersSpawned"].get<int>();
    EXPECT_GT(served, 3000) << "play started by itself and ran at full load";
    // A customer's subtree is many objects and a dish at least one: a leak of either grows with these, by
    // at least one object per customer, past the number spawned. A drawn customer (figure parts, bubble,
    // effects) is about fifteen objects, so the full restaurant at once stays near a quarter of it.
    const int most = stats["liveObjectsMost"].get<int>();
    EXPECT_GT(most, 0);
    EXPECT_LT(2 * most, served) << stats.dump(2);
    EXPECT_LT(most, spawned / 3) << stats.dump(2);
    EXPECT_LE(run.dump["liveObjects"].get<int>(), most);
}

INSTANTIATE_TEST_SUITE_P(Runs, RestaurantRunTest,
                         ::testing::Values(RunCase{"FifteenMinutesFromAFreshRecord", {}, "900"},
                                           RunCase{"FifteenMinutesAtTripleSpeed", {"--time-scale", "3"}, "300"},
                                           RunCase{"FromAFullyExpandedRestaurant", {"--full-record"}, "300"}),
                         testsupport::CaseName());

}  // namespace
