// --level NAME opens the level of that name, with its look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessRun.h"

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
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"--level"}, "--level needs a level name"},
        {{"--level", "../levels"}, "--level needs a level name (letters, digits, '-' and '_')"},
        {{"--level", "a b"}, "--level needs a level name"},
        {{"--level", ""}, "--level needs a level name"},
        {{"--level", "9"}, "--level 9: no such level (the levels are 1, 2, 3, 4)"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(args.back());
        TempFolder dir;
        HeadlessRun run = RunHeadless(dir, args);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
    }
}
