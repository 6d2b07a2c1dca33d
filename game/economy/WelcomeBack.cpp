/*
 * Offers the money earned while the game was not running, on a panel the player can collect from
 * or put off. The first start in a world works out the sum and stores it in the record as
 * awayOwed. From then on update compares that number with the one it last showed, and fills, shows
 * or hides the panel accordingly. Collecting goes through a player action, and the panel learns of
 * it only by seeing the sum change.
 */
#include "game/economy/WelcomeBack.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "game/data/ActionDispatcher.h"
#include "game/data/ActionWords.h"
#include "game/data/GlobalVariables.h"
#include "game/data/SaveLoadController.h"
#include "game/data/SaveLoadState.h"
#include "game/economy/MoneyFormat.h"
#include "game/services/SoundController.h"

void WelcomeBack::remapRefs(const engine::CloneMap& map) {
    map.remap(Panel);
    map.remap(AmountText);
    map.remap(AwayText);
    map.remap(RuleText);
}

void WelcomeBack::start() {
    SaveLoadState& saves = sceneObject().scene().world().subsystem<SaveLoadState>();
    // The flag belongs to the world, not to this component, so another WelcomeBack started in the
    // same world does not count the time again.
    if (!saves.awayCounted) {
        saves.awayCounted = true;
        CountTimeAway();
    }
    // Brings the panel to its right state at once instead of leaving it as authored until the
    // first frame's update.
    update();
}

void WelcomeBack::CountTimeAway() {
    GameData* data = GlobalVariables::GameData.get();
    if (!data) return;
    engine::World& world = sceneObject().scene().world();
    const auto now = world.subsystem<SaveLoadState>().Now(world);
    const double seconds = SaveLoadState::SecondsOf(now);
    minutesAway_ = AwayEarnings::MinutesAway(data->lastSaveWallClock, seconds);
    // This is the new total, including what was still owed before: with 300 owed and 500 returned,
    // the log line reports 200 earned and 500 owed in all.
    const int32_t owed = AwayEarnings::OwedAfterStart(*data, seconds, Rules);
    // Nothing was added, so there is nothing to log or save.
    if (owed == data->awayOwed) return;
    char line[160];
    std::snprintf(line, sizeof line, "Welcome back: %.1f minutes away earned %d at %.1f a minute (%d owed in all)",
                  minutesAway_, owed - data->awayOwed, static_cast<double>(data->recentIncomeRate), owed);
    engine::Log::info(line);
    data->awayOwed = owed;
    // With the new stamp, so the same time away is never counted twice.
    if (SaveLoadController* saves = SaveLoadController::Instance.get()) saves->SaveGameData();
}

void WelcomeBack::update() {
    const GameData* data = GlobalVariables::GameData.get();
    const int owed = data ? data->awayOwed : 0;
    const bool show = owed > 0 && !putOff_;
    // The texts are built only when the sum changes, not every frame.
    if (owed != shownOwed_) {
        if (AmountText) AmountText->setText("+" + MoneyFormat::MoneyLabel(owed));
        // A sum can still be owed from an earlier start when this absence was too short to name,
        // so the second wording gives no time.
        if (AwayText)
            AwayText->setText(minutesAway_ >= AwayEarnings::kLeastMinutes
                                  ? "You were away for " + AwayLabel(minutesAway_) + "."
                                  : "While you were away, your restaurant earned");
        // The percentage is rounded because a float product can land just under a whole number,
        // and cutting it would show one percent less.
        if (RuleText)
            RuleText->setText("Away, you earn " + std::to_string(static_cast<int>(std::lround(Rules.factor * 100))) +
                              "% of your income, for up to " + AwayLabel(Rules.capMinutes));
        // Collected: the coins are heard as the balance takes them.
        if (shownOwed_ > 0 && owed == 0 && !putOff_) SoundController::Play(*this, "coins");
        shownOwed_ = owed;
    }
    // Setting the panel only when its state differs keeps setActive from being called every frame.
    if (engine::SceneObject* panel = Panel.get(); panel && panel->activeSelf() != show) panel->setActive(show);
}

void WelcomeBack::OnCollectClicked() {
    const ActionQuery done = ActionDispatcher::Current().Execute(ActionWords::kCollectAwayEarnings);
    if (!done.ok()) engine::Log::warning("WelcomeBack: collect refused: " + done.text);
}

// Only hides the panel: the sum stays in the record, still owed.
void WelcomeBack::OnLaterClicked() { putOff_ = true; }

std::string WelcomeBack::AwayLabel(double minutes) {
    // Whole minutes, with zero and negative times counted as 0.
    const long long whole = minutes > 0 ? static_cast<long long>(std::floor(minutes)) : 0;
    const long long days = whole / (24 * 60);
    // Hours left over after whole days. 1500 minutes are 25 hours, so 1 day and 25 % 24 = 1,
    // giving "1 day 1 h"; 125 minutes give "2 h 5 min". Once there is a full day the minutes are
    // dropped, so 1445 gives just "1 day".
    const long long hours = (whole / 60) % 24;
    const long long mins = whole % 60;
    auto unit = [](long long n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    if (days > 0) return unit(days, "day", "days") + (hours > 0 ? " " + std::to_string(hours) + " h" : "");
    if (hours > 0) return std::to_string(hours) + " h" + (mins > 0 ? " " + std::to_string(mins) + " min" : "");
    return std::to_string(mins) + " min";
}
