#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/data/GlobalVariables.h"
#include "game/flow/LevelManager.h"
#include "game/tools/tiles/LevelGenerator.h"
#include "game/tools/tiles/TileGrid.h"
#include "tests/support/ScratchDir.h"

namespace {

// The authored restaurant: the level with a tile asset gets its car park, the others none.
TEST(RestaurantTileLevel, TheParkLevelBuildsItsAuthoredCarPark) {
    {
        testsupport::ScratchDir data("tile-level");
        engine::WorldConfig config;
        config.dataDir = data.path().string();
        engine::World world(config);
        content::RegisterGameContent(world);
        world.loadSceneNow(content::kRestaurantScene);
        for (int i = 0; i < 5; ++i) world.step(1.0f / 60);
        ASSERT_TRUE(LevelGenerator::Instance.get());
        EXPECT_EQ(LevelGenerator::Instance->CreatedLevel.get(), nullptr) << "level 1 has no tile level";

        // Placing a level hands its name to the tile kit at once (the scene reset that follows reloads).
        LevelManager::Instance->LoadLevelManually(2);
        LevelGenerator* generator = LevelGenerator::Instance.get();
        ASSERT_TRUE(generator);
        ASSERT_TRUE(generator->CreatedLevel.get());
        const auto codes = TileGrid::Codes(*generator->CreatedLevel);
        EXPECT_EQ(codes.size(), 15u);
        EXPECT_TRUE(generator->CreatedLevel->activeInHierarchy());
    }
}

}  // namespace
