// An upgrade press in the real restaurant scene ends up as one line per analytics client in the JSON-line
// files under the data folder; and the boot scene sets the clients up before the restaurant opens.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/analytics/JsonLinesFileSink.h"
#include "engine/analytics/LocalDesignEventsClient.h"
#include "engine/analytics/LocalRemoteConfigClient.h"
#include "game/services/EventManager.h"
#include "game/services/SdkManager.h"
#include "tests/game/economy/RestaurantHudWorld.h"

namespace {

using Press = engine::UiSystem::PressResult;

class UpgradeAnalyticsFileTest : public hudtest::RestaurantHudTest {
protected:
    // Reads the client's file from the start on each call and keeps the order of writing. A file
    // that does not exist yields an empty result, so the caller's count check fails; a line that
    // is not valid JSON makes parse throw, which fails the test.
    std::vector<nlohmann::json> Lines(const std::string& client) {
        std::vector<nlohmann::json> out;
        std::ifstream in(folder.str() + "/" + engine::JsonLinesFileSink::kFolderName + "/" + client + ".jsonl");
        std::string line;
        while (std::getline(in, line))
            if (!line.empty()) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    // Matches the whole event text, not a part of it, so a design event has to be asked for with
    // its levels included.
    std::vector<nlohmann::json> LinesOf(const std::string& client, const std::string& event) {
        std::vector<nlohmann::json> out;
        for (auto& l : Lines(client))
            if (l["event"] == event) out.push_back(l);
        return out;
    }
};

TEST_F(UpgradeAnalyticsFileTest, ButtonPressIsWrittenToBothClientFiles) {
    OpenWorld(/*memorySink=*/false);
    record().LevelNumber = 2;
    SetBalance(1000);
    Step();
    // Before "::" the compiler looks only for types and namespaces, so Press::Clicked means the
    // alias above, while Press(...) calls the helper. A press that is not a click ends the test
    // here, as no event could be expected.
    ASSERT_EQ(Press("kitchenButton"), Press::Clicked);
    Step();  // the sinks are flushed at the end of the frame

    const auto remote = LinesOf(engine::LocalRemoteConfigClient::kClientName, "KitchenButton");
    ASSERT_EQ(remote.size(), 1u);
    EXPECT_EQ(remote[0]["fields"]["kind"], "custom");
    EXPECT_EQ(remote[0]["fields"]["value"], "Level=2;UpgradeLevel=1;");
    const auto design =
        LinesOf(engine::LocalDesignEventsClient::kClientName, "KitchenButton:Level=2:UpgradeLevel=:");
    ASSERT_EQ(design.size(), 1u);
    EXPECT_EQ(design[0]["fields"]["kind"], "design");
    EXPECT_EQ(design[0]["fields"]["value"], 1.0);
}

// The event manager sends one text to both clients, unlike SdkManager's own level events, where
// the remote client gets only the number and an environment such as "Level start".
TEST_F(UpgradeAnalyticsFileTest, PlayingSendsTheProgressionStartThroughTheEventManager) {
    OpenWorld(/*memorySink=*/false);
    ASSERT_TRUE(EventManager::Instance);
    Step();
    std::vector<nlohmann::json> design, remote;
    for (auto& l : Lines(engine::LocalDesignEventsClient::kClientName))
        if (l["fields"]["kind"] == "progression") design.push_back(l);
    for (auto& l : Lines(engine::LocalRemoteConfigClient::kClientName))
        if (l["fields"]["kind"] == "progression") remote.push_back(l);
    ASSERT_EQ(design.size(), 1u);
    ASSERT_EQ(remote.size(), 1u);
    EXPECT_EQ(design[0]["fields"]["status"], "start");
    // With start position 0, rfind can match only at the very beginning, so the result is 0 for a
    // text that begins with "Level " and npos for any other.
    EXPECT_EQ(design[0]["event"].get<std::string>().rfind("Level ", 0), 0u);
    EXPECT_EQ(remote[0]["event"], design[0]["event"]);
    EXPECT_EQ(remote[0]["fields"]["type"], "started");
    EXPECT_EQ(remote[0]["fields"]["environment"], "Level");
}

TEST_F(UpgradeAnalyticsFileTest, BootSceneSetsTheClientsUpAndTheRestaurantButtonsReportToTheirSdkManager) {
    world.reset();
    GlobalVariables::GameData = nullptr;
    engine::WorldConfig config;
    // A folder of its own keeps this world apart from the data the fixture's world uses.
    config.dataDir = folder.str() + "/boot";
    world = std::make_unique<engine::World>(config);
    content::RegisterGameContent(*world, {});
    auto& analytics = world->subsystem<engine::Analytics>();
    analytics.recorder().clearSinks();
    // Has to be in place before the scene loads, because the clients report their initialisation
    // during loading and a sink added later would miss it.
    auto sink = analytics.recorder().addSink(std::make_shared<engine::MemoryAnalyticsSink>());
    world->loadSceneNow(content::kBootScene);
    // Created with the boot scene: the two analytics clients are initialised before any frame runs.
    ASSERT_NE(world->find("SdkManager"), nullptr);
    EXPECT_EQ(sink->eventsOf(engine::LocalRemoteConfigClient::kClientName, "lifecycle").size(), 1u);
    EXPECT_EQ(sink->eventsOf(engine::LocalDesignEventsClient::kClientName, "lifecycle").size(), 1u);

    // Stops at the first frame on which the restaurant's state manager exists and gives up after
    // 64, so a boot that never finishes fails the next check instead of hanging.
    for (int i = 0; i < 64 && !GameStateManager::Instance; ++i) Step();
    ASSERT_TRUE(GameStateManager::Instance) << "the boot scene did not open the restaurant";
    Step(16);
    GameStateManager::Instance->ChangeState(GameStates::PLAYING);
    SetBalance(100);
    Step(2);
    // The boot scene's manager went with its scene; the buttons report to the restaurant's own.
    auto* upgrade = registry().addButton->sceneObject().getComponent<UpgradeButtonBase>();
    ASSERT_NE(upgrade, nullptr);
    ASSERT_TRUE(upgrade->sdKManager);
    // Compares addresses, so a reference to some other manager object would fail even if that one
    // worked.
    EXPECT_EQ(&upgrade->sdKManager->sceneObject(), world->find("SdkManager"));
    // Drops everything recorded during boot and opening, so the counts of one below belong to the
    // press alone.
    sink->clear();
    ASSERT_EQ(Press("addButton"), Press::Clicked);
    EXPECT_EQ(sink->eventsOf(engine::LocalRemoteConfigClient::kClientName, "custom").size(), 1u);
    EXPECT_EQ(sink->eventsOf(engine::LocalDesignEventsClient::kClientName, "design").size(), 1u);
}

}  // namespace
