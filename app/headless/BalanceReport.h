#pragma once
// The balance report of a headless run, for designers tuning the economy: one CSV row per game minute
// (money, income, upgrades bought, customers served and lost, the restaurant's stage, chair occupancy), a
// PNG plot of it drawn by gnuplot when gnuplot is installed, the milestones (the opening, each level's
// completion, chair occupancy at full expansion, the longest wait between purchases, the welcome-back
// amount after hours away) and whether each target of the economy holds for this run's player.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "content/common/PlayerHabit.h"
#include "engine/core/Ref.h"
#include "game/economy/AwayEarnings.h"

namespace engine {
class World;
}
class CustomerManager;

class BalanceReport {
public:
    // A report that --seconds does not bound plays until kLevels levels are complete, or this long.
    static constexpr double kDefaultGameSeconds = 12 * 3600;
    static constexpr int kLevels = 5;
    // The angry share is judged over windows of this many minutes, so that one unlucky minute with few
    // customers does not dominate.
    static constexpr int kWindowMinutes = 5;
    // Habits are compared by what they earn in the first this many game minutes.
    static constexpr int kEarningsMinutes = 30;

    struct Row {
        int minute = 0;
        std::int64_t money = 0;
        std::int64_t income = 0;  // money earned in this minute
        // Upgrades bought so far in this level (a new level starts the restaurant again).
        int chefsBought = 0;
        int merges = 0;
        int kitchenUpgrades = 0;
        int restaurantUpgrades = 0;
        int incomeUpgrades = 0;
        int upgradesTotal = 0;
        std::int64_t served = 0;     // customers handed their dish in this minute
        std::int64_t angry = 0;      // seated customers whose patience ran out in this minute
        std::int64_t leftQueue = 0;  // customers who gave up in the line for want of a chair in this minute
        double angryShare = 0;       // (angry + leftQueue) / (served + angry + leftQueue), 0 without customers
        int stoves = 0;
        int tables = 0;
        int chefs = 0;
        int topChefLevel = 0;
        int tutorialStep = 0;  // 1 to 4 while the tutorial runs, 5 when it is done
        std::string stage;     // "tutorial", "expanding" or "expanded" (every stove and table open)
        int level = 0;         // the level played
        double seated = 0;     // customers holding a chair, on average over the minute
        int chairs = 0;        // chairs open at the end of the minute
        double chairOccupancy = 0;  // seated over chairs, on average over the minute
    };

    // What one completed level took.
    struct LevelFigures {
        int level = 0;
        double playSeconds = 0;    // game time played in it
        double completedAt = 0;    // game time since the start of the run
        std::int64_t served = 0;
        std::int64_t earned = 0;
        double longestWait = 0;    // game seconds, the longest stretch without a purchase
        double longestWaitEnd = 0;  // play seconds into the level where it ended
        std::optional<double> occupancy;  // mean chair occupancy once fully expanded
        float incomeRate = 0;      // the recent income at completion, money per game minute
    };

    // The plot's file: the CSV's path with the extension ".png".
    static std::string PlotPath(const std::string& csvPath);
    static std::string CsvHeader();

    // `untilLevels`: the run may end once kLevels levels are complete (done()).
    BalanceReport(std::string csvPath, content::PlayerHabit habit, bool untilLevels);
    ~BalanceReport();
    BalanceReport(const BalanceReport&) = delete;
    BalanceReport& operator=(const BalanceReport&) = delete;

    // Called after every frame: records the milestones, purchases and levels and, at each full game minute,
    // one row.
    void observe(engine::World& world);
    // The run has shown what it was for (kLevels levels complete, when it plays until then).
    bool done() const { return untilLevels_ && static_cast<int>(levels_.size()) >= kLevels; }
    // Writes the CSV and the plot and prints the milestones and targets to `out`; problems go to `err`.
    // False when a file could not be written or the plot failed; a missing gnuplot is not a failure.
    bool finish(engine::World& world, std::ostream& out, std::ostream& err);

    const std::vector<Row>& rows() const { return rows_; }
    const std::vector<LevelFigures>& levels() const { return levels_; }

private:
    struct Counters {
        std::int64_t earned = 0;
        std::int64_t served = 0;
        std::int64_t angry = 0;
        std::int64_t leftQueue = 0;
    };
    Counters counters(engine::World& world) const;
    void attach(engine::World& world);
    void checkMilestones(engine::World& world, double now);
    void followLevel(engine::World& world, double now);
    void sampleChairs(engine::World& world);
    // The scene's customer manager (found again after a scene reload).
    const CustomerManager* customers(engine::World& world);
    Row makeRow(engine::World& world, int minute);
    std::string csvText() const;
    bool drawPlot(std::ostream& out, std::ostream& err) const;
    void printMilestones(std::ostream& out) const;
    void printTargets(std::ostream& out) const;
    // The highest share lost over kWindowMinutes-minute windows of `rows` (a stretch shorter than one
    // window is judged as a whole), with the window's last minute.
    static std::pair<double, int> highestShare(const std::vector<const Row*>& rows);

    std::string csvPath_;
    content::PlayerHabit habit_;
    bool untilLevels_ = false;
    engine::World* world_ = nullptr;
    int actionListener_ = 0;
    std::vector<Row> rows_;
    Counters last_;
    int stoveCount_ = 0;  // of the authored layout, once the restaurant is seen
    int tableCount_ = 0;
    AwayRules awayRules_;
    engine::Ref<CustomerManager> customers_;

    // The chairs this minute, and at full expansion in the level under way.
    double seatedSum_ = 0;
    double occupancySum_ = 0;
    int chairSamples_ = 0;
    double expandedOccupancySum_ = 0;
    int expandedSamples_ = 0;
    // The level under way: its number, and the play seconds into it of each purchase.
    int level_ = 0;
    int levelsSeen_ = 0;  // the record's count of completed levels, as last seen
    std::vector<double> purchasesAt_;
    std::vector<LevelFigures> levels_;
    // The first kEarningsMinutes minutes.
    std::int64_t earlyPurchases_ = 0;

    std::optional<double> firstChefAffordableAt_;
    std::optional<double> firstChefAt_;
    std::optional<double> tutorialDoneAt_;
    std::optional<double> kitchenExpandedAt_;
    std::optional<double> restaurantExpandedAt_;
};
