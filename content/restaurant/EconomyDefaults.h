#pragma once
// The authored starting economy (content/data/economy.json): the value and range of every tuning slider.
#include <map>
#include <string>
#include <vector>

#include "engine/math/Math.h"

class GameData;

namespace content {

struct EconomyDefaults {
    struct Entry {
        std::vector<float> values;  // one value, or one per level / dish
        engine::Vec2 range{0, 1};
    };
    std::map<std::string, Entry> entries;

    // Throws ContentError naming the file and the field on a missing or bad entry.
    static EconomyDefaults Load();
    float value(const std::string& name) const;
    const std::vector<float>& values(const std::string& name) const;

    // Seeds a record's economy fields the way the tuning panel does for a never-seeded record; the
    // current prices keep the record's own starting values.
    void Seed(GameData& data) const;
};

}  // namespace content
