/*
 * Applies money, income, upgrade and tuning changes to the live record, and does nothing or
 * returns a neutral value when there is none. Money sums are formed in 64 bits and pass through
 * Clamped, so they saturate instead of wrapping. Upgrade prices live in two places: the record
 * holds the whole price, and a slot per track in shown_ holds the offer of a button on display,
 * which OfferOf prefers. Tuning names are resolved through three tables that KindOf, TuneFields
 * and Tune share, so a new table entry reaches all of them.
 */
#include "game/data/GameState.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "game/data/GameSession.h"

namespace {

// True when `cash` is at most `balance`, compared exactly. A float comparison would round the balance to
// 24 bits first, so a price of 16777220 would pass a balance of 16777219. Here the price's whole part is
// compared in 64-bit integers and a leftover fraction counts against a price equal to the balance (50.5
// does not pass 50).
bool Covers(int32_t balance, float cash) {
    if (!std::isfinite(cash)) return false;
    const float whole = std::trunc(cash);
    // Both bounds lie inside the int64_t range, because casting a float beyond it is undefined;
    // the answer is already certain for prices this far from a 32-bit balance.
    if (whole > 9.0e18f) return false;
    if (whole < -9.0e18f) return true;
    const auto price = static_cast<int64_t>(whole);
    if (price != balance) return price < balance;
    return cash <= whole;
}

int32_t Clamped(int64_t amount) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(amount, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// ---- tuning values, as the tuning panel's sliders write them ----

struct SingleField {
    const char* name;
    float SettingsData::*field;
};
constexpr SingleField kSettings[] = {
    {"manualTimeScale", &SettingsData::manualTimeScale},
    {"secIntervalBetweenSpawns", &SettingsData::secIntervalBetweenSpawns},
    {"delayTimerIncementer", &SettingsData::delayTimerIncementer},
    {"delayPerTable", &SettingsData::delayPerTable},
    {"delayPerServed", &SettingsData::delayPerServed},
    {"delayServedMost", &SettingsData::delayServedMost},
    {"cookTimeAdust", &SettingsData::cookTimeAdust},
    {"cEcoAdjust", &SettingsData::cEcoAdjust},
    {"mEcoAdjust", &SettingsData::mEcoAdjust},
    {"kEcoAdjust", &SettingsData::kEcoAdjust},
    {"rEcoAdjust", &SettingsData::rEcoAdjust},
    {"iEcoAdjust", &SettingsData::iEcoAdjust},
    {"incomeAdjust", &SettingsData::incomeAdjust},
};

// A base price and how the current price follows from it.
struct BaseField {
    const char* name;
    void (*set)(GameData&, float);
};
// Each setter stores the base and rebuilds the current price from the level the record has now.
// With 3 chefs a base of 10 gives 3 * 10 + 10 = 40; with mergeLevel 2 and mEcoAdjust 0.5 a base of
// 50 gives 100 + 25 = 125. The adjust factors are read at that moment, so writing one later does
// not change the price by itself.
const BaseField kBases[] = {
    {"chefCostBASE",
     [](GameData& d, float v) {
         d.chefCostBASE = v;
         d.chefCost = static_cast<float>(d.currChefAmount) * v + v;
     }},
    {"mergeCostBASE",
     [](GameData& d, float v) {
         d.mergeCostBASE = v;
         d.mergeCost = static_cast<float>(d.mergeLevel) * v + d.Settings.mEcoAdjust * v;
     }},
    {"kitchenUpCostBASE",
     [](GameData& d, float v) {
         d.kitchenUpCostBASE = v;
         d.kitchenUpCost = static_cast<float>(d.currKitchenLevel) * v + d.Settings.kEcoAdjust * v;
     }},
    {"resUpCostBASE",
     [](GameData& d, float v) {
         d.resUpCostBASE = v;
         d.resUpCost = static_cast<float>(d.currResLevel) * v + d.Settings.rEcoAdjust * v;
     }},
    {"incomeCostBASE",
     [](GameData& d, float v) {
         d.incomeCostBASE = v;
         d.incomeCost = static_cast<float>(d.currIncomeLevel) * v + d.Settings.iEcoAdjust * v;
     }},
    // The control page's walking speed of the player record.
    {"PlayerSpeed", [](GameData& d, float v) { d.Player.PlayerSpeed = v; }},
};

struct ListField {
    const char* name;
    std::vector<float> SettingsData::*list;
};
constexpr ListField kLists[] = {
    {"chefLvlSpeed", &SettingsData::chefLvlSpeed},
    {"foodCookTime", &SettingsData::foodCookTime},
    {"sellPrice", &SettingsData::sellPrice},
    {"customerWaitTime", &SettingsData::customerWaitTime},
};

const ListField* ListNamed(const std::string& name) {
    for (const ListField& f : kLists)
        if (name == f.name) return &f;
    return nullptr;
}

}  // namespace

GameState* GameState::Current() {
    GameSession* session = GameSession::Current(false);
    return session ? &session->State : nullptr;
}

// ---- the balance ----

int32_t GameState::Money() const { return Record ? Record->Player.Money : 0; }

bool GameState::HasMoney(float cash) const { return Record && Covers(Record->Player.Money, cash); }

void GameState::AddMoney(int32_t amount) {
    if (Record) Record->Player.Money = Clamped(static_cast<int64_t>(Record->Player.Money) + amount);
}

bool GameState::SubMoney(float cash) {
    if (!Record || !Covers(Record->Player.Money, cash)) return false;
    // Covers() guarantees a price no larger than the balance; a negative one (a credit) is limited to a
    // size the 64-bit sum can hold, and the sum then saturates like AddMoney.
    const auto price = static_cast<int64_t>(std::max(std::trunc(cash), -1.0e10f));
    Record->Player.Money = Clamped(static_cast<int64_t>(Record->Player.Money) - price);
    return true;
}

int32_t GameState::Saturated(double amount) {
    // NaN has to be caught first, since clamp would pass it through to the cast; infinities need
    // no such check and end at the limits.
    if (std::isnan(amount)) return 0;
    const double lo = std::numeric_limits<int32_t>::min();
    const double hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(std::trunc(amount), lo, hi));
}

