#pragma once
// A dish: the component on a dish's template object. The menu lists the templates, chefs clone them at the
// stove and waiters carry the clones; dishes are told apart by the identity of their template.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

class Food : public engine::Behaviour<Food> {
public:
    // Position of the dish in the per-dish tuning lists, counted from 1 (valid 1 to 5).
    int index = 1;
    // Chef level the dish is meant for.
    int chefLevelRequired = 1;
    // Authored on the template; cook times come from the tuning lists instead.
    float cookTime = 0;
    // Picture of the dish in order bubbles and over the cooking chef.
    std::string orderSprite;

    // The entry `index - 1` of a per-dish tuning list (cook time, sell price, patience). An index outside
    // the list is clamped to its nearest end and an empty list yields `fallback`; either logs one line
    // naming the dish and the list, so a mistyped index in authored data never reads past a list.
    float TuningValue(const std::vector<float>& list, std::string_view listName, float fallback = 0) const;
};
