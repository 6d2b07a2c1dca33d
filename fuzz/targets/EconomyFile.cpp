// content/data/economy.json: read defaults have finite ranges with min <= max, every value inside its
// range, and the values that scale a duration or a payment above 0.
#include <cmath>
#include <string>

#include "content/common/ContentFile.h"
#include "content/common/EconomyDefaults.h"
#include "fuzz/ContentCopy.h"
#include "fuzz/FuzzTarget.h"

namespace fuzz {

void EconomyFile(std::string_view input) {
    ReadAsContent("data/economy.json", input, [] {
        const content::EconomyDefaults d =
            content::EconomyDefaults::Read(content::ContentFile::Load("data/economy.json"));
        for (const auto& [name, e] : d.entries) {
            Require(std::isfinite(e.range.x) && std::isfinite(e.range.y) && e.range.x <= e.range.y, name + ": bad range");
            Require(e.range.x >= 0, name + ": a range below 0");
            Require(!e.values.empty(), name + ": no value");
            for (float v : e.values)
                Require(std::isfinite(v) && v >= e.range.x && v <= e.range.y, name + ": a value outside its range");
        }
        for (const char* positive : {"secIntervalBetweenSpawns", "cookTimeAdust", "incomeAdjust", "chefLvlSpeed",
                                     "foodCookTime", "customerWaitTime", "manualTimeScale"})
            for (float v : d.values(positive)) Require(v > 0, std::string(positive) + " not above 0");
    });
}

}  // namespace fuzz
