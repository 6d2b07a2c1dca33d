// The cooking animation's variant is a look: picking it draws from the cosmetic stream, never from the
// world's seeded generator, so a new variant cannot shift what the game does.
#include "tests/game/restaurant/chefs/KitchenWorld.h"

#include "engine/fx/CosmeticRandom.h"

using namespace cheftest;

TEST(ChefCosmeticRandom, StartingToCookLeavesTheGamesGeneratorWhereItWas) {
    KitchenWorld k;
    k.buy({1});
    k.step();
    Chef& chef = k.chef(0);
    k.place(k.dishes[0]);
    // Step to the frame before cooking starts, then compare the generators across that one frame.
    engine::Random game = k.world.random();
    engine::Random looks = k.world.subsystem<engine::CosmeticRandom>().random();
    int frames = 0;
    while (chef.currentChefState != State::Cooking && frames < 64 * 30) {
        game = k.world.random();
        looks = k.world.subsystem<engine::CosmeticRandom>().random();
        k.step();
        ++frames;
    }
    ASSERT_EQ(chef.currentChefState, State::Cooking);
    EXPECT_EQ(game.next(), k.world.random().next()) << "cooking drew from the game's generator";
    EXPECT_NE(looks.next(), k.world.subsystem<engine::CosmeticRandom>().random().next())
        << "the cooking variant was not drawn from the cosmetic stream";
    const int variant = chef.anim.get()->getInteger("cookAnimNum");
    EXPECT_GE(variant, 0);
    EXPECT_LT(variant, 3);
}