// ---- the level under way and the recent income ----

bool GameState::LevelGoalMet() const { return Record && Record->goalLevel > 0 && Record->levelsCompleted >= Record->goalLevel; }

void GameState::CustomerPaid(int32_t amount) {
    AddMoney(amount);
    if (!Record) return;
    GameData& r = *Record;
    // A negative amount still lowers the balance and counts as a customer served, but adds nothing
    // to the earned figures.
    const int64_t paid = std::max<int32_t>(amount, 0);
    // A met goal keeps the figures it was met with: the complete screen shows them.
    if (!LevelGoalMet()) {
        r.levelServed = Clamped(static_cast<int64_t>(r.levelServed) + 1);
        r.levelEarned = Clamped(static_cast<int64_t>(r.levelEarned) + paid);
    }
    r.incomeMinuteEarned = Clamped(static_cast<int64_t>(r.incomeMinuteEarned) + paid);
}

void GameState::Played(float seconds) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative times.
    if (!Record || !(seconds > 0)) return;
    GameData& r = *Record;
    if (!LevelGoalMet()) r.levelPlaySeconds += seconds;
    r.incomeMinuteSeconds += seconds;
    // One frame never spans a minute, but a long one (a paused device catching up) closes it all the same.
    while (r.incomeMinuteSeconds >= 60) {
        // The remainder carries over. If 130 seconds are pending, two minutes close and 10 seconds
        // stay; the first takes all the money earned so far and the second is recorded as 0.
        r.incomeMinuteSeconds -= 60;
        r.incomeMinutes.push_back(r.incomeMinuteEarned);
        r.incomeMinuteEarned = 0;
        // Drops the oldest entries from the front, however many there are beyond the limit, so a
        // longer list already in the record is also cut to size.
        if (r.incomeMinutes.size() > kIncomeMinutes)
            r.incomeMinutes.erase(r.incomeMinutes.begin(),
                                  r.incomeMinutes.end() - static_cast<std::ptrdiff_t>(kIncomeMinutes));
        int64_t sum = 0;
        for (int32_t m : r.incomeMinutes) sum += std::max<int32_t>(m, 0);
        // The divisor is the number of minutes held, not the limit, so early on the rate is not
        // diluted: minutes of 30 and 50 give 40. It cannot be zero, as an entry was just added.
        r.recentIncomeRate = static_cast<float>(static_cast<double>(sum) / static_cast<double>(r.incomeMinutes.size()));
    }
}

