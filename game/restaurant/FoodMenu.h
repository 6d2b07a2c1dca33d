#pragma once
// The menu data asset: the dish templates in serving order. Entry 0 is the starter dish; the others follow
// by ascending chefLevelRequired, because the customers' choice draws a position below the number of
// dishes whose requirement is met.
#include <vector>

#include "engine/core/Ref.h"

class Food;

class FoodMenu {
public:
    std::vector<engine::Ref<Food>> foodMenuList;

    // The starter dish (entry 0), or none for an empty menu (logged once).
    Food* StarterFood() const;
};
