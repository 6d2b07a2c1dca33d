/*
 * Checks that debug lines reach the log unchanged in development builds and not at all in release,
 * and that Instance follows the manager's life. The base fixture collects the lines and puts the
 * build type back afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnalyticsWorld.h"
#include "engine/core/SceneObject.h"
#include "game/services/LogManager.h"

namespace {
using LogManagerTest = AnalyticsWorldTest;
}

TEST_F(LogManagerTest, DebugLinesAreWrittenOnlyInDevelopmentBuilds) {
    const std::vector<std::string> messages{"LevelIndex = 2", "LEVEL_ORDER_STRING = 1/2/3/4", "Player main menu state",
                                            "Player playing state", "Player level complete state",
                                            "Player level fail state", "Player is being Resetting"};
    // Going back to release at the end shows that the switch works both ways.
    for (bool development : {false, true, false}) {
        SCOPED_TRACE(development ? "development" : "release");
        LogManager::SetDevelopment(development);
        EXPECT_EQ(LogManager::IsDevelopment(), development);
        // Cleared after the switch, so that just the messages are compared.
        logLines.clear();
        for (const auto& m : messages) LogManager::DebugLog(m);
        EXPECT_EQ(logLines, development ? messages : std::vector<std::string>{});
    }
}

TEST_F(LogManagerTest, InstanceIsSetWhenCreatedAndClearedWhenDestroyed) {
    auto& manager = world.createObject("Log").addComponent<LogManager>();
    EXPECT_EQ(LogManager::Instance.get(), &manager);
    world.destroy(manager.sceneObject());
    world.step(1.0f / 60);
    EXPECT_EQ(LogManager::Instance.get(), nullptr);
}