// ---- offers ----

GameState::Offer GameState::OfferOf(const UpgradeTrack& track) const {
    const std::optional<ShownOffer>& shown = shown_[track.index()];
    // A slot filled without a record holds only a default offer, so it is passed over and the
    // record is read as soon as one exists.
    if (shown && !shown->fromRecord) return shown->offer;
    if (!Record) return {};
    return {(*Record).*track.level, (*Record).*track.cost};
}

void GameState::ShowOffer(const UpgradeTrack& track, const void* shownBy) {
    ShownOffer shown;
    shown.shownBy = shownBy;
    shown.fromRecord = !Record;
    if (Record) shown.offer = {(*Record).*track.level, (*Record).*track.cost};
    shown_[track.index()] = shown;
}

void GameState::HideOffer(const UpgradeTrack& track, const void* shownBy) {
    std::optional<ShownOffer>& shown = shown_[track.index()];
    // If a second button of the same track was shown before the first one hides, the slot carries
    // the second one's pointer and the late hide leaves it alone.
    if (shown && shown->shownBy == shownBy) shown.reset();
}

// Splits the grown price: 44.8 is stored as 44 in the record and as 44.8 in a shown slot, so
// growth computed from OfferOf continues from the fraction while the button stays up. The caller
// supplies the new level and takes the money itself.
void GameState::Bought(const UpgradeTrack& track, int level, float grownCost) {
    if (Record) {
        (*Record).*track.cost = std::trunc(grownCost);
        (*Record).*track.level = level;
    }
    if (std::optional<ShownOffer>& shown = shown_[track.index()]) {
        shown->offer = {level, grownCost};
        // From here the slot has real figures, even if it was first shown without a record.
        shown->fromRecord = false;
    }
}

// ---- tuning values ----

GameState::TuneField GameState::KindOf(const std::string& field) {
    for (const SingleField& f : kSettings)
        if (field == f.name) return TuneField::Single;
    for (const BaseField& f : kBases)
        if (field == f.name) return TuneField::Single;
    return ListNamed(field) ? TuneField::PerLevel : TuneField::None;
}

std::vector<std::string> GameState::TuneFields() {
    std::vector<std::string> out;
    for (const SingleField& f : kSettings) out.emplace_back(f.name);
    for (const BaseField& f : kBases) out.emplace_back(f.name);
    for (const ListField& f : kLists) out.emplace_back(f.name);
    return out;
}

std::size_t GameState::LevelsOf(const std::string& field) const {
    const ListField* list = ListNamed(field);
    return list && Record ? (Record->Settings.*list->list).size() : 0;
}

bool GameState::Tune(const std::string& field, float value, int level) {
    if (!Record) return false;
    GameData& d = *Record;
    // Level 0 reaches only the single-value tables, so a list name with level 0 fails; any other
    // level reaches only the lists.
    if (level == 0) {
        for (const SingleField& f : kSettings)
            if (field == f.name) {
                d.Settings.*f.field = value;
                return true;
            }
        for (const BaseField& f : kBases)
            if (field == f.name) {
                // Only the record's price is rebuilt. An offer already taken from a record keeps
                // its old figures until ShowOffer or Bought replaces them.
                f.set(d, value);
                return true;
            }
        return false;
    }
    const ListField* list = ListNamed(field);
    if (!list) return false;
    std::vector<float>& entries = d.Settings.*list->list;
    // Levels count from 1, so a list of five accepts 1 to 5. The lower bound is tested first
    // because a negative level would become a huge size_t in the cast.
    if (level < 1 || static_cast<std::size_t>(level) > entries.size()) return false;
    entries[static_cast<std::size_t>(level) - 1] = value;
    return true;
}
