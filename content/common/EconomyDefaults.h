#pragma once
// The authored starting economy (content/data/economy.json): the value and range of every tuning slider.
// The tuning panel's builder puts them on its sliders, and a never-seeded record takes them from there.
#include <map>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace content {

class ContentFile;
class LoadedContent;

struct EconomyDefaults {
    struct Entry {
        std::vector<float> values;  // one value, or one per level / dish
        engine::Vec2 range{0, 1};
    };
    std::map<std::string, Entry> entries;
    // Earnings while away: the share of the playing rate time away earns, and the most hours that count.
    float awayFactor = 0.25f;
    float awayCapHours = 4;

    // data/economy.json as read and checked: a ContentError naming the file and the field on a missing or
    // bad entry.
    static EconomyDefaults Read(const ContentFile& file);
    static const EconomyDefaults& Of(LoadedContent& content);
    // The current world's.
    static const EconomyDefaults& Load();
    float value(const std::string& name) const;
    const std::vector<float>& values(const std::string& name) const;
};

}  // namespace content
