/*
 * Measures a run minute by minute and reports it as a CSV, a summary with targets, and a gnuplot
 * picture. observe() is meant for every frame: it notes milestones, follows the goal level,
 * samples the chairs and closes a row at each full game minute. A listener on executed actions
 * collects purchase times alongside, which followLevel turns into waiting times. finish() then
 * writes the CSV, prints the summary and draws the plot from the written file. Per-minute sums are
 * cleared by makeRow, per-level ones by followLevel, so the two kinds must stay separate.
 */
#include "BalanceReport.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <ostream>
#include <sstream>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/io/FileSystem.h"
#include "game/data/GlobalVariables.h"
#include "game/data/ActionDispatcher.h"
#include "game/data/UpgradeTrack.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/WelcomeBack.h"
#include "game/flow/GameStateAdapter.h"
#include "game/flow/GameStateManager.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/RestarauntManager.h"

namespace stdfs = std::filesystem;

namespace {

// The kitchen and the dining room are fully grown at these button levels even if the layout had more.
constexpr int kKitchenMaxLevel = 4;
constexpr int kRestaurantMaxLevel = 10;

// Locale-free number text: the CSV and the summary must not depend on the platform's decimal separator.
std::string fixed(double value, int precision) {
    // If the text does not fit the buffer, to_chars reports an error and the result is "0", so a
    // column is never left empty.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, precision);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// Shows the exact seconds and a rounded-down reading: 125.5 gives "125.5 s (2 min 5 s)".
std::string clock(double seconds) {
    const long long whole = static_cast<long long>(seconds);
    return fixed(seconds, 1) + " s (" + std::to_string(whole / 60) + " min " + std::to_string(whole % 60) + " s)";
}

// Takes a fraction, not a percentage: 0.125 becomes "12.5 %".
std::string percent(double share) { return fixed(100.0 * share, 1) + " %"; }

// The order here is the order of the CSV columns. csvText lists its fields by hand in the same
// order, and the plot finds its columns by position in this table, so a new column must go into
// both places at the same spot.
const char* const kColumns[] = {"minute",   "money",          "income",          "chefs_bought",
                                "merges",   "kitchen_upgrades", "restaurant_upgrades", "income_upgrades",
                                "upgrades_total", "served",   "angry",           "left_queue",
                                "angry_share", "stoves",      "tables",          "chefs",
                                "top_chef_level", "tutorial_step", "stage",      "level",
                                "seated",   "chairs",         "chair_occupancy"};

// Counts from 1 as gnuplot does, so "money" is 2. An unknown name gives 0, which gnuplot would
// take as the row number rather than reject, so a misspelt name shows up as a wrong curve.
int column(const std::string& name) {
    for (std::size_t i = 0; i < std::size(kColumns); ++i)
        if (name == kColumns[i]) return static_cast<int>(i) + 1;
    return 0;
}

// A single-quoted gnuplot string: a quote inside is written twice.
std::string gnuplotString(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

// Searches PATH in order and returns the first match, or an empty string when PATH is unset or
// nothing fits. Empty PATH entries, which a shell would read as the current directory, are
// skipped.
std::string findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        const std::string candidate = dir + "/" + name;
        std::error_code ec;
        // The regular-file test is needed besides access(), because a directory can carry the
        // execute permission too. The error_code overload keeps an unreadable directory from
        // throwing.
        if (stdfs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// Runs a program with a file as its only argument, its output going to our error stream's descriptor.
int runProgram(const std::string& program, const std::string& argument) {
    // The program is started without a shell, so spaces or quotes in the paths need no escaping.
    // If execl fails, the child leaves with 127 through _exit, which does not flush output buffers
    // copied from the parent a second time.
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        ::dup2(STDERR_FILENO, STDOUT_FILENO);
        ::execl(program.c_str(), program.c_str(), argument.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    // A signal may interrupt the wait without the child having ended, so EINTR means waiting
    // again; other errors give up.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    // A child ended by a signal has no exit code and is reported as -1, the same as a failed fork.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Requires content beyond the eight signature bytes, so neither an empty file nor a bare signature
// passes. It does not check that the picture is complete.
bool isPng(const std::string& path) {
    const auto bytes = engine::fs::readFile(path);
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    return bytes && bytes->size() > 8 && bytes->compare(0, 8, kSignature, 8) == 0;
}

}  // namespace

// Only the extension changes, so the plot lands beside the CSV: "out/run.csv" gives "out/run.png".
std::string BalanceReport::PlotPath(const std::string& csvPath) {
    return stdfs::path(csvPath).replace_extension(".png").string();
}

std::string BalanceReport::CsvHeader() {
    std::string header;
    for (const char* c : kColumns) header += (header.empty() ? "" : ",") + std::string(c);
    return header;
}

BalanceReport::BalanceReport(std::string csvPath, content::PlayerHabit habit, bool untilLevels)
    : csvPath_(std::move(csvPath)), habit_(habit), untilLevels_(untilLevels) {}

// The listener captures this object, so it has to be removed before the report is gone. A report
// that never observed a frame has no world and nothing to remove.
BalanceReport::~BalanceReport() {
    if (world_)
        if (ActionDispatcher* actions = world_->findSubsystem<ActionDispatcher>()) actions->RemoveListener(actionListener_);
}

// Called by the first observe(), so purchases made before that frame are not recorded.
void BalanceReport::attach(engine::World& world) {
    world_ = &world;
    // Every purchase, by the play seconds into its level: the waits between them.
    actionListener_ = ActionDispatcher::Of(world).AddListener([this](const ExecutedAction& a) {
        for (const UpgradeTrack* track : UpgradeTrack::All()) {
            if (a.name != track->action) continue;
            // Two clocks are in use: the purchase mark counts play seconds within the level, while
            // the early-purchase count goes by the world's time since it started.
            if (const auto& data = GlobalVariables::GameData) purchasesAt_.push_back(data->levelPlaySeconds);
            if (world_ && world_->time().time < 60.0 * kEarningsMinutes) ++earlyPurchases_;
        }
    });
}

// These are running totals for the whole run; makeRow subtracts the previous reading to get one
// minute's share.
BalanceReport::Counters BalanceReport::counters(engine::World& world) const {
    const engine::Stats& s = world.stats();
    return {s.get("moneyEarned"), s.get("customersServed"), s.get("customersAngry"), s.get("customersLeftQueue")};
}

namespace {

// Full by level or by stoves, whichever comes first. The stored count is one less than the stoves
// in use, so a layout of 4 is full at 3. A layout count of 0 means not yet known and leaves only
// the level test.
bool kitchenFull(const GameData& d, int stoves) { return d.currKitchenLevel >= kKitchenMaxLevel || (stoves > 0 && d.currKitchenStoves + 1 >= stoves); }
bool diningFull(const GameData& d, int tables) { return d.currResLevel >= kRestaurantMaxLevel || (tables > 0 && d.currResTables + 1 >= tables); }

}  // namespace

// Each milestone is an optional that is filled once, with the time of the first frame on which its
// condition is seen to hold.
void BalanceReport::checkMilestones(engine::World& world, double now) {
    const auto& data = GlobalVariables::GameData;
    if (!data) return;
    const GameData& d = *data;
    // The layout is counted once; while the count is still 0 the search is repeated on each frame,
    // so a restaurant that appears later is still found.
    if (stoveCount_ == 0)
        if (auto* rest = world.findObjectOfType<RestarauntManager>()) {
            stoveCount_ = static_cast<int>(rest->stovelist.size());
            tableCount_ = static_cast<int>(rest->tablelist.size());
        }
    // The opening's milestones are those of the first level.
    if (!levels_.empty()) return;
    // Owning a chef also counts as having been able to afford one, because the money may already
    // be spent by the time this check runs.
    if (!firstChefAffordableAt_ && (d.currChefAmount > 0 || (MoneyManager::instance &&
                                                             MoneyManager::instance->HasMoney(d.chefCost))))
        firstChefAffordableAt_ = now;
    if (!firstChefAt_ && d.currChefAmount > 0) firstChefAt_ = now;
    // Either reaching step 5 or having the tutorial switched off counts as done, so a run that
    // starts without it gets this milestone on its first checked frame.
    if (!tutorialDoneAt_ && (d.tutLevel >= 5 || !d.ShowTut)) tutorialDoneAt_ = now;
    if (!kitchenExpandedAt_ && kitchenFull(d, stoveCount_)) kitchenExpandedAt_ = now;
    if (!restaurantExpandedAt_ && diningFull(d, tableCount_)) restaurantExpandedAt_ = now;
}

// The scene is searched only while no manager is held; callers must still expect null.
const CustomerManager* BalanceReport::customers(engine::World& world) {
    if (!customers_) customers_ = world.findObjectOfType<CustomerManager>();
    return customers_.get();
}

void BalanceReport::sampleChairs(engine::World& world) {
    const CustomerManager* customers = this->customers(world);
    // Frames outside play are not sampled, so they do not pull the averages down. The manager
    // instance is tested before the adapter is asked for the state.
    if (!customers || !GameStateManager::Instance || !GameStateAdapter().CheckGameState(GameStates::PLAYING)) return;
    const auto chairs = static_cast<double>(customers->customerSitPosList.size());
    if (chairs <= 0) return;
    // Taken chairs are all chairs minus the free ones: 8 chairs with 3 free make 5 seated and a
    // share of 0.625.
    const double seated = chairs - static_cast<double>(customers->customerAvailableSitPosList.size());
    seatedSum_ += seated;
    occupancySum_ += seated / chairs;
    ++chairSamples_;
    const auto& data = GlobalVariables::GameData;
    // Samples at full expansion are also summed separately, because they are averaged over a level
    // and not over a minute.
    if (data && kitchenFull(*data, stoveCount_) && diningFull(*data, tableCount_)) {
        expandedOccupancySum_ += seated / chairs;
        ++expandedSamples_;
    }
}

void BalanceReport::followLevel(engine::World& world, double now) {
    const auto& data = GlobalVariables::GameData;
    if (!data) return;
    const GameData& d = *data;
    // The first reading takes the saved progress as its baseline, so levels finished before this
    // run are not reported as new. While the goal level is 0 the baseline is taken again on each
    // frame.
    if (level_ == 0) {
        level_ = d.goalLevel;
        levelsSeen_ = d.levelsCompleted;
    }
    // The completion is handled before the change of goal level below, because that step clears
    // the purchases and chair sums the figures are made from.
    if (d.levelsCompleted > levelsSeen_) {
        levelsSeen_ = d.levelsCompleted;
        LevelFigures f;
        f.level = d.goalLevel;
        f.playSeconds = d.levelPlaySeconds;
        f.completedAt = now;
        f.served = d.levelServed;
        f.earned = d.levelEarned;
        f.incomeRate = d.recentIncomeRate;
        // Waits: from the level's start to its first purchase, between purchases, and from the last one to
        // the completion.
        double from = 0;
        // The completion is added as a last mark. Purchases at 30 s and 200 s with completion at
        // 500 s give waits of 30, 170 and 300 s, so the longest is 300 s and ends at 500 s.
        std::vector<double> marks = purchasesAt_;
        marks.push_back(f.playSeconds);
        for (double at : marks) {
            if (at - from > f.longestWait) {
                f.longestWait = at - from;
                f.longestWaitEnd = at;
            }
            // Taking the maximum keeps the start of the next wait from moving backwards should a
            // mark be smaller than the one before.
            from = std::max(from, at);
        }
        // Without a sample at full expansion the occupancy stays empty, which the summary shows as
        // not measured rather than 0 %.
        if (expandedSamples_ > 0) f.occupancy = expandedOccupancySum_ / expandedSamples_;
        levels_.push_back(f);
        // The rules are kept now as well as in finish(), which may no longer find the object when
        // the run ends.
        if (const WelcomeBack* away = world.findObjectOfType<WelcomeBack>(true)) awayRules_ = away->Rules;
        purchasesAt_.clear();
        expandedOccupancySum_ = 0;
        expandedSamples_ = 0;
    }
    if (d.goalLevel != 0 && d.goalLevel != level_) {
        // The next level: its purchases and chairs from its start.
        level_ = d.goalLevel;
        purchasesAt_.clear();
        expandedOccupancySum_ = 0;
        expandedSamples_ = 0;
    }
}

// Closes a minute as well as describing it: it moves the counter baseline and clears the chair
// sums. It must therefore run exactly once per row and in order.
BalanceReport::Row BalanceReport::makeRow(engine::World& world, int minute) {
    Row r;
    r.minute = minute;
    const Counters now = counters(world);
    // Totals of 1200 and then 1500 earned give this minute an income of 300.
    r.income = now.earned - last_.earned;
    r.served = now.served - last_.served;
    r.angry = now.angry - last_.angry;
    r.leftQueue = now.leftQueue - last_.leftQueue;
    last_ = now;
    // Customers who left the queue count as lost along with the angry ones: 8 served, 1 angry and
    // 1 gone from the queue make 2 of 10, or 0.2. A minute in which nobody finished counts as 0.
    const std::int64_t unhappy = r.angry + r.leftQueue;
    const std::int64_t finished = r.served + unhappy;
    r.angryShare = finished > 0 ? static_cast<double>(unhappy) / static_cast<double>(finished) : 0.0;
    if (MoneyManager* m = MoneyManager::instance.get()) r.money = m->moneyAmount;
    bool expanded = false;
    if (const auto& data = GlobalVariables::GameData) {
        const GameData& d = *data;
        // The saved amount stands in only when there is no money manager, whose live figure is
        // preferred.
        if (!MoneyManager::instance) r.money = d.Player.Money;
        r.chefsBought = d.currChefAmount;
        // Merge level 1 means no merge yet, and the lower bound keeps a level of 0 from giving -1.
        r.merges = std::max(0, d.mergeLevel - 1);
        r.kitchenUpgrades = d.currKitchenLevel;
        r.restaurantUpgrades = d.currResLevel;
        r.incomeUpgrades = d.currIncomeLevel;
        r.upgradesTotal = r.chefsBought + r.merges + r.kitchenUpgrades + r.restaurantUpgrades + r.incomeUpgrades;
        r.stoves = d.currKitchenStoves + 1;
        r.tables = d.currResTables + 1;
        // Each index holds the number of chefs one level above it: {2, 0, 1} is two chefs of level
        // 1 and one of level 3, so 3 chefs with a top level of 3.
        r.chefs = std::accumulate(d.chefsListGlobal.begin(), d.chefsListGlobal.end(), 0);
        for (std::size_t i = 0; i < d.chefsListGlobal.size(); ++i)
            if (d.chefsListGlobal[i] > 0) r.topChefLevel = static_cast<int>(i) + 1;
        // A tutorial that is not shown is written as step 5, so that such minutes do not fall into
        // the "tutorial" stage below.
        r.tutorialStep = d.ShowTut ? d.tutLevel : 5;
        r.level = std::max(1, d.goalLevel);
        expanded = kitchenFull(d, stoveCount_) && diningFull(d, tableCount_);
    }
    if (const CustomerManager* c = customers(world)) r.chairs = static_cast<int>(c->customerSitPosList.size());
    // The averages cover sampled frames only; a minute with no sample keeps the row's defaults and
    // avoids a division by zero.
    if (chairSamples_ > 0) {
        r.seated = seatedSum_ / chairSamples_;
        r.chairOccupancy = occupancySum_ / chairSamples_;
    }
    // The sums for full expansion are left alone here, since they run until the level ends.
    seatedSum_ = occupancySum_ = 0;
    chairSamples_ = 0;
    // The tutorial takes precedence, so a minute within it is never labelled "expanded", whatever
    // has been built.
    if (r.tutorialStep < 5) r.stage = "tutorial";
    else if (expanded) r.stage = "expanded";
    else r.stage = "expanding";
    return r;
}

void BalanceReport::observe(engine::World& world) {
    if (!world_) attach(world);
    const double now = world.time().time;
    // Half a frame of slack: frame times add up in floats, so the last frame of a minute may end a hair
    // short of the boundary.
    const double slack = 0.5 * static_cast<double>(world.time().deltaTime);
    // The order matters: the milestones count the stoves and tables that the chair sampling
    // compares against, and the level is followed first so that a frame opening a new level adds
    // its chairs to that level.
    checkMilestones(world, now);
    followLevel(world, now);
    sampleChairs(world);
    // Row n is due at n times 60 s. A frame that jumps over several boundaries yields a row for
    // each: the first takes all the counter changes, the following ones show none.
    while (now + slack >= 60.0 * static_cast<double>(rows_.size() + 1))
        rows_.push_back(makeRow(world, static_cast<int>(rows_.size()) + 1));
}

std::string BalanceReport::csvText() const {
    std::string out = CsvHeader() + "\n";
    for (const Row& r : rows_) {
        // The values need no CSV quoting: they are numbers without a locale's comma, plus a stage
        // that is one of three plain words.
        const std::string fields[] = {std::to_string(r.minute),
                                      std::to_string(r.money),
                                      std::to_string(r.income),
                                      std::to_string(r.chefsBought),
                                      std::to_string(r.merges),
                                      std::to_string(r.kitchenUpgrades),
                                      std::to_string(r.restaurantUpgrades),
                                      std::to_string(r.incomeUpgrades),
                                      std::to_string(r.upgradesTotal),
                                      std::to_string(r.served),
                                      std::to_string(r.angry),
                                      std::to_string(r.leftQueue),
                                      fixed(r.angryShare, 4),
                                      std::to_string(r.stoves),
                                      std::to_string(r.tables),
                                      std::to_string(r.chefs),
                                      std::to_string(r.topChefLevel),
                                      std::to_string(r.tutorialStep),
                                      r.stage,
                                      std::to_string(r.level),
                                      fixed(r.seated, 2),
                                      std::to_string(r.chairs),
                                      fixed(r.chairOccupancy, 4)};
        std::string line;
        // The separator depends on the line being non-empty, which works because the first field,
        // the minute, always has text.
        for (const std::string& f : fields) line += (line.empty() ? "" : ",") + f;
        out += line + "\n";
    }
    return out;
}

// A missing gnuplot or a run without a full minute skips the plot and still returns true; false is
// kept for a plot that was attempted and failed. The CSV must already be on disk, as the script
// reads it by path.
bool BalanceReport::drawPlot(std::ostream& out, std::ostream& err) const {
    const std::string gnuplot = findProgram("gnuplot");
    if (gnuplot.empty()) {
        out << "Plot skipped: gnuplot is not installed (Debian package gnuplot-nox); the CSV is complete.\n";
        return true;
    }
    if (rows_.empty()) {
        out << "Plot skipped: the run was shorter than one game minute.\n";
        return true;
    }
    const std::string png = PlotPath(csvPath_);
    // gnuplot writes by name: give it a file this run made fresh, so nothing planted beside the plot
    // can redirect the picture.
    std::string error;
    // A bare file name has an empty parent path, which stands for the current directory.
    const std::string folder = stdfs::path(png).parent_path().empty() ? std::string(".")
                                                                       : stdfs::path(png).parent_path().string();
    // The temporary file sits in the plot's own folder, so the final rename stays on one file
    // system and can replace the old picture in a single step.
    const std::string partial =
        engine::fs::createTemporaryFile(folder, "." + stdfs::path(png).filename().string() + ".partial", &error);
    if (partial.empty()) {
        err << "game-headless: cannot draw the plot " << png << ": " << error << "\n";
        return false;
    }
    const std::string script = partial + ".gp";
    auto col = [](const char* name) { return std::to_string(column(name)); };
    std::ostringstream gp;
    // Each data curve skips the CSV's header line. Shares are multiplied by 100 to fit the 0 to
    // 100 axis and its limit lines, so the angry share in column 13 is plotted as 100*$13.
    gp << "if (strstrt(GPVAL_TERMINALS, 'pngcairo') > 0) { set terminal pngcairo size 1400,1000 font ',10' }"
          " else { set terminal png size 1400,1000 }\n"
       << "set output " << gnuplotString(partial) << "\n"
       << "set datafile separator ','\n"
       << "set key top left\nset grid\nset xlabel 'game minute'\n"
       << "set multiplot layout 2,2 title " << gnuplotString("Balance report: " + stdfs::path(csvPath_).filename().string()) << "\n"
       << "data = " << gnuplotString(csvPath_) << "\n"
       << "set title 'Money and income'\nset ylabel 'money'\nset y2label 'income per minute'\n"
          "set ytics nomirror\nset y2tics\n"
       << "plot data using " << col("minute") << ":" << col("money") << " skip 1 with lines lw 2 title 'money', \\\n"
       << "     data using " << col("minute") << ":" << col("income") << " skip 1 axes x1y2 with lines title 'income per minute'\n"
       << "unset y2label\nunset y2tics\nset ytics mirror\n"
       // Counts from 0 with a unit of room above the highest, so a count that never changes (a player who
       // buys nothing, two tables all along) is a line inside the frame, not one hidden on its edge.
       << "set yrange [0:*]\nset offsets 0, 0, 1, 0\n"
       << "set title 'Upgrades bought'\nset ylabel 'count'\n"
       << "plot data using " << col("minute") << ":" << col("chefs_bought") << " skip 1 with steps title 'chefs', \\\n"
       << "     data using " << col("minute") << ":" << col("merges") << " skip 1 with steps title 'merges', \\\n"
       << "     data using " << col("minute") << ":" << col("kitchen_upgrades") << " skip 1 with steps title 'kitchen', \\\n"
       << "     data using " << col("minute") << ":" << col("restaurant_upgrades") << " skip 1 with steps title 'restaurant', \\\n"
       << "     data using " << col("minute") << ":" << col("income_upgrades") << " skip 1 with steps title 'income'\n"
       << "set title 'Customers lost and chairs taken (per minute)'\nset ylabel 'share %'\nset yrange [0:100]\n"
       << "plot data using " << col("minute") << ":(100*$" << col("angry_share") << ") skip 1 with impulses lw 3 title 'lost (angry or no table)', \\\n"
       << "     data using " << col("minute") << ":(100*$" << col("chair_occupancy") << ") skip 1 with lines title 'chairs taken', \\\n"
       << "     15 with lines dashtype 2 title 'lost: limit 15 %', \\\n"
       << "     75 with lines dashtype 3 title 'chairs at full expansion: at least 75 %'\n"
       << "set yrange [0:*]\n"
       << "set title 'Restaurant stage'\nset ylabel 'count'\n"
       << "plot data using " << col("minute") << ":" << col("stoves") << " skip 1 with steps title 'stoves', \\\n"
       << "     data using " << col("minute") << ":" << col("tables") << " skip 1 with steps title 'tables', \\\n"
       << "     data using " << col("minute") << ":" << col("chefs") << " skip 1 with steps title 'chefs', \\\n"
       << "     data using " << col("minute") << ":" << col("tutorial_step") << " skip 1 with steps title 'tutorial step'\n"
       << "unset multiplot\nset output\n";
    // The empty picture file already exists by now, so a failure to write the script has to remove
    // it as well.
    if (!engine::fs::writeFileAtomic(script, gp.str(), &error)) {
        std::error_code ec;
        stdfs::remove(partial, ec);
        err << "game-headless: cannot write the plot script " << script << ": " << error << "\n";
        return false;
    }
    const int code = runProgram(gnuplot, script);
    std::error_code ec;
    // The script is removed whether or not gnuplot succeeded.
    stdfs::remove(script, ec);
    // gnuplot writes the picture under a temporary name; only a whole PNG replaces an earlier plot.
    if (code != 0 || !isPng(partial)) {
        stdfs::remove(partial, ec);
        err << "game-headless: gnuplot could not draw " << png << " (exit code " << code << ")\n";
        return false;
    }
    stdfs::rename(partial, png, ec);
    if (ec) {
        stdfs::remove(partial, ec);
        err << "game-headless: cannot write the plot " << png << "\n";
        return false;
    }
    out << "Plot: " << png << "\n";
    return true;
}

// Slides a window over the rows and pools the customers within it instead of averaging the shares:
// minutes with 1 of 1 lost and 0 of 9 lost together give 10 %, not 50 %. Fewer rows than the
// window size shrink the window to what there is. The second value is the minute on which the
// highest window ends, or 0 without rows.
std::pair<double, int> BalanceReport::highestShare(const std::vector<const Row*>& rows) {
    if (rows.empty()) return {0, 0};
    const std::size_t window = std::min<std::size_t>(kWindowMinutes, rows.size());
    double highest = 0;
    int endMinute = 0;
    for (std::size_t last = window - 1; last < rows.size(); ++last) {
        std::int64_t unhappy = 0, finished = 0;
        // The indices are unsigned: adding 1 before subtracting the window keeps the first start
        // at 0 instead of wrapping around.
        for (std::size_t i = last + 1 - window; i <= last; ++i) {
            unhappy += rows[i]->angry + rows[i]->leftQueue;
            finished += rows[i]->served + rows[i]->angry + rows[i]->leftQueue;
        }
        const double share = finished > 0 ? static_cast<double>(unhappy) / static_cast<double>(finished) : 0.0;
        // An end minute of 0 marks the first window, so a run that lost nobody still names one.
        // The strict comparison keeps the earliest of equal windows.
        if (endMinute == 0 || share > highest) {
            highest = share;
            endMinute = rows[last]->minute;
        }
    }
    return {highest, endMinute};
}

namespace {

// Fractions are dropped, not rounded: 605.9 gives "10 min 5 s".
std::string minutes(double seconds) {
    const long long whole = static_cast<long long>(seconds);
    return std::to_string(whole / 60) + " min " + std::to_string(whole % 60) + " s";
}

// The window size is worked out as in highestShare, so callers must pass the size of the same row
// list. A window of 5 ending at minute 12 reads "minutes 8-12".
std::string windowText(const std::pair<double, int>& share, std::size_t rows) {
    const int window = static_cast<int>(std::min<std::size_t>(BalanceReport::kWindowMinutes, rows));
    return percent(share.first) + " (minutes " + std::to_string(share.second - window + 1) + "-" +
           std::to_string(share.second) + ")";
}

}  // namespace

void BalanceReport::printMilestones(std::ostream& out) const {
    auto at = [](const std::optional<double>& t) { return t ? "at " + clock(*t) : std::string("not reached"); };
    out << "Balance milestones (game time since the start of the run; player: " << habit_.Name() << "):\n"
        << "  first chef affordable: " << at(firstChefAffordableAt_) << "\n"
        << "  first chef bought: " << at(firstChefAt_) << "\n"
        << "  tutorial done: " << at(tutorialDoneAt_) << "\n"
        << "  kitchen fully expanded: " << at(kitchenExpandedAt_) << "\n"
        << "  restaurant fully expanded: " << at(restaurantExpandedAt_) << "\n"
        << "  highest angry share per stage (" << kWindowMinutes << "-minute windows):";
    bool any = false;
    // A stage without a full minute is left out of the line. The collected pointers refer into
    // rows_, which does not change while the summary is printed.
    for (const char* stage : {"tutorial", "expanding", "expanded"}) {
        std::vector<const Row*> rows;
        for (const Row& r : rows_)
            if (r.stage == stage) rows.push_back(&r);
        if (rows.empty()) continue;
        out << (any ? "," : "") << " " << stage << " " << windowText(highestShare(rows), rows.size());
        any = true;
    }
    out << (any ? "\n" : " no full minute played\n");
    std::vector<const Row*> all;
    for (const Row& r : rows_) all.push_back(&r);
    if (!all.empty()) out << "  highest share lost in any " << kWindowMinutes << "-minute window: " << windowText(highestShare(all), all.size()) << "\n";

    // What the first kEarningsMinutes minutes earned: the habits are compared by it.
    if (rows_.size() >= static_cast<std::size_t>(kEarningsMinutes)) {
        // Shown only when that many full minutes exist, so that runs are compared over the same
        // stretch; the listener limits the early purchases to it too.
        std::int64_t earned = 0, served = 0, lost = 0;
        for (int i = 0; i < kEarningsMinutes; ++i) {
            earned += rows_[static_cast<std::size_t>(i)].income;
            served += rows_[static_cast<std::size_t>(i)].served;
            lost += rows_[static_cast<std::size_t>(i)].angry + rows_[static_cast<std::size_t>(i)].leftQueue;
        }
        out << "  first " << kEarningsMinutes << " game minutes: earned " << earned << ", " << earlyPurchases_
            << " purchases, " << served << " served, " << lost << " lost\n";
    }
    for (const LevelFigures& f : levels_) {
        out << "  level " << f.level << " complete: after " << clock(f.playSeconds) << " of play (at " << clock(f.completedAt)
            << "), " << f.served << " served, " << f.earned << " earned; longest wait between purchases "
            << minutes(f.longestWait) << " (to " << minutes(f.longestWaitEnd) << " into the level)";
        if (f.occupancy) out << "; chair occupancy at full expansion " << percent(*f.occupancy);
        out << "\n";
    }
    // The example uses the first level completed during this run, which need not be level 1 if the
    // run began from a later save.
    if (!levels_.empty()) {
        const LevelFigures& first = levels_.front();
        out << "  welcome back at level " << first.level << "'s income when completed (" << fixed(first.incomeRate, 1)
            << " a game minute, " << fixed(awayRules_.factor * 100, 0) << " % of it, at most "
            << fixed(awayRules_.capMinutes / 60, 1) << " h):";
        // The rules work in minutes, so the hours are converted: 4 h are passed as 240.
        for (int hours : {1, 4, 8})
            out << (hours == 1 ? " " : ", ") << "after " << hours << " h "
                << AwayEarnings::Earned(first.incomeRate, 60.0 * hours, awayRules_);
        out << "\n";
    }
    printTargets(out);
}

void BalanceReport::printTargets(std::ostream& out) const {
    // Each target is one of three things: it holds, it is missed, or this run gave nothing to
    // judge it by.
    std::vector<std::pair<std::string, std::optional<bool>>> targets;  // none: not measured by this run
    auto judge = [&](const std::string& what, std::optional<bool> holds) { targets.emplace_back(what, holds); };
    std::vector<const Row*> all;
    for (const Row& r : rows_) all.push_back(&r);
    // Gives null for a level not completed during this run; the pointer stays good because levels_
    // is not changed here.
    const auto level = [&](int n) -> const LevelFigures* {
        for (const LevelFigures& f : levels_)
            if (f.level == n) return &f;
        return nullptr;
    };
    // The limits depend on how the simulated player behaves; a habit other than the two handled
    // here has no targets and prints no block.
    if (habit_.kind == content::PlayerHabit::Kind::Owner) {
        // A milestone that was never reached counts as missed, not as unmeasured, even when the
        // run was short. The per-level targets further down make that distinction instead.
        judge("first chef affordable within 60 s: " + (firstChefAffordableAt_ ? clock(*firstChefAffordableAt_) : "never"),
              firstChefAffordableAt_ && *firstChefAffordableAt_ <= 60);
        judge("tutorial done within 8 min: " + (tutorialDoneAt_ ? clock(*tutorialDoneAt_) : "never"),
              tutorialDoneAt_ && *tutorialDoneAt_ <= 8 * 60);
        for (const auto& [name, t] : {std::pair{"kitchen", kitchenExpandedAt_}, std::pair{"dining room", restaurantExpandedAt_}})
            judge(std::string(name) + " fully expanded after 45 to 90 min: " + (t ? clock(*t) : "never"),
                  t && *t >= 45 * 60 && *t <= 90 * 60);
        bool stagesBelow = true;
        for (const char* stage : {"tutorial", "expanding", "expanded"}) {
            std::vector<const Row*> rows;
            for (const Row& r : rows_)
                if (r.stage == stage) rows.push_back(&r);
            // A stage the run never entered yields a share of 0 and so cannot fail this target.
            if (highestShare(rows).first >= 0.15) stagesBelow = false;
        }
        judge("fewer than 15 % lost in every stage", rows_.empty() ? std::nullopt : std::optional<bool>(stagesBelow));
        const auto lost = highestShare(all);
        judge("under 5 % lost in every " + std::to_string(kWindowMinutes) + "-minute window: at most " +
                  (all.empty() ? std::string("-") : windowText(lost, all.size())),
              all.empty() ? std::nullopt : std::optional<bool>(lost.first < 0.05));
        const LevelFigures* first = level(1);
        judge("level 1 complete within 60 to 100 min: " + (first ? clock(first->playSeconds) : std::string("not reached")),
              first ? std::optional<bool>(first->playSeconds >= 60 * 60 && first->playSeconds <= 100 * 60) : std::nullopt);
        for (int n = 2; n <= kLevels; ++n) {
            const LevelFigures* before = level(n - 1);
            const LevelFigures* now = level(n);
            if (!before || !now) {
                judge("level " + std::to_string(n) + " within 0.8 to 1.5 times level " + std::to_string(n - 1) + ": not reached", std::nullopt);
                continue;
            }
            // 4000 s for one level and 5000 s for the next give 1.25, which is within the range.
            const double ratio = now->playSeconds / before->playSeconds;
            judge("level " + std::to_string(n) + " within 0.8 to 1.5 times level " + std::to_string(n - 1) + ": " +
                      clock(now->playSeconds) + ", " + fixed(ratio, 2) + " times",
                  ratio >= 0.8 && ratio <= 1.5);
        }
        judge("chairs at least 75 % taken at full expansion (level 1): " +
                  (first && first->occupancy ? percent(*first->occupancy) : std::string("not measured")),
              first && first->occupancy ? std::optional<bool>(*first->occupancy >= 0.75) : std::nullopt);
        judge("no wait over 10 min for the next purchase through level 1: " +
                  (first ? minutes(first->longestWait) : std::string("level 1 not complete")),
              first ? std::optional<bool>(first->longestWait <= 10 * 60) : std::nullopt);
    } else if (habit_.kind == content::PlayerHabit::Kind::Neglect) {
        // The bound is turned round here: this habit is expected to lose customers, so the target
        // holds when the worst window reaches 5 %.
        const auto lost = highestShare(all);
        judge("at least 5 % lost in some " + std::to_string(kWindowMinutes) + "-minute window: " +
                  (all.empty() ? std::string("-") : windowText(lost, all.size())),
              all.empty() ? std::nullopt : std::optional<bool>(lost.first >= 0.05));
    }
    if (targets.empty()) return;
    out << "Targets (" << habit_.Name() << "):\n";
    for (const auto& [what, holds] : targets)
        out << "  " << (!holds ? "not measured" : *holds ? "holds" : "MISSES") << ": " << what << "\n";
}

// The CSV comes first because the plot reads it. If writing it fails, the milestones are still
// printed, the plot is not attempted and the result is false.
bool BalanceReport::finish(engine::World& world, std::ostream& out, std::ostream& err) {
    // The current rules replace those kept at the last completed level; if the object is not
    // found, the kept ones stay in use.
    if (const WelcomeBack* away = world.findObjectOfType<WelcomeBack>(true)) awayRules_ = away->Rules;
    bool ok = true;
    std::string error;
    if (engine::fs::writeFileAtomic(csvPath_, csvText(), &error)) {
        out << "Balance report: " << rows_.size() << " game minutes in " << csvPath_ << "\n";
    } else {
        err << "game-headless: cannot write the balance report " << csvPath_ << ": " << error << "\n";
        ok = false;
    }
    printMilestones(out);
    if (ok && !drawPlot(out, err)) ok = false;
    return ok;
}
