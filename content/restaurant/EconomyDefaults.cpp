/*
 * Reads the starting economy from data/economy.json into one map from field name to values and
 * range, and refuses the whole set when a field is malformed. A single number is stored as a list
 * of length one, so both kinds of field share the Entry type. Load fills the map; the getters at
 * the end only look names up in it.
 */
#include "content/restaurant/EconomyDefaults.h"

#include "content/ContentFile.h"

namespace content {

namespace {

const char* const kSingles[] = {"manualTimeScale", "secIntervalBetweenSpawns", "delayTimerIncementer",
                                "cookTimeAdust",   "cEcoAdjust",               "mEcoAdjust",
                                "kEcoAdjust",      "rEcoAdjust",               "iEcoAdjust",
                                "incomeAdjust",    "mergeCostBASE",            "chefCostBASE",
                                "kitchenUpCostBASE", "resUpCostBASE",          "incomeCostBASE"};
// Each list must hold exactly kLevels numbers; the error texts spell out the 5, so change both
// together.
const char* const kLists[] = {"chefLvlSpeed", "foodCookTime", "sellPrice", "customerWaitTime"};
constexpr std::size_t kLevels = 5;

}  // namespace

EconomyDefaults EconomyDefaults::Load() {
    const ContentFile file = ContentFile::Load("data/economy.json");
    EconomyDefaults d;
    auto range = [&](const std::string& name) {
        const nlohmann::json& r = file.at(name + ".range");
        // Size and type are tested before the two numbers are compared; min equal to max passes.
        if (!r.is_array() || r.size() != 2 || !r[0].is_number() || !r[1].is_number() || r[0] > r[1])
            file.fail(name + ".range", "must be [min, max] with min <= max");
        return engine::Vec2(r[0].get<float>(), r[1].get<float>());
    };
    for (const char* name : kSingles) {
        Entry e;
        e.values.push_back(file.number(std::string(name) + ".value"));
        e.range = range(name);
        // Both ends count as inside: with a range of [0, 2], 2 passes and 2.1 fails.
        if (e.values[0] < e.range.x || e.values[0] > e.range.y) file.fail(std::string(name) + ".value", "is outside its range");
        d.entries[name] = e;
    }
    for (const char* name : kLists) {
        Entry e;
        const nlohmann::json& v = file.at(std::string(name) + ".values");
        if (!v.is_array() || v.size() != kLevels) file.fail(std::string(name) + ".values", "must list 5 numbers");
        e.range = range(name);
        for (const nlohmann::json& x : v) {
            if (!x.is_number()) file.fail(std::string(name) + ".values", "must list 5 numbers");
            const float f = x.get<float>();
            if (f < e.range.x || f > e.range.y) file.fail(std::string(name) + ".values", "has a value outside its range");
            e.values.push_back(f);
        }
        d.entries[name] = e;
    }
    return d;
}

// For a list field this gives its first number; an unknown name makes at() throw
// std::out_of_range.
float EconomyDefaults::value(const std::string& name) const { return entries.at(name).values.at(0); }
const std::vector<float>& EconomyDefaults::values(const std::string& name) const { return entries.at(name).values; }

}  // namespace content
