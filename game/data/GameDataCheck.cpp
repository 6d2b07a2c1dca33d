#include "game/data/GameDataCheck.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <sstream>
#include <type_traits>

#include "game/data/GameData.h"
#include "game/data/GameState.h"
#include "game/data/saveload/RecordCodec.h"

namespace {

std::string Text(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

void ClampInt(const char* name, int32_t& value, int32_t lo, int32_t hi, std::vector<std::string>& out) {
    hi = std::max(lo, hi);
    const int32_t clamped = std::clamp(value, lo, hi);
    if (clamped == value) return;
    out.push_back(std::string(name) + " " + std::to_string(value) + " -> " + std::to_string(clamped));
    value = clamped;
}

// Gives a list exactly kLevels entries: missing ones from the fresh list, extra ones dropped.
template <class E>
void FitList(const char* name, std::vector<E>& list, const std::vector<E>& fresh, std::vector<std::string>& out) {
    const std::size_t want = GameDataCheck::kLevels;
    if (list.size() == want) return;
    out.push_back(std::string(name) + " had " + std::to_string(list.size()) + " entries, now " +
                  std::to_string(want));
    const std::size_t had = list.size();
    list.resize(want);
    for (std::size_t i = had; i < want; ++i) list[i] = i < fresh.size() ? fresh[i] : E{};
}

struct FloatSlot {
    std::string path;
    float* value;
};

// Lists every float of a record (list entries included) with its path, in visiting order.
struct FloatCollector {
    std::vector<FloatSlot>& out;
    std::string prefix;

    template <class T>
    void operator()(const char* name, T& field) {
        if constexpr (std::is_same_v<T, float>) {
            out.push_back({prefix + name, &field});
        } else if constexpr (std::is_same_v<T, std::vector<float>>) {
            for (std::size_t i = 0; i < field.size(); ++i)
                out.push_back({prefix + name + "[" + std::to_string(i) + "]", &field[i]});
        } else if constexpr (VornGames::SaveLoadManager::Record<T>) {
            FloatCollector inner{out, prefix + name + "."};
            field.visitFields(inner);
        }
    }
};

std::vector<FloatSlot> Floats(GameData& data) {
    std::vector<FloatSlot> out;
    FloatCollector collector{out, ""};
    data.visitFields(collector);
    return out;
}

// A price or balance below 0 takes its fresh value: a negative price would pay the player for a press,
// a negative balance could take longer to earn back than a player would wait.
void NotNegative(const std::string& name, float& value, float fresh, std::vector<std::string>& out) {
    if (!(value < 0)) return;
    out.push_back(name + " " + Text(value) + " -> " + Text(fresh));
    value = fresh;
}

// A speed or time factor of 0 or less stops chefs or cooking for good; it takes the authored value.
void Positive(const std::string& name, float& value, float fallback, std::vector<std::string>& out) {
    if (value > 0) return;
    out.push_back(name + " " + Text(value) + " -> " + Text(fallback));
    value = fallback;
}

// Keeps at most `most` chefs, taking the excess from the highest level down (the chefs no player could
// have bought, most likely the invented ones).
void BoundChefs(std::vector<int32_t>& counts, int32_t most, std::vector<std::string>& out) {
    int64_t total = 0;
    for (int32_t c : counts) total += c;
    if (total <= most) return;
    std::string before;
    for (int32_t c : counts) before += (before.empty() ? "" : ",") + std::to_string(c);
    int64_t excess = total - most;
    for (auto it = counts.rbegin(); it != counts.rend() && excess > 0; ++it) {
        const int64_t taken = std::min<int64_t>(*it, excess);
        *it -= static_cast<int32_t>(taken);
        excess -= taken;
    }
    std::string after;
    for (int32_t c : counts) after += (after.empty() ? "" : ",") + std::to_string(c);
    out.push_back("chefsListGlobal [" + before + "] holds " + std::to_string(total) + " chefs, more than the " +
                  std::to_string(most) + " a player can own -> [" + after + "]");
}

}  // namespace

int32_t GameDataCheck::MostChefsOwned(const GameData& data, const GameDataLimits& limits) {
    const int32_t maxPurchases = std::max(0, limits.maxChefCount);
    const float growth = data.Settings.cEcoAdjust;
    float price = GameData().chefCost;
    if (data.isInitialized && std::isfinite(data.chefCostBASE)) price = std::min(price, data.chefCostBASE);
    if (std::isfinite(data.chefCost)) price = std::min(price, data.chefCost);
    // The button's own arithmetic: each press pays the price, then the price grows by the factor.
    constexpr float kLargestBalance = 2147483647.0f;
    int32_t purchases = 0;
    if (!std::isfinite(growth) || growth <= 0 || price <= 0) {
        purchases = maxPurchases;  // a price that never grows (or is free) can be paid up to the top level
    } else {
        while (purchases < maxPurchases && price <= kLargestBalance) {
            ++purchases;
            price += price * growth;
        }
    }
    purchases = std::max(purchases, std::clamp(data.currChefAmount, 0, maxPurchases));
    return purchases + 1;  // the starting chef is given, not bought
}

std::vector<std::string> GameDataCheck::Apply(GameData& data, const GameDataLimits& limits) {
    std::vector<std::string> out;
    GameData fresh;

    ClampInt("currKitchenStoves", data.currKitchenStoves, 0, limits.highestStoveIndex, out);
    ClampInt("currResTables", data.currResTables, 0, limits.highestTableIndex, out);
    ClampInt("currChefAmount", data.currChefAmount, 0, limits.maxChefCount, out);
    ClampInt("waiterCount", data.waiterCount, 0, limits.maxWaiterCount, out);
    ClampInt("maxChefLevel", data.maxChefLevel, 0, kLevels, out);
    ClampInt("tutLevel", data.tutLevel, 1, kLevels, out);

    FitList("chefsListGlobal", data.chefsListGlobal, fresh.chefsListGlobal, out);
    for (int32_t& count : data.chefsListGlobal) ClampInt("chefsListGlobal entry", count, 0, limits.maxChefCount + 1, out);  // + the starting chef

    SettingsData& s = data.Settings;
    FitList("Settings.chefLvlSpeed", s.chefLvlSpeed, fresh.Settings.chefLvlSpeed, out);
    FitList("Settings.foodCookTime", s.foodCookTime, fresh.Settings.foodCookTime, out);
    FitList("Settings.sellPrice", s.sellPrice, fresh.Settings.sellPrice, out);
    FitList("Settings.customerWaitTime", s.customerWaitTime, fresh.Settings.customerWaitTime, out);

    // Same layout now (lists fitted), so the two walks pair up field for field.
    const std::vector<FloatSlot> loaded = Floats(data);
    const std::vector<FloatSlot> freshFloats = Floats(fresh);
    for (std::size_t i = 0; i < loaded.size() && i < freshFloats.size(); ++i) {
        float& v = *loaded[i].value;
        if (std::isfinite(v)) continue;
        out.push_back(loaded[i].path + " " + Text(v) + " -> " + Text(*freshFloats[i].value));
        v = *freshFloats[i].value;
    }

    // Repairs of records the player could not get out of.
    const bool noChef = std::all_of(data.chefsListGlobal.begin(), data.chefsListGlobal.end(),
                                    [](int32_t c) { return c == 0; });
    if (noChef && data.isFirstStart) {
        // Every chef gone after the first start: the starting chef is given again, as on a fresh record.
        out.push_back("chefsListGlobal holds no chef -> the starting chef");
        data.chefsListGlobal = fresh.chefsListGlobal;
        data.isFirstStart = fresh.isFirstStart;
    }
    if (data.Player.Money < 0) {
        out.push_back("Player.Money " + std::to_string(data.Player.Money) + " -> " + std::to_string(fresh.Player.Money));
        data.Player.Money = fresh.Player.Money;
    }
    NotNegative("chefCost", data.chefCost, fresh.chefCost, out);
    NotNegative("mergeCost", data.mergeCost, fresh.mergeCost, out);
    NotNegative("kitchenUpCost", data.kitchenUpCost, fresh.kitchenUpCost, out);
    NotNegative("resUpCost", data.resUpCost, fresh.resUpCost, out);
    NotNegative("incomeCost", data.incomeCost, fresh.incomeCost, out);
    NotNegative("chefCostBASE", data.chefCostBASE, fresh.chefCostBASE, out);
    NotNegative("mergeCostBASE", data.mergeCostBASE, fresh.mergeCostBASE, out);
    NotNegative("kitchenUpCostBASE", data.kitchenUpCostBASE, fresh.kitchenUpCostBASE, out);
    NotNegative("resUpCostBASE", data.resUpCostBASE, fresh.resUpCostBASE, out);
    NotNegative("incomeCostBASE", data.incomeCostBASE, fresh.incomeCostBASE, out);
    for (std::size_t i = 0; i < s.chefLvlSpeed.size(); ++i) {
        const float fallback = i < limits.chefLvlSpeed.size() ? limits.chefLvlSpeed[i] : fresh.Settings.chefLvlSpeed[i];
        Positive("Settings.chefLvlSpeed[" + std::to_string(i) + "]", s.chefLvlSpeed[i], fallback, out);
    }
    // A record not seeded yet holds 0 here until the tuning panel seeds it moments after the start.
    if (data.isInitialized) Positive("Settings.cookTimeAdust", s.cookTimeAdust, limits.cookTimeAdust, out);

    BoundChefs(data.chefsListGlobal, MostChefsOwned(data, limits), out);

    // The level under way and the income: counts and amounts are never below 0, the income's minutes
    // are the ten it averages at most, and a calendar time that is no number is none.
    const int32_t most = std::numeric_limits<int32_t>::max();
    ClampInt("goalLevel", data.goalLevel, 0, most, out);
    ClampInt("levelServed", data.levelServed, 0, most, out);
    ClampInt("levelEarned", data.levelEarned, 0, most, out);
    ClampInt("levelsCompleted", data.levelsCompleted, 0, most, out);
    ClampInt("incomeMinuteEarned", data.incomeMinuteEarned, 0, most, out);
    ClampInt("awayOwed", data.awayOwed, 0, most, out);
    NotNegative("levelPlaySeconds", data.levelPlaySeconds, 0, out);
    NotNegative("bestLevelSeconds", data.bestLevelSeconds, 0, out);
    NotNegative("recentIncomeRate", data.recentIncomeRate, 0, out);
    if (!(data.incomeMinuteSeconds >= 0 && data.incomeMinuteSeconds < 60)) {
        out.push_back("incomeMinuteSeconds " + Text(data.incomeMinuteSeconds) + " -> 0");
        data.incomeMinuteSeconds = 0;
    }
    if (data.incomeMinutes.size() > GameState::kIncomeMinutes) {
        out.push_back("incomeMinutes had " + std::to_string(data.incomeMinutes.size()) + " entries, now the last " +
                      std::to_string(GameState::kIncomeMinutes));
        data.incomeMinutes.erase(data.incomeMinutes.begin(),
                                 data.incomeMinutes.end() - static_cast<std::ptrdiff_t>(GameState::kIncomeMinutes));
    }
    for (int32_t& minute : data.incomeMinutes) ClampInt("incomeMinutes entry", minute, 0, most, out);
    if (!std::isfinite(data.lastSaveWallClock)) {
        out.push_back("lastSaveWallClock is no number -> 0");
        data.lastSaveWallClock = 0;
    }
    return out;
}
