/*
 * Reads the authored economy from JSON into one map, from a slider's name to its values and range,
 * and refuses the file at the first entry that breaks a rule. Each range is checked before the
 * values that must lie in it, so the lower bound set for a range also protects its values. The
 * result is made once per loaded content and shared by later callers.
 */
#include "content/common/EconomyDefaults.h"

#include "content/common/ContentFile.h"
#include "content/common/LoadedContent.h"

namespace content {

namespace {

// Each name is both the JSON key and the key in the entries map, so it must match the file letter
// for letter, odd spellings included.
const char* const kSingles[] = {"manualTimeScale", "secIntervalBetweenSpawns", "delayTimerIncementer", "delayPerTable", "delayPerServed", "delayServedMost",
                                "cookTimeAdust",   "cEcoAdjust",               "mEcoAdjust",
                                "kEcoAdjust",      "rEcoAdjust",               "iEcoAdjust",
                                "incomeAdjust",    "mergeCostBASE",            "chefCostBASE",
                                "kitchenUpCostBASE", "resUpCostBASE",          "incomeCostBASE"};
const char* const kLists[] = {"chefLvlSpeed", "foodCookTime", "sellPrice", "customerWaitTime"};
// The error text for a wrong list length spells out this 5, so change both together.
constexpr std::size_t kLevels = 5;

// Where a slider's range may start, by what the value means: intervals, times, speeds and factors that
// scale a duration or a payment must stay positive (a zero spawn interval or cook time would spawn or cook
// without end); prices, price growth and the per-chef spawn speed-up may be 0 but not negative.
bool MustBePositive(const std::string& name) {
    // A name missing here falls back to the looser rule, at least 0, so a new duration or divisor
    // has to be added by hand.
    static const char* const kPositive[] = {"manualTimeScale", "secIntervalBetweenSpawns", "cookTimeAdust",
                                            "incomeAdjust",    "chefLvlSpeed",             "foodCookTime",
                                            "customerWaitTime"};
    for (const char* p : kPositive)
        if (name == p) return true;
    return false;
}

}  // namespace

EconomyDefaults EconomyDefaults::Read(const ContentFile& file) {
    EconomyDefaults d;
    auto range = [&](const std::string& name) {
        const std::string path = name + ".range";
        const nlohmann::json& r = file.at(path);
        // The shape is checked before r[0] and r[1] are read, because indexing a const JSON array
        // past its end is undefined.
        if (!r.is_array() || r.size() != 2) file.fail(path, "must be [min, max] with min <= max");
        const engine::Vec2 out(file.toFloat(r[0], path + "[0]"), file.toFloat(r[1], path + "[1]"));
        // Equal ends pass: [2, 2] pins the slider to 2.
        if (out.x > out.y) file.fail(path, "must be [min, max] with min <= max");
        // Only the lower end needs testing, since the upper end is no smaller. A range of [0, 10]
        // is refused for secIntervalBetweenSpawns but accepted for delayPerTable.
        const bool positive = MustBePositive(name);
        if (positive ? !(out.x > 0) : out.x < 0)
            file.failRange(path + "[0]", out.x, positive ? "greater than 0" : "at least 0");
        return out;
    };
    auto inRange = [&](const std::string& path, float v, const engine::Vec2& r) {
        file.checkRange(path, v, r.x, r.y);
    };
    for (const char* name : kSingles) {
        Entry e;
        e.range = range(name);
        e.values.push_back(file.number(std::string(name) + ".value"));
        inRange(std::string(name) + ".value", e.values[0], e.range);
        d.entries[name] = e;
    }
    for (const char* name : kLists) {
        Entry e;
        const std::string path = std::string(name) + ".values";
        const nlohmann::json& v = file.at(path);
        if (!v.is_array() || v.size() != kLevels) file.fail(path, "must list 5 numbers");
        e.range = range(name);
        for (std::size_t i = 0; i < v.size(); ++i) {
            const std::string item = path + "[" + std::to_string(i) + "]";
            const float f = file.toFloat(v[i], item);
            inRange(item, f, e.range);
            e.values.push_back(f);
        }
        d.entries[name] = e;
    }
    // The factor is a share of the playing rate, hence 0 to 1; the cap may reach 720 hours, which
    // is thirty days.
    d.awayFactor = file.number("awayEarnings.factor", 0, 1);
    d.awayCapHours = file.number("awayEarnings.capHours", 0, 24 * 30);
    return d;
}

const EconomyDefaults& EconomyDefaults::Of(LoadedContent& content) {
    // The reference stays good for as long as the content lives, because the content owns the made
    // value.
    return content.once<EconomyDefaults>([](LoadedContent& c) { return Read(c.file("data/economy.json")); });
}

const EconomyDefaults& EconomyDefaults::Load() { return Of(LoadedContent::Current()); }

// For a list this gives its first number, so value("sellPrice") is the first level's price. An
// unknown name throws std::out_of_range.
float EconomyDefaults::value(const std::string& name) const { return entries.at(name).values.at(0); }
const std::vector<float>& EconomyDefaults::values(const std::string& name) const { return entries.at(name).values; }

}  // namespace content
