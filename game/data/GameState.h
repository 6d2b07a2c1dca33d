#pragma once
// Everything a player's actions change, in one place: the live game record (balance, prices, levels,
// roster, settings) and the upgrade prices on offer with their fractions. The world's game session owns
// it (GameSession::State). Player actions read and write it (PlayerAction); the money label, the upgrade
// buttons and the tuning panel read it and show it again when it changes; GlobalVariables::GameData and
// MoneyManager::moneyAmount are read views of it. Nothing else keeps a copy of a value it holds.
//
// Prices on offer: an upgrade's price keeps the fraction its growth gives (44.8 after a chef at 40 and
// growth 0.12) only while its button stays shown; the record keeps the whole part (44), and each time the
// button is shown again the offer starts again from the record. So a shown button's offer is kept here
// beside the record (ShowOffer / HideOffer, called by the button as it is shown and hidden), and the offer
// of a kind whose button is not shown is the record's own price and level.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/GameData.h"
#include "game/data/UpgradeTrack.h"

class GameState {
public:
    // The live record; none until the save controller loads or makes one.
    std::shared_ptr<::GameData> Record;

    // The state of the current world: null without a world, or before anything made its session.
    static GameState* Current();

    // ---- the balance (the record's Player.Money) ----

    // 0 without a record.
    int32_t Money() const;
    // True when there is a record and its balance covers `cash`, compared exactly (a price of 16777220 does not pass a balance of
    // 16777219, 50.5 does not pass 50).
    bool HasMoney(float cash) const;
    // Adds to the balance; a sum past the 32-bit range stops at its end instead of wrapping.
    void AddMoney(int32_t amount);
    // Takes a price, its fraction dropped (44.8 takes 44), if the balance covers the full price; returns
    // whether it paid. A refused price changes nothing.
    bool SubMoney(float cash);
    // An amount of money as the balance holds it: the fraction dropped, and past the 32-bit range the
    // nearest end of it; NaN is 0.
    static int32_t Saturated(double amount);

    // ---- the level under way and the recent income ----

    // The recent income rate is the average of this many whole game minutes played.
    static constexpr std::size_t kIncomeMinutes = 10;
    // A customer paid `amount` for a dish: into the balance; counted as a customer served and money earned
    // in the level under way (until its goal is met) and into the recent income.
    void CustomerPaid(int32_t amount);
    // `seconds` of game time played: the level's time (until its goal is met) and the recent income's
    // minutes, each whole minute joining the average.
    void Played(float seconds);
    // Whether the goal of the level under way was met.
    bool LevelGoalMet() const;

    // ---- the upgrades' prices on offer ----

    struct Offer {
        int level = 0;
        float cost = 0;  // with its fraction
    };
    // The level and price an upgrade is bought at now: its shown button's offer, else the record's.
    Offer OfferOf(const UpgradeTrack& track) const;
    // The button of that kind is shown (again): its offer starts from the record's level and price.
    // `shownBy` names the button, so that another one of the same kind hiding does not end this offer.
    void ShowOffer(const UpgradeTrack& track, const void* shownBy);
    void HideOffer(const UpgradeTrack& track, const void* shownBy);
    // A purchase at `level` with the price grown to `grownCost`: the record keeps the whole price, a shown
    // offer its fraction.
    void Bought(const UpgradeTrack& track, int level, float grownCost);

    // ---- tuning values ----

    enum class TuneField { None, Single, PerLevel };
    // What `field` is: a single value (a setting, a base price, PlayerSpeed), a per-level list, or unknown.
    static TuneField KindOf(const std::string& field);
    // Every field name, single values first.
    static std::vector<std::string> TuneFields();
    // The length of a per-level list in the record (0 without a record or for another field).
    std::size_t LevelsOf(const std::string& field) const;
    // Writes a tuning value into the record as the tuning panel's sliders do (level 0: a single value; a
    // base price also recomputes its current price, fractions kept); false, and nothing written, for an
    // unknown field, a level outside the list or a missing record.
    bool Tune(const std::string& field, float value, int level = 0);

private:
    struct ShownOffer {
        Offer offer;
        const void* shownBy = nullptr;
        bool fromRecord = false;  // shown before there was a record: the record's values until then
    };
    std::array<std::optional<ShownOffer>, UpgradeTrack::kCount> shown_;
};
