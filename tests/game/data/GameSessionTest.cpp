// The live record belongs to its world: GlobalVariables::GameData reads and replaces the current world's
// record, a new world starts without one, and each world keeps its own.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "game/data/GameSession.h"
#include "game/data/GlobalVariables.h"

TEST(GameSession, ANewWorldStartsWithoutTheLastWorldsRecord) {
    {
        engine::World first;
        GlobalVariables::GameData = std::make_shared<GameData>();
        GlobalVariables::GameData->Player.Money = 77;
        ASSERT_TRUE(GlobalVariables::GameData);
    }
    EXPECT_FALSE(GlobalVariables::GameData) << "no world, no record";
    engine::World second;
    EXPECT_FALSE(GlobalVariables::GameData);
    EXPECT_EQ(GlobalVariables::GameData.get(), nullptr);
}

TEST(GameSession, EachWorldKeepsItsOwnRecordAndTheCurrentOneIsRead) {
    engine::World a;
    auto recordA = std::make_shared<GameData>();
    recordA->Player.Money = 1;
    GlobalVariables::GameData = recordA;

    engine::World b;  // now the current world
    EXPECT_FALSE(GlobalVariables::GameData);
    auto recordB = std::make_shared<GameData>();
    recordB->Player.Money = 2;
    GlobalVariables::GameData = recordB;
    EXPECT_EQ(GlobalVariables::GameData->Player.Money, 2);
    EXPECT_EQ(GameSession::RecordOf(a), recordA.get());
    EXPECT_EQ(GameSession::RecordOf(b), recordB.get());

    a.step(0.02f);  // a frame makes its world current
    EXPECT_EQ(GlobalVariables::GameData->Player.Money, 1);
    const std::shared_ptr<GameData> held = GlobalVariables::GameData;
    EXPECT_EQ(held, recordA);
    GlobalVariables::GameData.reset();
    EXPECT_FALSE(GlobalVariables::GameData);
    EXPECT_EQ(GameSession::RecordOf(b), recordB.get()) << "clearing one world's record left the other's alone";
}
