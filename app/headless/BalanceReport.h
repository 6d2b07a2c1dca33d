#pragma once
// The balance report of a headless run, for designers tuning the economy: one CSV row per game minute
// (money, income, upgrades bought, customers served and angry, the restaurant's stage), a PNG plot of it
// drawn by gnuplot when gnuplot is installed, and a few lines on when the milestones were reached.
#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class World;
}
class Customer;

class BalanceReport {
public:
    // Two game hours unless the run says otherwise.
    static constexpr double kDefaultGameSeconds = 7200;
    // The angry share is judged over windows of this many minutes, so that one unlucky minute with few
    // customers does not dominate.
    static constexpr int kWindowMinutes = 5;

    struct Row {
        int minute = 0;
        std::int64_t money = 0;
        std::int64_t income = 0;  // money earned in this minute
        int chefsBought = 0;
        int merges = 0;
        int kitchenUpgrades = 0;
        int restaurantUpgrades = 0;
        int incomeUpgrades = 0;
        int upgradesTotal = 0;
        std::int64_t served = 0;     // customers handed their dish in this minute
        std::int64_t angry = 0;      // seated customers whose patience ran out in this minute
        std::int64_t leftQueue = 0;  // customers who gave up in the queue in this minute
        double angryShare = 0;       // (angry + leftQueue) / (served + angry + leftQueue), 0 without customers
        int stoves = 0;
        int tables = 0;
        int chefs = 0;
        int topChefLevel = 0;
        int tutorialStep = 0;  // 1 to 4 while the tutorial runs, 5 when it is done
        std::string stage;     // "tutorial", "expanding" or "expanded"
    };

    // The plot's file: the CSV's path with the extension ".png".
    static std::string PlotPath(const std::string& csvPath);
    static std::string CsvHeader();

    explicit BalanceReport(std::string csvPath);

    // Called after every frame: records the milestones and, at each full game minute, one row.
    void observe(engine::World& world);
    // Writes the CSV and the plot and prints the milestones to `out`; problems go to `err`. False when a
    // file could not be written or the plot failed; a missing gnuplot is not a failure.
    bool finish(engine::World& world, std::ostream& out, std::ostream& err);

    const std::vector<Row>& rows() const { return rows_; }

private:
    struct Counters {
        std::int64_t earned = 0;
        std::int64_t served = 0;
        std::int64_t angry = 0;
        std::int64_t leftQueue = 0;
    };
    Counters counters(engine::World& world) const;
    void countQueueLeavers(engine::World& world);
    void checkMilestones(engine::World& world, double now);
    Row makeRow(engine::World& world, int minute);
    std::string csvText() const;
    bool drawPlot(std::ostream& out, std::ostream& err) const;
    void printMilestones(std::ostream& out) const;

    std::string csvPath_;
    std::vector<Row> rows_;
    Counters last_;
    std::map<const Customer*, engine::Ref<Customer>> queueLeavers_;
    std::int64_t queueLeaverCount_ = 0;
    int stoveCount_ = 0;  // of the authored layout, once the restaurant is seen
    int tableCount_ = 0;

    std::optional<double> firstChefAffordableAt_;
    std::optional<double> firstChefAt_;
    std::optional<double> tutorialDoneAt_;
    std::optional<double> kitchenExpandedAt_;
    std::optional<double> restaurantExpandedAt_;
};
