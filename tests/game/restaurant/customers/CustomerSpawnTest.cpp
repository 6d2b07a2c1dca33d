#include <gtest/gtest.h>

#include <vector>

#include "tests/game/restaurant/customers/CustomerWorld.h"

using custtest::CustomerWorld;
using custtest::kFrame;

namespace {

// Frames (1-based) on which the line grew, over `frames` frames of running spawns.
std::vector<int> spawnFrames(CustomerWorld& w, int frames) {
    std::vector<int> out;
    int last = w.manager->customerQueueCOunt;
    for (int f = 1; f <= frames; ++f) {
        w.step();
        if (w.manager->customerQueueCOunt != last) out.push_back(f);
        last = w.manager->customerQueueCOunt;
    }
    return out;
}

}  // namespace

TEST(CustomerSpawnTest, IntervalFollowsSettingsAndChefsBoughtWithAFloor) {
    struct Case {
        float seconds;
        float incrementer;
        int chefs;
        float interval;
    };
    // Intervals chosen so that the countdown steps in exact binary fractions of 1/64 s frames.
    const std::vector<Case> cases{
        {2.0f, 0.0f, 0, 2.0f},    // a fresh game
        {2.0f, 0.5f, 2, 1.0f},    // each chef bought shortens the interval
        {1.0f, 0.25f, 2, 0.5f},
        {2.0f, 0.5f, 4, 0.1f},    // exactly 0: the floor of 0.1 s
        {1.0f, 0.5f, 10, 0.1f},   // below 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " - " << c.incrementer << " x " << c.chefs);
        CustomerWorld w;
        w.data->Settings.secIntervalBetweenSpawns = c.seconds;
        w.data->Settings.delayTimerIncementer = c.incrementer;
        w.data->currChefAmount = c.chefs;
        w.step(3);
        EXPECT_EQ(w.manager->customerQueueCOunt, 0) << "nothing spawns before OnStart";
        w.manager->OnStart();
        const std::vector<int> frames = spawnFrames(w, 200);
        EXPECT_FLOAT_EQ(w.data->Settings.ingameSpawnInterval, c.interval);
        ASSERT_GE(frames.size(), 2u);
        EXPECT_EQ(frames[0], 1) << "the first spawn happens on the first running frame";
        if (c.interval >= 0.5f) {
            // One cycle: interval / frame countdown frames plus the frame on which the spawn happens.
            const int cycle = static_cast<int>(c.interval / kFrame) + 1;
            EXPECT_EQ(frames[1] - frames[0], cycle);
        } else {
            // 0.1 s at 1/64 s frames: the countdown needs 7 frames (6.4 rounded up), plus the spawn frame.
            EXPECT_EQ(frames[1] - frames[0], 8);
        }
    }
}

// The tables bought and the customers served in the level bring customers sooner too; their steps at 0
// give the chefs' rule alone.
TEST(CustomerSpawnTest, TablesAndCustomersServedShortenTheIntervalUpToTheirMost) {
    struct Case {
        float perTable;
        float perServed;
        float servedMost;
        int tables;
        int served;
        float interval;
    };
    const std::vector<Case> cases{
        {0, 0, 0, 7, 300, 8.0f},        // neutral: 10 - 0.5 x 4 chefs
        {0.5f, 0, 0, 4, 0, 6.0f},       // four tables bought
        {0, 0.01f, 5, 0, 200, 6.0f},    // two hundred served
        {0, 0.01f, 5, 0, 900, 3.0f},    // word of mouth at its most
        {0, 0.02f, 0, 0, 900, 8.0f},    // a most of 0: none
        {0.75f, 0.01f, 3, 4, 900, 2.0f},
        {1.0f, 0.01f, 5, 10, 900, 0.1f},  // the floor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.perTable << " x " << c.tables << ", " << c.perServed << " x " << c.served
                                        << " up to " << c.servedMost);
        CustomerWorld w;
        SettingsData& s = w.data->Settings;
        s.secIntervalBetweenSpawns = 10;
        s.delayTimerIncementer = 0.5f;
        s.delayPerTable = c.perTable;
        s.delayPerServed = c.perServed;
        s.delayServedMost = c.servedMost;
        w.data->currChefAmount = 4;
        w.data->currResLevel = c.tables;
        w.data->levelServed = c.served;
        w.manager->OnStart();
        w.step();
        EXPECT_FLOAT_EQ(s.ingameSpawnInterval, c.interval);
    }
}

TEST(CustomerSpawnTest, SpeedUpShortensTheSpawnCycle) {
    CustomerWorld w;
    w.data->Settings.secIntervalBetweenSpawns = 1.0f;
    w.world.time().timeScale = 4.0f;
    w.manager->OnStart();
    const std::vector<int> frames = spawnFrames(w, 60);
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames[1] - frames[0], 17);  // 1 s of scaled time is 16 frames at 4x
}

