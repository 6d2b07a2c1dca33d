// content/data/menu.json: the dishes and the customer, chef and waiter templates built into a world. A
// menu that reads has all three templates, and every dish a number of 1 to 5 and a chef level of 0 to 5.
#include <cmath>

#include "content/restaurant/ActorTemplates.h"
#include "engine/core/World.h"
#include "fuzz/ContentCopy.h"
#include "fuzz/FuzzTarget.h"
#include "game/restaurant/Food.h"
#include "game/restaurant/FoodMenu.h"

namespace fuzz {

void MenuFile(std::string_view input) {
    ReadAsContent("data/menu.json", input, [] {
        engine::World world;
        const content::ActorTemplates t = content::LoadActorTemplates(world);
        Require(t.menu != nullptr, "no menu");
        for (const auto& food : t.menu->foodMenuList) {
            Require(food && food->index >= 1 && food->index <= 5, "a dish numbered outside 1 to 5");
            Require(food->chefLevelRequired >= 0 && food->chefLevelRequired <= 5, "a dish for a chef level outside 0 to 5");
            Require(std::isfinite(food->cookTime) && food->cookTime >= 0, "a dish's cook time not finite or negative");
        }
        Require(t.customer && t.chef && t.waiter, "an actor template missing");
    });
}

}  // namespace fuzz
