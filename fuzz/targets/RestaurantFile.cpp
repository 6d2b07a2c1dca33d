// content/data/restaurant.json: the restaurant's rooms and furniture built into a world, which then runs a
// frame (the walkable surfaces are built from the floors). A layout that reads has a counter, stoves and
// tables; a bad one is a content error naming the file.
#include "content/restaurant/RestaurantLayout.h"
#include "engine/core/World.h"
#include "fuzz/ContentCopy.h"
#include "fuzz/FuzzTarget.h"

namespace fuzz {

void RestaurantFile(std::string_view input) {
    ReadAsContent("data/restaurant.json", input, [] {
        engine::World world;
        const content::RestaurantLayout layout = content::BuildRestaurantLayout(world);
        Require(layout.counter && !layout.stoves.empty() && !layout.tables.empty(), "a layout without counter, stoves or tables");
        world.step(0.02f);
    });
}

}  // namespace fuzz