TEST(CustomerSpawnTest, FirstCustomerStandsSixUnitsRightOfTheSpawnPointTheNextOnIt) {
    CustomerWorld w;
    w.manager->SpawnCustomer();
    Customer* first = w.manager->customerInstance.get();
    w.manager->SpawnCustomer();
    Customer* second = w.manager->customerInstance.get();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(w.manager->firstSpawn);
    const engine::Vec3 p1 = first->transform().position();
    const engine::Vec3 p2 = second->transform().position();
    EXPECT_NEAR(p1.x, custtest::kSpawn.x + 6.0f, 1e-5f);
    EXPECT_NEAR(p1.z, custtest::kSpawn.z, 1e-5f);
    EXPECT_NEAR(p2.x, custtest::kSpawn.x, 1e-5f);
    EXPECT_NEAR(p2.z, custtest::kSpawn.z, 1e-5f);
    // Queued customers move with the spawn point and know their manager; they are clones, not the template.
    EXPECT_EQ(first->transform().parent(), w.spawnPos);
    EXPECT_EQ(first->customerManager.get(), w.manager);
    EXPECT_NE(&first->sceneObject(), w.customerTemplate);
    EXPECT_EQ(first->agent.get(), first->sceneObject().getComponent<engine::NavMeshAgent>());
}

TEST(CustomerSpawnTest, NewCustomersTakeTheFirstFreeSlotOfTheLine) {
    CustomerWorld w;
    for (int i = 0; i < 4; ++i) w.manager->SpawnCustomer();
    ASSERT_EQ(w.manager->customerQueue.size(), 4u);
    EXPECT_EQ(w.manager->customerQueueCOunt, 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const engine::Vec3 t = w.manager->customerQueue[static_cast<std::size_t>(i)]->targetPos;
        EXPECT_FLOAT_EQ(t.x, custtest::kFront.x - static_cast<float>(i));
        EXPECT_FLOAT_EQ(t.z, custtest::kFront.z);
    }
}

TEST(CustomerSpawnTest, LeavingTheLineMovesTheOthersUpInOrder) {
    CustomerWorld w;
    for (int i = 0; i < 5; ++i) w.manager->SpawnCustomer();
    std::vector<Customer*> line;
    for (auto& c : w.manager->customerQueue) line.push_back(c.get());

    w.manager->MoveQueAhead(line[1]);
    ASSERT_EQ(w.manager->customerQueue.size(), 4u);
    EXPECT_EQ(w.manager->customerQueueCOunt, 4);
    const std::vector<Customer*> expected{line[0], line[2], line[3], line[4]};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w.manager->customerQueue[i].get(), expected[i]);
        EXPECT_FLOAT_EQ(expected[i]->targetPos.x, custtest::kFront.x - static_cast<float>(i));
    }
    EXPECT_EQ(line[1]->transform().parent(), nullptr) << "a customer out of the line no longer moves with the spawn";
    EXPECT_EQ(line[0]->transform().parent(), w.spawnPos);

    // Asking again for the same customer (or one never queued) changes nothing: the count stays the length.
    w.manager->MoveQueAhead(line[1]);
    w.manager->MoveQueAhead(nullptr);
    EXPECT_EQ(w.manager->customerQueue.size(), 4u);
    EXPECT_EQ(w.manager->customerQueueCOunt, 4);
}

TEST(CustomerSpawnTest, FullLineSkipsSpawnsAndTheCountdownKeepsCycling) {
    CustomerWorld w;
    w.data->Settings.secIntervalBetweenSpawns = 0.25f;  // 16 countdown frames: a 17-frame cycle
    w.manager->OnStart();
    std::vector<int> frames = spawnFrames(w, 17 * 12);
    ASSERT_EQ(frames.size(), 10u);
    EXPECT_EQ(frames.back(), 1 + 17 * 9);
    EXPECT_EQ(w.manager->customerQueueCOunt, 10);
    w.manager->SpawnCustomer();
    EXPECT_EQ(w.manager->customerQueueCOunt, 10) << "no eleventh customer, asked directly either";

    // Cycles end on frames 1 + 17k: 171, 188 and 205 found the line full. Free a place in the middle of
    // the next cycle: the spawn comes at its end (frame 222), not at once.
    w.step(5);  // frames 205 to 209
    w.manager->MoveQueAhead(w.manager->customerQueue.front());
    EXPECT_EQ(w.manager->customerQueueCOunt, 9);
    frames = spawnFrames(w, 30);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front(), 222 - 209);
}

TEST(CustomerSpawnTest, MissingTemplateOrRecordLogsAndSpawnsNothing) {
    {
        CustomerWorld w;
        w.manager->customerPrefab = nullptr;
        w.manager->SpawnCustomer();
        EXPECT_EQ(w.manager->customerQueueCOunt, 0);
        EXPECT_TRUE(engine::Log::contains("customerPrefab"));
    }
    {
        CustomerWorld w;
        GlobalVariables::GameData.reset();
        w.manager->OnStart();
        w.step(3);
        EXPECT_EQ(w.manager->customerQueueCOunt, 0);
    }
}
