#include "game/data/GameDataCheck.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <type_traits>

#include "game/data/GameData.h"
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

}  // namespace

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
    for (int32_t& count : data.chefsListGlobal) ClampInt("chefsListGlobal entry", count, 0, limits.maxChefCount, out);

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
    return out;
}
