/*
 * Drives the analytics callbacks of one World frame by frame and checks when they run, in what
 * order, and what cancels them. The tests queue work through the local social and remote-config
 * clients or directly through dispatch, then move time with world.step, so delays pass without any
 * sleeping. A memory sink, installed by SetUp in place of the world's own sinks, keeps the
 * recorded events for the assertions. The last two tests turn to the recorder itself: when sinks
 * are flushed and what removing one does.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AnalyticsTestSupport.h"
#include "engine/analytics/Analytics.h"
#include "engine/analytics/LocalRemoteConfigClient.h"
#include "engine/analytics/LocalSocialPlatformClient.h"
#include "engine/analytics/MemoryAnalyticsSink.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class AnalyticsCallbacksTest : public ::testing::Test {
protected:
    void SetUp() override {
        analytics().recorder().clearSinks();
        memory = analytics().recorder().addSink(std::make_shared<MemoryAnalyticsSink>());
    }
    Analytics& analytics() { return world.subsystem<Analytics>(); }
    // Installs a local social client with the given behaviour and returns it.
    LocalSocialPlatformClient& social(bool succeeds, float delay = 0) {
        auto client = std::make_unique<LocalSocialPlatformClient>(analytics());
        client->setInitializationSucceeds(succeeds);
        client->setInitializationDelay(delay);
        // Taken before the move, because client is null afterwards. The reference stays valid
        // until another social client replaces this one.
        auto& raw = *client;
        analytics().setSocialPlatformClient(std::move(client));
        return raw;
    }
    LocalRemoteConfigClient& remote() {
        // The delay, answer and served-value setters used below are called on the local client
        // type, hence the cast from the general interface.
        auto* client = dynamic_cast<LocalRemoteConfigClient*>(&analytics().remoteConfig());
        EXPECT_NE(client, nullptr);
        return *client;
    }

    World world;
    std::shared_ptr<MemoryAnalyticsSink> memory;
};

}  // namespace

TEST_F(AnalyticsCallbacksTest, SocialInitialisationEndsOnTheNextFrameNeverInsideTheCall) {
    for (bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds ? "succeeds" : "fails");
        LocalSocialPlatformClient& client = social(succeeds);
        int completions = 0;
        // Starts as the opposite of the expected value, so the comparison below also fails if the
        // callback did not run.
        bool initialisedInCallback = !succeeds;
        client.initialize([&] { ++completions, initialisedInCallback = client.isInitialized(); }, nullptr);
        EXPECT_EQ(completions, 0);
        EXPECT_FALSE(client.isInitialized());
        world.step(1.0f / 60);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(initialisedInCallback, succeeds);
        EXPECT_EQ(client.isInitialized(), succeeds);
        // A second frame shows that the callback is used up after one run.
        world.step(1.0f / 60);
        EXPECT_EQ(completions, 1);
        // On the second pass the sink still holds the events of the first, so the last answer is
        // the one that belongs to this client.
        const auto answers = memory->eventsOf("social-platform");
        ASSERT_FALSE(answers.empty());
        EXPECT_EQ(answers.back().event, "initialized");
        EXPECT_EQ(answers.back().fields["success"], succeeds);
    }
}

// The remote-config client comes up after its delay in real time: a time scale does not change it.
TEST_F(AnalyticsCallbacksTest, RemoteClientFinishesInitialisingAfterItsRealTimeDelay) {
    // If the delay followed scaled time, the first step of 0.25 s would count as 1 s and already
    // pass the 0.5 s delay.
    world.time().timeScale = 4;
    remote().setInitializationDelay(0.5f);
    remote().initialize();
    remote().initialize();  // asking twice starts nothing new
    EXPECT_FALSE(remote().isInitialized());
    world.step(0.25f);
    EXPECT_FALSE(remote().isInitialized());
    world.step(0.25f);
    EXPECT_TRUE(remote().isInitialized());
    EXPECT_EQ(analytics().pendingCallbacks(), 0u);
    EXPECT_EQ(memory->eventsOf("remote-config", "lifecycle").size(), 2u);
}

TEST_F(AnalyticsCallbacksTest, RefreshBringsTheServedValuesOrNothingWhenTheServiceDoesNotAnswer) {
    EXPECT_EQ(remote().remoteValue("level_order", "1/2/3/4"), "1/2/3/4");  // nothing fetched yet

    remote().setAnswers(false);
    remote().setRemoteValues({{"level_order", "3/1/2"}});
    int completions = 0;
    remote().refreshRemoteConfig([&] { ++completions; });
    // About five seconds of frames. Without an answer the completion stays uncalled and the
    // caller's default is still returned.
    for (int i = 0; i < 300; ++i) world.step(1.0f / 60);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(remote().remoteValue("level_order", "1/2/3/4"), "1/2/3/4");

    remote().setAnswers(true);
    remote().setAnswerDelay(1.0f);
    remote().refreshRemoteConfig([&] { ++completions; });
    // 59 steps of 1/64 s make 0.921875 s, just short of the 1 s delay; the five steps further down
    // bring it to exactly 1 s. A 64th is exact in binary, so no rounding blurs the limit.
    for (int i = 0; i < 59; ++i) world.step(1.0f / 64);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(remote().remoteValue("level_order", "1/2/3/4"), "1/2/3/4");
    for (int i = 0; i < 5; ++i) world.step(1.0f / 64);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(remote().remoteValue("level_order", "1/2/3/4"), "3/1/2");
    EXPECT_EQ(remote().remoteValue("missing", "fallback"), "fallback");
}

TEST_F(AnalyticsCallbacksTest, ReplacingAClientDropsItsQueuedCallbacks) {
    int completions = 0;
    social(true).initialize([&] { ++completions; }, nullptr);
    // Destroying the old client takes its queued callback with it at once, before any frame runs;
    // otherwise the callback could run on behalf of a client that no longer exists.
    analytics().setSocialPlatformClient(nullptr);  // a fresh local client; the old one is gone
    EXPECT_EQ(analytics().pendingCallbacks(), 0u);
    world.step(1.0f / 60);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(analytics().socialPlatform().isInitialized());
}

TEST_F(AnalyticsCallbacksTest, CallbacksRunByDueTimeThenQueueOrderAndNewOnesWaitForALaterFrame) {
    std::vector<std::string> ran;
    // Just an identity: its address marks whose callbacks cancel removes, and its value is not
    // used.
    int owner = 0;
    analytics().dispatch(&owner, [&] { ran.push_back("late"); }, 0.5f);
    // This callback queues another from inside the run. If that one ran in the same frame, the
    // list after the first step would hold three entries instead of two.
    analytics().dispatch(&owner, [&] {
        ran.push_back("first");
        analytics().dispatch(&owner, [&] { ran.push_back("queued by first"); });
    });
    analytics().dispatch(&owner, [&] { ran.push_back("second"); });
    analytics().dispatch(nullptr, nullptr);  // nothing to run: ignored

    world.step(0.25f);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    world.step(0.25f);
    // Queued at 0.25 s, it is due before the one waiting for 0.5 s.
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "queued by first", "late"}));

    analytics().dispatch(&owner, [&] { ran.push_back("cancelled"); });
    analytics().cancel(&owner);
    world.step(0.25f);
    // Four is the count from before the cancelled callback was queued.
    EXPECT_EQ(ran.size(), 4u);
}

TEST_F(AnalyticsCallbacksTest, SinksAreFlushedEveryFrameAndWhenTheWorldCloses) {
    // Held by pointer so that reset can close the world in mid-test; the shared sink outlives it
    // and can still be asked for its count.
    auto own = std::make_unique<World>();
    auto sink = own->subsystem<Analytics>().recorder().addSink(std::make_shared<MemoryAnalyticsSink>());
    own->step(1.0f / 60);
    own->step(1.0f / 60);
    EXPECT_EQ(sink->flushCount(), 2);
    own.reset();
    EXPECT_EQ(sink->flushCount(), 3);
}

TEST_F(AnalyticsCallbacksTest, RemovedSinksGetNothingAndEverySinkSeesEventsInOrder) {
    auto second = analytics().recorder().addSink(std::make_shared<MemoryAnalyticsSink>());
    analytics().designEvents().designEvent("one", 1.0f);
    analytics().recorder().removeSink(second.get());
    analytics().designEvents().designEvent("two", 2.0f);
    ASSERT_EQ(memory->events().size(), 2u);
    EXPECT_EQ(memory->events()[0].event, "one");
    EXPECT_EQ(memory->events()[1].event, "two");
    ASSERT_EQ(second->events().size(), 1u);
    // Counts events rather than deliveries: two events were recorded, although the two sinks
    // together received three.
    EXPECT_EQ(analytics().recorder().recordedCount(), 2u);
}
