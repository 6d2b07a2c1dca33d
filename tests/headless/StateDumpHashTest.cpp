// The dump carries the state hash and where every active actor stands, so two runs that part ways only in
// movement show it in their dumps.
#include <gtest/gtest.h>

#include <regex>

#include "tests/headless/HeadlessRun.h"

namespace {

// The seed is the only thing that varies between calls. The caller gives a fresh folder, since a
// record saved there earlier would change how the run starts.
HeadlessRun playFor(const TempFolder& dir, const std::string& seed) {
    dir.write("s.script", "at 0.5 tap 540 960\n");
    return RunHeadless(dir, {"--seconds", "40", "--seed", seed, "--data-dir", "{dir}/data", "--script",
                             "{dir}/s.script", "--dump", "{dir}/dump.json"});
}

TEST(StateDumpHash, TheDumpHoldsTheStateHashAndTheActorsPositions) {
    TempFolder dir;
    const HeadlessRun run = playFor(dir, "3");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.dump.contains("stateHash"));
    // Sixteen lowercase hex digits hold 64 bits, leading zeros included. regex_match needs the
    // whole string to fit, so a shorter or longer one fails.
    EXPECT_TRUE(std::regex_match(run.dump["stateHash"].get<std::string>(), std::regex("[0-9a-f]{16}")));
    const nlohmann::json& actors = run.dump["actors"];
    ASSERT_TRUE(actors.is_array());
    int customers = 0, chefs = 0, waiters = 0;
    for (const nlohmann::json& a : actors) {
        ASSERT_EQ(a["position"].size(), 3u) << a.dump();
        // The comparison adds 1 when true and 0 when false, so an actor of another kind leaves the
        // three counts alone.
        customers += a["kind"] == "customer";
        chefs += a["kind"] == "chef";
        waiters += a["kind"] == "waiter";
    }
    EXPECT_GE(customers, 1) << actors.dump();
    EXPECT_GE(chefs, 1) << actors.dump();
    EXPECT_GE(waiters, 1) << actors.dump();
}

TEST(StateDumpHash, ADifferentSeedMovesTheActorsAndChangesTheHash) {
    // Separate folders keep the second run from loading the first one's record, which leaves the
    // seed as the only difference.
    TempFolder a;
    TempFolder b;
    const HeadlessRun first = playFor(a, "3");
    const HeadlessRun second = playFor(b, "4");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(first.dump["stateHash"], second.dump["stateHash"]);
    EXPECT_NE(first.dump["actors"], second.dump["actors"]);
}

}  // namespace
