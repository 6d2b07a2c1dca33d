/*
 * Runs the boot scene against a local HTTP server and checks which level order the game ends up
 * with and when the restaurant scene opens. A test sets the answer and its delay, boot() writes
 * the settings and builds the world, and runFor() steps frames in real time while the server's
 * handlers answer on other threads. The remote answer races a fallback at 2 seconds, so the
 * opening time tells which of them won. A test that boots twice must clear the world, the
 * controller's static reference and openedAt in between.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "content/GameContent.h"
#include "engine/analytics/Analytics.h"
#include "engine/analytics/LocalRemoteConfigClient.h"
#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/curl/CurlHttpClient.h"
#include "engine/platform/Platform.h"
#include "game/data/GlobalVariables.h"
#include "game/services/RemoteConfigController.h"
#include "support/LocalHttpServer.h"
#include "tests/support/ScratchDir.h"

namespace {

constexpr float kBootFrame = 1.0f / 60.0f;

// The real boot scene over a data folder, with the game's time kept to wall time (as the headless runner
// does while a request is out), so a slow service really loses the 2-second race.
class BootTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.routes().Get("/config", [this](const httplib::Request&, httplib::Response& res) {
            // Holding the handler here delays only the response; the test thread goes on stepping
            // frames meanwhile.
            if (answerDelayMs) std::this_thread::sleep_for(std::chrono::milliseconds(answerDelayMs));
            res.set_content(answer, "application/json");
        });
        server.routes().Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
            const auto body = nlohmann::json::parse(req.body, nullptr, false);
            // Handlers run on the server's threads, so collected is written here and read in the
            // tests under the same lock.
            std::lock_guard lock(eventsMutex);
            for (const auto& e : body["events"]) collected.push_back(e["event"].get<std::string>());
            res.status = 204;
        });
        server.start();
    }
    void TearDown() override {
        server.stop();  // its handlers use the fixture's members
        world.reset();
    }

    // The settings file has to exist before the world is built on that folder, and the client's
    // delay has to be set before the boot scene loads. Offline, no services.json is written at
    // all. A failed ASSERT_TRUE leaves only this helper, not the test that called it.
    void boot(bool online, float clientDelay = 0, bool collect = false) {
        // With collect the file reads {"remoteConfigAddress":"...","analyticsAddress":"..."},
        // without it just the first key. The stream is a temporary, so the file is flushed and
        // closed at the end of this statement, before the world is created.
        if (online)
            std::ofstream(data.path() / "services.json")
                << R"({"remoteConfigAddress":")" << server.url("/config") << R"(")"
                << (collect ? R"(,"analyticsAddress":")" + server.url("/events") + "\"" : std::string()) << "}";
        platform.setHttp(std::make_unique<engine::CurlHttpClient>());
        engine::WorldConfig config;
        config.dataDir = data.path().string();
        config.platform = &platform;
        world = std::make_unique<engine::World>(config);
        content::RegisterGameContent(*world);
        auto* client = dynamic_cast<engine::LocalRemoteConfigClient*>(&world->subsystem<engine::Analytics>().remoteConfig());
        ASSERT_TRUE(client);
        client->setInitializationDelay(clientDelay);
        world->loadSceneNow(content::kBootScene);
    }

    // Steps frames at wall-clock pace until `seconds` of game time have passed; returns the game time at
    // which the restaurant scene was first active (negative: not yet).
    float runFor(float seconds) {
        const auto start = std::chrono::steady_clock::now();
        // The small tolerance keeps the last frame when rounding puts i * kBootFrame just above
        // the limit: 2.5 s should give 150 frames.
        for (int i = 1; i * kBootFrame <= seconds + 1e-4f; ++i) {
            // Each deadline is counted from the start, not from the previous frame, so a late
            // frame is caught up by the next ones and the error does not add up.
            std::this_thread::sleep_until(start + std::chrono::duration<double>(i * kBootFrame));
            world->step(kBootFrame);
            if (openedAt < 0 && world->activeScene().buildIndex() == content::kRestaurantScene) openedAt = i * kBootFrame;
        }
        return openedAt;
    }

    // The placeholder text keeps a missing controller or record from looking like an order that is
    // merely empty.
    std::string currentOrder() const {
        RemoteConfigController* c = RemoteConfigController::Instance.get();
        return c && c->RemoteConfigData ? c->RemoteConfigData->CurrentLevelOrder : "<no controller>";
    }

    testsupport::LocalHttpServer server;
    testsupport::ScratchDir data{"boot"};
    engine::HeadlessPlatform platform;
    // Declared after the platform and the scratch folder, so it is destroyed before the things it
    // points to.
    std::unique_ptr<engine::World> world;
    std::mutex eventsMutex;
    std::vector<std::string> collected;
    std::string answer = R"({"level_order":"3/1/2/4"})";
    int answerDelayMs = 0;
    // Keeps the first opening time across runFor() calls; set it back to -1 to time another
    // opening.
    float openedAt = -1;
};

TEST_F(BootTest, OfflineTheRestaurantOpensWhenTheClientIsUpAndTheFallbackDoesNothing) {
    // The client is up after 0.5 s, hence the window of 0.45 to 0.7 s. Running on to 2.5 s passes
    // the fallback's moment, and the load count of 2 is the boot scene plus one restaurant.
    boot(false, 0.5f);
    const float opened = runFor(2.5f);
    EXPECT_GE(opened, 0.45f);
    EXPECT_LE(opened, 0.7f);
    EXPECT_EQ(world->sceneLoadCount(), 2u) << "the fallback at 2 s opened nothing more";
    EXPECT_EQ(currentOrder(), "");
}

TEST_F(BootTest, OnlineAFetchedOrderIsUsedAndAnAnswerWithoutTheKeyGivesTheDefault) {
    boot(true);
    EXPECT_LT(runFor(1.9f), 1.9f) << "the answer, not the fallback at 2 s, opened the restaurant";
    EXPECT_EQ(currentOrder(), "3/1/2/4");
    world.reset();
    // The reference is static and outlives the world, so it is cleared for the second boot to
    // start without a controller.
    RemoteConfigController::Instance.reset();

    answer = R"({"other":"x"})";
    openedAt = -1;
    boot(true);
    EXPECT_LT(runFor(1.9f), 1.9f);
    EXPECT_EQ(currentOrder(), "1/2/3/4");
}

TEST_F(BootTest, ASlowServiceLosesTheRaceAtTwoSeconds) {
    answerDelayMs = 5000;  // well past the fallback even when frames run slower than wall time
    boot(true);
    const float opened = runFor(2.4f);
    EXPECT_GE(opened, 1.95f);
    EXPECT_LE(opened, 2.2f);
    EXPECT_EQ(currentOrder(), "") << "no answer yet";
}

TEST_F(BootTest, AFetchedOrderThatIsNotLevelNamesIsIgnored) {
    std::string tooMany;
    for (int i = 0; i < 65; ++i) tooMany += (i ? "/" : "") + std::to_string(i + 1);
    // In turn: dots and a slash path, an empty name between slashes, a line break, and a list of
    // 65 names, "1/2/.../65". One bad name rejects the whole list in favour of the second
    // argument.
    for (const std::string& bad : {std::string("1/../etc/2"), std::string("1//2"), std::string("1/2\n3"), tooMany}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(RemoteConfigController::CheckedLevelOrder(bad, "1/2/3/4"), "1/2/3/4");
    }
    EXPECT_EQ(RemoteConfigController::CheckedLevelOrder("A-1/b_2/3", "1/2/3/4"), "A-1/b_2/3");
    // The same check through the whole path: the fetched text is refused and the default order
    // stands in the record.
    answer = R"({"level_order":"1/../../x"})";
    boot(true);
    runFor(1.0f);
    EXPECT_EQ(currentOrder(), "1/2/3/4");
}

TEST_F(BootTest, ASecondControllerRemovesItselfAndEnteringTheBootSceneAgainComesBack) {
    boot(true);
    runFor(1.0f);
    ASSERT_EQ(world->activeScene().buildIndex(), content::kRestaurantScene);
    RemoteConfigController* first = RemoteConfigController::Instance.get();
    ASSERT_TRUE(first);
    // The record itself is kept, to show below that the copy neither replaced nor changed it. This
    // local hides the fixture's scratch folder of the same name.
    const auto data = first->RemoteConfigData;

    engine::SceneObject& copy = world->createObject("second");
    copy.addComponent<RemoteConfigController>();
    world->step(kBootFrame);
    EXPECT_EQ(RemoteConfigController::Instance.get(), first);
    EXPECT_EQ(first->RemoteConfigData, data);
    EXPECT_EQ(data->CurrentLevelOrder, "3/1/2/4");
    EXPECT_EQ(world->find("second"), nullptr);

    // The tuning panel's reload: the boot scene again, and the game comes back to the restaurant.
    world->loadScene(content::kBootScene);
    // Without this, runFor() would return the first opening's time and the check below would pass
    // even if the game stayed on the boot screen.
    openedAt = -1;
    world->step(kBootFrame);
    ASSERT_EQ(world->activeScene().buildIndex(), content::kBootScene);
    EXPECT_GE(runFor(2.5f), 0.0f) << "stuck on the boot screen";
    EXPECT_EQ(RemoteConfigController::Instance.get(), first);
}

TEST_F(BootTest, WithACollectorConfiguredTheGamesEventsLeaveTheDevice) {
    boot(true, 0, true);
    runFor(1.5f);
    std::lock_guard lock(eventsMutex);
    EXPECT_NE(std::find(collected.begin(), collected.end(), "initialize"), collected.end())
        << "the clients' start-up events arrive at the collector";
}

TEST_F(BootTest, WithoutSettingsNoRequestIsMade) {
    std::atomic<int> requests{0};
    // Runs before any route is matched, so requests to every path are counted; Unhandled lets
    // normal routing continue.
    server.routes().set_pre_routing_handler([&requests](const httplib::Request&, httplib::Response&) {
        ++requests;
        return httplib::Server::HandlerResponse::Unhandled;
    });
    boot(false);
    runFor(1.0f);
    EXPECT_EQ(requests, 0);
    // Catches a request that was started but had not reached the server yet.
    EXPECT_EQ(platform.http().outstanding(), 0u);
}

}  // namespace
