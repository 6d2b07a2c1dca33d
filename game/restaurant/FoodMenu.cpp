/*
 * Gives access to the first menu entry, treating an empty reference there the same as an empty
 * menu.
 */
#include "game/restaurant/FoodMenu.h"

#include "engine/io/Log.h"
#include "game/restaurant/Food.h"

Food* FoodMenu::StarterFood() const {
    if (foodMenuList.empty() || !foodMenuList.front()) {
        engine::Log::once(engine::LogLevel::Warning, "FoodMenu: the menu has no starter dish (entry 0)");
        return nullptr;
    }
    return foodMenuList.front().get();
}
