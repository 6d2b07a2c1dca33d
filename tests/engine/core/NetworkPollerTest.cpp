/*
 * Sends real HTTP requests from a component to a local server and checks that the answer arrives
 * while the world is stepped, and never after the component is gone. Fetcher sends on start and
 * keeps the request handle; the fixture supplies a slow route and a curl client, and stepFor keeps
 * frames running while the answer is on its way.
 */
#include "engine/core/NetworkPoller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/curl/CurlHttpClient.h"
#include "engine/platform/Platform.h"
#include "support/LocalHttpServer.h"

namespace {

// A component that fetches an address when it starts and keeps the answer.
class Fetcher : public engine::Behaviour<Fetcher> {
public:
    // Read once in start, so it has to be set before the first step.
    std::string url;
    std::string answer;
    int calls = 0;
    std::uint64_t frameDelivered = 0;

    void start() override {
        engine::World& world = engine::World::current();
        // Called for its effect alone: the result is dropped, and the tests never touch the poller
        // otherwise.
        world.subsystem<engine::NetworkPoller>();
        engine::HttpRequest r;
        r.url = url;
        request_ = world.platform().http().send(r, [this, &world](const engine::HttpResponse& res) {
            ++calls;
            answer = res.body;
            frameDelivered = world.time().frameCount;
        });
    }

private:
    // The callback captures this, so the request must not outlive the component. Holding the
    // handle as a member ties the two together.
    engine::HttpRequestHandle request_;
};

class NetworkPollerTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.routes().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            res.set_content("level_order=1/2", "text/plain");
        });
        server.start();
        platform.setHttp(std::make_unique<engine::CurlHttpClient>());
    }

    // Bounded by real time because the server's delay is real: 1500 ms allows at most 300 steps, 5
    // s of game time.
    void stepFor(engine::World& world, std::chrono::milliseconds wall) {
        const auto until = std::chrono::steady_clock::now() + wall;
        while (std::chrono::steady_clock::now() < until) {
            world.step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    testsupport::LocalHttpServer server;
    engine::HeadlessPlatform platform;
};

TEST_F(NetworkPollerTest, AnswersReachALiveComponentDuringAFrame) {
    engine::WorldConfig config;
    config.platform = &platform;
    engine::World world(config);
    auto& fetcher = world.createObject("fetcher").addComponent<Fetcher>();
    fetcher.url = server.url("/slow");
    stepFor(world, std::chrono::milliseconds(1500));
    EXPECT_EQ(fetcher.calls, 1);
    EXPECT_EQ(fetcher.answer, "level_order=1/2");
    // The request leaves in frame 1, so a higher number proves a later frame delivered it.
    EXPECT_GT(fetcher.frameDelivered, 1u);
}

TEST_F(NetworkPollerTest, ARequestOfADestroyedComponentNeverCallsBack) {
    engine::WorldConfig config;
    config.platform = &platform;
    engine::World world(config);
    auto& object = world.createObject("fetcher");
    object.addComponent<Fetcher>().url = server.url("/slow");
    world.step(1.0f / 60);  // starts the request
    EXPECT_EQ(platform.http().outstanding(), 1u);
    world.destroy(object);
    world.step(1.0f / 60);
    EXPECT_EQ(platform.http().outstanding(), 0u);
    stepFor(world, std::chrono::milliseconds(800));  // a callback into the dead component would crash here
}

}  // namespace
