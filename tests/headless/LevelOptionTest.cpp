// --level NAME opens the level of that name, with its look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessRun.h"

// Opens each level in a run of its own and reads back from the dump both the level that was placed
// and its theme. A name resolved to the wrong level fails on the first, a wrong look on the
// second.
TEST(LevelOptionRun, EachAuthoredLevelOpensByName) {
    const std::vector<std::pair<std::string, std::string>> levels{
        {"1", "Street"}, {"2", "Park"}, {"3", "Seaside"}, {"4", "Night"}};
    for (const auto& [name, theme] : levels) {
        SCOPED_TRACE(name);
        TempFolder dir;
        HeadlessRun run = RunHeadless(dir, {"--seconds", "3", "--level", name, "--data-dir", "{dir}/data", "--dump",
                                            "{dir}/dump.json"});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.dump["level"]["placed"], "Level-" + name) << run.dumpText;
        EXPECT_EQ(run.dump["level"]["theme"], theme) << run.dumpText;
    }
}

TEST(LevelOptionRun, BadLevelNamesFailWithAClearMessage) {
    // The first four names are missing or malformed and get the message about the form of a name.
    // "9" is well formed, so it gets the one listing the levels that exist.
    const RefusedRuns cases{
        {{"--level"}, "--level needs a level name"},
        {{"--level", "../levels"}, "--level needs a level name (letters, digits, '-' and '_')"},
        {{"--level", "a b"}, "--level needs a level name"},
        {{"--level", ""}, "--level needs a level name"},
        {{"--level", "9"}, "--level 9: no such level (the levels are 1, 2, 3, 4)"},
    };
    ExpectEachRefused(cases);
}
