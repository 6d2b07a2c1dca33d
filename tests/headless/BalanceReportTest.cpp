/*
 * Runs the headless game with --balance-report and checks the CSV it writes, one row per finished
 * game minute, together with the summary it prints. The rows go through readCsv into a Csv whose
 * cells stay text until num converts them. The figures of the summary are pulled out of the
 * captured output with regular expressions. Short runs check the file's shape, the refusal of bad
 * options and the optional gnuplot picture. Longer runs with fixed seeds hold the game's economy
 * to target ranges, so a change of prices or pacing can fail them though the report itself still
 * works.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include "tests/support/CaseName.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>

#include "HeadlessRun.h"

namespace fs = std::filesystem;

namespace {

// The columns a designer's sheet or plot script relies on, in this order.
const std::vector<std::string> kColumns = {
    "minute", "money", "income", "chefs_bought", "merges", "kitchen_upgrades", "restaurant_upgrades",
    "income_upgrades", "upgrades_total", "served", "angry", "left_queue", "angry_share", "stoves", "tables",
    "chefs", "top_chef_level", "tutorial_step", "stage", "level", "seated", "chairs", "chair_occupancy"};

// Cells are kept as text because "stage" is a word while the other columns read here are numbers.
// num uses at() and stod, so a missing row, an unknown column or a cell that doesn't start with a
// number throws and ends the test instead of reading as 0.
struct Csv {
    std::vector<std::string> header;
    std::vector<std::map<std::string, std::string>> rows;
    double num(std::size_t row, const std::string& col) const { return std::stod(rows.at(row).at(col)); }
};

// Splits at plain commas and knows no quoting. "a,,b" gives three fields with an empty one in the
// middle, but "a,b," gives only two, because getline reports no field after the last comma.
std::vector<std::string> splitLine(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream ss(line);
    std::string field;
    while (std::getline(ss, field, ',')) out.push_back(field);
    return out;
}

// A file that is missing or empty gives a Csv without header or rows rather than an error here;
// callers notice it by comparing the header or the number of rows.
Csv readCsv(const fs::path& path) {
    Csv csv;
    std::ifstream in(path);
    std::string line;
    if (!std::getline(in, line)) return csv;
    csv.header = splitLine(line);
    while (std::getline(in, line)) {
        const auto fields = splitLine(line);
        std::map<std::string, std::string> row;
        // Pairs fields with columns up to the shorter of the two, so a ragged line can't index
        // past the header. The check below then reports the difference, and a cell that is absent
        // makes num throw later.
        for (std::size_t i = 0; i < fields.size() && i < csv.header.size(); ++i) row[csv.header[i]] = fields[i];
        EXPECT_EQ(fields.size(), csv.header.size()) << line;
        csv.rows.push_back(row);
    }
    return csv;
}

// Looks through the folders of PATH for an executable gnuplot without starting a shell. Empty
// entries of PATH are skipped.
bool gnuplotInstalled() {
    const char* path = std::getenv("PATH");
    // getenv gives null when PATH is unset, and a string can't be built from null.
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && ::access((dir + "/gnuplot").c_str(), X_OK) == 0) return true;
    return false;
}

// Seconds of a milestone line such as "  first chef bought: at 41.5 s (0 min 41 s)"; none if not reached.
std::optional<double> milestone(const std::string& output, const std::string& name) {
    // The name goes into the pattern unescaped, so it must hold no characters special to a regex.
    // The name has to match the printed label exactly, up to its colon.
    const std::regex re("  " + name + ": at ([0-9.]+) s");
    std::smatch m;
    if (!std::regex_search(output, m, re)) return std::nullopt;
    return std::stod(m[1]);
}

// The fixed seed makes the short runs repeatable, and {dir} stands for the test's own temporary
// folder, where the CSV is read back.
std::vector<std::string> reportArgs(const std::string& seconds) {
    return {"--balance-report", "{dir}/report.csv", "--seconds", seconds, "--seed", "3", "--data-dir", "{dir}/data"};
}

// Every row must be a consistent snapshot: the totals add up, counts only grow, the share is the share.
void expectConsistent(const Csv& csv) {
    // These columns are running totals, unlike "served" or "income", which count one minute each
    // and may fall from row to row.
    const std::vector<std::string> growing = {"chefs_bought", "merges", "kitchen_upgrades", "restaurant_upgrades",
                                              "income_upgrades", "upgrades_total", "stoves", "tables"};
    for (std::size_t i = 0; i < csv.rows.size(); ++i) {
        SCOPED_TRACE("row of minute " + std::to_string(i + 1));
        // Rows count from 0 and minutes from 1, so row 0 must be minute 1; a skipped or repeated
        // minute shows up here.
        EXPECT_EQ(csv.num(i, "minute"), static_cast<double>(i + 1));
        EXPECT_GE(csv.num(i, "money"), 0);
        EXPECT_GE(csv.num(i, "income"), 0);
        EXPECT_EQ(csv.num(i, "upgrades_total"), csv.num(i, "chefs_bought") + csv.num(i, "merges") +
                                                    csv.num(i, "kitchen_upgrades") + csv.num(i, "restaurant_upgrades") +
                                                    csv.num(i, "income_upgrades"));
        const double share = csv.num(i, "angry_share");
        EXPECT_GE(share, 0.0);
        EXPECT_LE(share, 1.0);
        // Customers who left the queue count as lost just like the angry ones. With 2 angry, 1
        // gone from the queue and 57 served, the share is 3 / 60 = 0.05. A minute in which nobody
        // finished must report 0, and the tolerance leaves room for rounding in the CSV.
        const double unhappy = csv.num(i, "angry") + csv.num(i, "left_queue");
        const double finished = unhappy + csv.num(i, "served");
        EXPECT_NEAR(share, finished > 0 ? unhappy / finished : 0.0, 1e-4);
        EXPECT_GE(csv.num(i, "stoves"), 1);
        EXPECT_GE(csv.num(i, "tables"), 1);
        const double step = csv.num(i, "tutorial_step");
        EXPECT_TRUE(step >= 1 && step <= 5) << step;
        const std::string stage = csv.rows[i].at("stage");
        EXPECT_TRUE(stage == "tutorial" || stage == "expanding" || stage == "expanded") << stage;
        // Holds in both directions: steps 1 to 4 must be the tutorial stage, and step 5 must be
        // one of the two later stages.
        EXPECT_EQ(stage == "tutorial", step < 5) << stage;
        const double occupancy = csv.num(i, "chair_occupancy");
        EXPECT_GE(occupancy, 0.0);
        EXPECT_LE(occupancy, 1.0);
        EXPECT_GE(csv.num(i, "level"), 1);
        // Checked before the skip below, since the level itself may not fall even where the other
        // counts start again.
        if (i > 0) {
            EXPECT_GE(csv.num(i, "level"), csv.num(i - 1, "level"));
        }
        // A new level starts the restaurant again; within a level, what was bought stays bought, and the
        // customers seated were at most the chairs open at the minute's end.
        if (i > 0 && csv.num(i, "level") != csv.num(i - 1, "level")) continue;
        // Stands before the skip of row 0 because it needs no earlier row; the small slack absorbs
        // rounding.
        EXPECT_LE(csv.num(i, "seated"), csv.num(i, "chairs") + 0.01);
        if (i == 0) continue;
        for (const std::string& col : growing) EXPECT_GE(csv.num(i, col), csv.num(i - 1, col)) << col;
        EXPECT_GE(csv.num(i, "tutorial_step"), csv.num(i - 1, "tutorial_step"));
    }
}

TEST(BalanceReport, AShortRunWritesTheHeaderAndOneConsistentRowPerGameMinute) {
    TempFolder dir;
    HeadlessRun run = RunHeadless(dir, reportArgs("300"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Csv csv = readCsv(dir.path() / "report.csv");
    EXPECT_EQ(csv.header, kColumns);
    ASSERT_EQ(csv.rows.size(), 5u) << run.output;
    expectConsistent(csv);
    // The report's own run starts play and the scripted owner buys: customers come, money is earned.
    double served = 0, income = 0;
    // served and income are per minute and have to be added up, while upgrades_total is a running
    // total, so the last row alone is enough for it.
    for (std::size_t i = 0; i < csv.rows.size(); ++i) {
        served += csv.num(i, "served");
        income += csv.num(i, "income");
    }
    EXPECT_GT(served, 5);
    EXPECT_GT(income, 0);
    EXPECT_GT(csv.num(4, "upgrades_total"), 0);
    EXPECT_NE(run.output.find("Balance report: 5 game minutes in"), std::string::npos) << run.output;
    EXPECT_TRUE(milestone(run.output, "first chef bought").has_value()) << run.output;
    EXPECT_NE(run.output.find("highest angry share per stage"), std::string::npos) << run.output;
}

// 150 seconds are two whole minutes and a half; the half must not appear as a third row.
TEST(BalanceReport, AMinuteLeftUnfinishedGetsNoRow) {
    TempFolder dir;
    HeadlessRun run = RunHeadless(dir, reportArgs("150"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Csv csv = readCsv(dir.path() / "report.csv");
    EXPECT_EQ(csv.header, kColumns);
    EXPECT_EQ(csv.rows.size(), 2u);
}

struct BadCase {
    std::string name;
    std::vector<std::string> args;
    std::string outputHas;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of BadCase.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BalanceReportBadOption : public ::testing::TestWithParam<BadCase> {};

TEST_P(BalanceReportBadOption, FailsAtOnceWithAClearMessage) {
    TempFolder dir;
    // Two of the cases name this folder. "nowhere" is deliberately not created, for the case of
    // the missing parent.
    fs::create_directory(dir.path() / "folder");
    HeadlessRun run = RunHeadless(dir, GetParam().args);
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(GetParam().outputHas), std::string::npos) << run.output;
    // The summary's heading must be absent, which shows that no report was completed before the
    // refusal.
    EXPECT_EQ(run.output.find("Balance report:"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BalanceReportBadOption,
    ::testing::Values(
        BadCase{"NoFile", {"--balance-report"}, "--balance-report needs a CSV file"},
        BadCase{"EmptyFile", {"--balance-report", ""}, "--balance-report needs a CSV file"},
        BadCase{"TrailingSlash", {"--balance-report", "{dir}/folder/"}, "not the folder"},
        BadCase{"AnExistingFolder", {"--balance-report", "{dir}/folder"}, "is a folder, not a file"},
        BadCase{"MissingFolder", {"--balance-report", "{dir}/nowhere/report.csv"}, "does not exist"},
        BadCase{"BadSecondsBeside", {"--balance-report", "{dir}/r.csv", "--seconds", "soon"}, "--seconds needs"}),
    testsupport::CaseName());

TEST(BalanceReport, DrawsARealPngBesideTheCsvWhenGnuplotIsInstalled) {
    if (!gnuplotInstalled()) GTEST_SKIP() << "gnuplot is not installed";
    TempFolder dir;
    HeadlessRun run = RunHeadless(dir, reportArgs("120"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(dir.path() / "report.png", std::ios::binary);
    ASSERT_TRUE(in) << run.output;
    // The extra parentheses keep this from being parsed as the declaration of a function.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1000u);
    // The eight bytes that start every PNG file.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_NE(run.output.find("Plot: "), std::string::npos) << run.output;
    // Nothing half-written is left behind.
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().string().find("partial"), std::string::npos) << e.path();
}

TEST(BalanceReport, WithoutGnuplotWritesTheCsvAndSaysThePlotWasSkipped) {
    TempFolder dir;
    fs::create_directory(dir.path() / "emptybin");
    const char* old = std::getenv("PATH");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    const std::string saved = old ? old : "";
    setenv("PATH", (dir.path() / "emptybin").c_str(), 1);
    HeadlessRun run = RunHeadless(dir, reportArgs("60"));
    // Put back before the first ASSERT, which returns from the test on failure and would leave
    // later tests with the empty PATH.
    setenv("PATH", saved.c_str(), 1);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(readCsv(dir.path() / "report.csv").rows.size(), 1u);
    EXPECT_FALSE(fs::exists(dir.path() / "report.png"));
    EXPECT_NE(run.output.find("Plot skipped: gnuplot is not installed"), std::string::npos) << run.output;
}

// Fewer than 15 % leave angry in every 5-minute window of the rows, whatever the stage.
void expectFewAngryInEveryWindow(const Csv& csv) {
    // The first window is rows 0 to 4, minutes 1 to 5; with fewer than five rows nothing is
    // checked. Customers are summed over the window rather than shares averaged, so 1 lost of 2 in
    // one minute and 0 of 98 in the others make 1 %, not 10 %.
    for (std::size_t last = 4; last < csv.rows.size(); ++last) {
        double unhappy = 0, finished = 0;
        for (std::size_t i = last - 4; i <= last; ++i) {
            unhappy += csv.num(i, "angry") + csv.num(i, "left_queue");
            finished += csv.num(i, "angry") + csv.num(i, "left_queue") + csv.num(i, "served");
        }
        EXPECT_LT(finished > 0 ? unhappy / finished : 0.0, 0.15) << "minutes " << last - 3 << " to " << last + 1;
    }
}

// The opening of the authored economy with the scripted owner: the first chef within a minute, the
// tutorial within eight, and few angry customers meanwhile.
TEST(BalanceReport, TheOpeningMeetsItsTargets) {
    for (const char* seed : {"1", "3"}) {
        SCOPED_TRACE(std::string("seed ") + seed);
        TempFolder dir;
        HeadlessRun run = RunHeadless(dir, {"--balance-report", "{dir}/report.csv", "--seconds", "600", "--seed", seed,
                                            "--data-dir", "{dir}/data"});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const auto affordable = milestone(run.output, "first chef affordable");
        ASSERT_TRUE(affordable) << run.output;
        EXPECT_LE(*affordable, 60.0) << run.output;
        const auto tutorial = milestone(run.output, "tutorial done");
        ASSERT_TRUE(tutorial) << run.output;
        EXPECT_LE(*tutorial, 8 * 60.0) << run.output;
        const Csv csv = readCsv(dir.path() / "report.csv");
        ASSERT_EQ(csv.rows.size(), 10u);
        expectConsistent(csv);
        expectFewAngryInEveryWindow(csv);
    }
}

// Seconds of "  level N complete: after 4460.3 s (74 min 20 s) of play"; none if not reached.
std::optional<double> levelTime(const std::string& output, int level) {
    // The time is used below as the length of that level alone, not as time since the start of the
    // run.
    const std::regex re("  level " + std::to_string(level) + " complete: after ([0-9.]+) s");
    std::smatch m;
    if (!std::regex_search(output, m, re)) return std::nullopt;
    return std::stod(m[1]);
}

// The figures of "  first 30 game minutes: earned 13004, 28 purchases, 171 served, 0 lost".
struct Opening {
    // -1 means the line was not found. All four figures come from one match, so they are set
    // together or not at all.
    long earned = -1, purchases = -1, served = -1, lost = -1;
};
Opening opening(const std::string& output) {
    const std::regex re("first 30 game minutes: earned ([0-9]+), ([0-9]+) purchases, ([0-9]+) served, ([0-9]+) lost");
    std::smatch m;
    Opening o;
    if (!std::regex_search(output, m, re)) return o;
    o = {std::stol(m[1]), std::stol(m[2]), std::stol(m[3]), std::stol(m[4])};
    return o;
}

// The highest share lost over the 5-minute windows of the rows, in percent.
double highestWindowShare(const Csv& csv) {
    double highest = 0;
    for (std::size_t last = 4; last < csv.rows.size(); ++last) {
        double unhappy = 0, finished = 0;
        for (std::size_t i = last - 4; i <= last; ++i) {
            unhappy += csv.num(i, "angry") + csv.num(i, "left_queue");
            finished += csv.num(i, "angry") + csv.num(i, "left_queue") + csv.num(i, "served");
        }
        // Windows in which nobody finished are passed over, and fewer than five rows give 0.
        if (finished > 0) highest = std::max(highest, 100 * unhappy / finished);
    }
    return highest;
}

// The scripted owner through five levels from a fresh record, the report's own length (a long run, so the
// instrumented stage of CI leaves it out): every target of the authored economy holds, and the figures
// behind them agree with the rows.
TEST(BalanceReport, TheAuthoredEconomyMeetsItsTargetsThroughFiveLevels) {
    TempFolder dir;
    // No --seconds is given, so the run must reach the fifth level by the report's default length.
    HeadlessRun run = RunHeadless(dir, {"--balance-report", "{dir}/report.csv", "--seed", "3", "--data-dir", "{dir}/data"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Csv csv = readCsv(dir.path() / "report.csv");
    expectConsistent(csv);
    ASSERT_EQ(csv.num(csv.rows.size() - 1, "level"), 5) << "the run ends in the fifth level";
    EXPECT_EQ(run.output.find("MISSES"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("not measured"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Targets (owner):"), std::string::npos) << run.output;
    // The same, from the figures themselves.
    const auto first = levelTime(run.output, 1);
    ASSERT_TRUE(first) << run.output;
    EXPECT_GE(*first, 60 * 60.0);
    EXPECT_LE(*first, 100 * 60.0);
    for (int level = 2; level <= 5; ++level) {
        SCOPED_TRACE(level);
        const auto before = levelTime(run.output, level - 1);
        const auto now = levelTime(run.output, level);
        ASSERT_TRUE(before && now) << run.output;
        // Each level is measured against the one before: after a level of 75 minutes the next may
        // take 60 to 112.5.
        EXPECT_GE(*now / *before, 0.8);
        EXPECT_LE(*now / *before, 1.5);
    }
    for (const char* name : {"kitchen fully expanded", "restaurant fully expanded"}) {
        const auto at = milestone(run.output, name);
        ASSERT_TRUE(at) << name << "\n" << run.output;
        EXPECT_GE(*at, 45 * 60.0) << name;
        EXPECT_LE(*at, 90 * 60.0) << name;
    }
    EXPECT_LT(highestWindowShare(csv), 5.0) << "a player who keeps buying loses under 5 % in every window";
    // Chairs at full expansion in the first level, from the rows: at least three in four taken.
    double occupancy = 0;
    int minutes = 0;
    // A minute counts only if the next row is still in level 1. This drops the minute before the
    // level changes, and the test of i + 1 must come before that row is read.
    for (std::size_t i = 0; i < csv.rows.size(); ++i)
        if (csv.num(i, "level") == 1 && csv.rows[i].at("stage") == "expanded" && i + 1 < csv.rows.size() &&
            csv.num(i + 1, "level") == 1) {
            occupancy += csv.num(i, "chair_occupancy");
            ++minutes;
        }
    // Also keeps the division below from having no minutes to divide by.
    ASSERT_GT(minutes, 5);
    EXPECT_GE(occupancy / minutes, 0.75);
}

// Players of other habits over the first 30 game minutes (a long run): buying pays three times over,
// buying only chefs or nothing loses customers for want of a table, and a player who stops buying after the
// tutorial sees the restaurant fall behind.
TEST(BalanceReport, EachHabitSeesWhatItsBuyingBrings) {
    // Each habit plays in a fresh folder, so no save carries over from one to the next. The checks
    // inside are EXPECT because ASSERT can't be used in a function that returns a value.
    auto play = [](const std::string& habit, const std::string& seconds, Csv* csv) {
        TempFolder dir;
        HeadlessRun run = RunHeadless(dir, {"--balance-report", "{dir}/report.csv", "--player", habit, "--seconds", seconds,
                                            "--seed", "3", "--data-dir", "{dir}/data"});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("player: " + habit), std::string::npos) << run.output;
        if (csv) *csv = readCsv(dir.path() / "report.csv");
        return run.output;
    };
    const Opening owner = opening(play("owner", "1800", nullptr));
    const Opening none = opening(play("none", "1800", nullptr));
    Csv chefsRows;
    const Opening chefs = opening(play("chefs-only", "1800", &chefsRows));
    const Opening chefsTables = opening(play("chefs-tables", "1800", nullptr));
    Csv neglectRows;
    // Runs 40 minutes instead of 30, leaving time for the losses to build up once buying has
    // stopped.
    const std::string neglected = play("neglect:15", "2400", &neglectRows);
    // Catches the -1 of a summary line that was not found, before the figures are compared.
    for (const Opening* o : {&owner, &none, &chefs, &chefsTables}) ASSERT_GE(o->earned, 0);
    EXPECT_GE(owner.earned, 3 * none.earned) << owner.earned << " against " << none.earned;
    EXPECT_EQ(none.purchases, 0);
    EXPECT_GT(owner.purchases, 20);
    EXPECT_GT(owner.served, none.served);
    EXPECT_EQ(owner.lost, 0);
    EXPECT_GT(none.lost, 0) << "the starting tables are too few for the customers who come";
    EXPECT_GT(chefs.lost, 0);
    // The two starting tables must remain the only ones in each row, which ties the losses above
    // to the lack of seats.
    for (std::size_t i = 0; i < chefsRows.rows.size(); ++i) EXPECT_EQ(chefsRows.num(i, "tables"), 2);
    EXPECT_GT(chefsTables.earned, none.earned);
    EXPECT_GE(highestWindowShare(neglectRows), 5.0) << neglected;
    EXPECT_NE(neglected.find("holds: at least 5 % lost"), std::string::npos) << neglected;
}

}  // namespace
