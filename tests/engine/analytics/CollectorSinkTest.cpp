/*
 * Runs CollectorSink against an HTTP server started by the test and checks delivery from end to
 * end: batches, back-off after failures, events kept in an outbox file across restarts, and the
 * limit on queued events. pump drives the sink and the HTTP client in turn, frame by frame, while
 * the server's handler records what arrives. The sink's clock is a plain number that tests move by
 * hand, so a long back-off passes without real waiting.
 */
#include "engine/analytics/CollectorSink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/platform/curl/CurlHttpClient.h"
#include "support/LocalHttpServer.h"
#include "support/ScratchDir.h"

namespace {

// A collector that keeps every event id it was sent; it can be told to fail.
class Collector {
public:
    Collector() {
        server.routes().Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            // Counted before the failure check, so posts is the number of attempts, while ids and
            // events grow only from accepted ones.
            ++posts;
            if (failing) {
                res.status = 503;
                return;
            }
            const auto body = nlohmann::json::parse(req.body, nullptr, false);
            for (const auto& e : body["events"]) {
                const std::string id = e["id"];
                // insert reports false for an id already in the set, so an event sent twice raises
                // duplicates but leaves unique() as it was.
                if (!ids.insert(id).second) ++duplicates;
                events.push_back(e["event"]);
            }
            res.status = 204;
        });
        server.start();
    }
    ~Collector() { server.stop(); }  // the handler uses the members below
    std::string url() const { return server.url("/events"); }
    std::size_t unique() {
        // The handler inserts into ids under the same mutex.
        std::lock_guard lock(mutex);
        return ids.size();
    }

    testsupport::LocalHttpServer server;
    std::mutex mutex;
    std::set<std::string> ids;
    std::vector<std::string> events;
    int duplicates = 0;
    int posts = 0;
    bool failing = false;
};

// n goes into both the event text and the value, so a test can tell which events arrived.
engine::AnalyticsEvent event(int n) {
    engine::AnalyticsEvent e;
    e.time = "2026-12-24T00:00:00Z";
    e.client = "design-events";
    e.event = "ChefButton:Level=" + std::to_string(n);
    e.fields = {{"kind", "design"}, {"value", n}};
    return e;
}

class CollectorSinkTest : public ::testing::Test {
protected:
    engine::CollectorSink::Options options() {
        engine::CollectorSink::Options o;
        // Reads the fixture's member on each call, so changing clock also moves time for a sink
        // that already exists.
        o.clock = [this] { return clock; };
        o.batchSize = 4;
        return o;
    }
    // Frames until the sink has nothing in flight (and the clock allows no new attempt), or a limit.
    void pump(engine::CollectorSink& sink, int frames = 400) {
        // While events stay queued this runs through all its frames, so tests with a failing
        // collector pass a small count, often 1, and check the sink after each call.
        for (int i = 0; i < frames; ++i) {
            sink.flush();
            http.poll();
            // Real time for the transfer to make progress; the sink's own clock does not move
            // here.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (sink.queued() == 0 && !sink.sending()) return;
        }
    }
    std::string outbox() const { return (dir.path() / "outbox.jsonl").string(); }

    testsupport::ScratchDir dir{"collector"};
    engine::CurlHttpClient http;
    Collector collector;
    double clock = 0;
};

TEST_F(CollectorSinkTest, EveryEventArrivesOnceInBatchesAndLeavesTheOutbox) {
    engine::CollectorSink sink(http, collector.url(), outbox(), options());
    for (int i = 0; i < 10; ++i) sink.write(event(i));
    pump(sink);
    EXPECT_EQ(collector.unique(), 10u);
    EXPECT_EQ(collector.duplicates, 0);
    // Ten events at four per batch need at least three posts, for example 4 + 4 + 2.
    EXPECT_GE(collector.posts, 3) << "batches of at most 4";
    EXPECT_EQ(sink.queued(), 0u);
    EXPECT_EQ(sink.delivered(), 10u);
    sink.flush();
    std::ifstream in(outbox());
    std::string line;
    EXPECT_FALSE(std::getline(in, line)) << "the outbox is empty once confirmed";
}

TEST_F(CollectorSinkTest, EventsSurviveARestartWhileTheCollectorIsDownAndArriveOnceItIsBack) {
    collector.failing = true;
    {
        engine::CollectorSink sink(http, collector.url(), outbox(), options());
        for (int i = 0; i < 6; ++i) sink.write(event(i));
        // Single frames until the first failure is counted, 50 at most. The clock stays at 0, so
        // the back-off cannot run out during the frames that follow.
        for (int i = 0; i < 50 && sink.failedAttempts() == 0; ++i) pump(sink, 1);
        EXPECT_GE(sink.failedAttempts(), 1);
        const int posts = collector.posts;
        pump(sink, 50);
        EXPECT_EQ(collector.posts, posts) << "no retry before the back-off has passed";
        sink.flush();
        EXPECT_EQ(sink.queued(), 6u);
    }  // the app ends with the collector still down
    EXPECT_EQ(collector.unique(), 0u);

    collector.failing = false;
    engine::CollectorSink restarted(http, collector.url(), outbox(), options());
    EXPECT_EQ(restarted.queued(), 6u) << "read back from the outbox";
    pump(restarted);
    EXPECT_EQ(collector.unique(), 6u);
    // The failed posts were refused before their ids were read, so only a second accepted copy
    // would count here.
    EXPECT_EQ(collector.duplicates, 0);
    EXPECT_EQ(restarted.queued(), 0u);
}

TEST_F(CollectorSinkTest, BackOffGrowsAndRetriesWhenItHasPassed) {
    collector.failing = true;
    engine::CollectorSink sink(http, collector.url(), outbox(), options());
    sink.write(event(1));
    std::vector<int> postsAfterEachWait;
    for (int round = 0; round < 3; ++round) {
        const int before = sink.failedAttempts();
        for (int i = 0; i < 300 && sink.failedAttempts() == before; ++i) pump(sink, 1);
        // Each round waits for one more failure, then shows that 0.4 s brings no new post. The
        // 1000 s at the end of the round lets the next one make its attempt, so the recorded
        // totals are 1, 2, 3.
        clock += 0.4;  // below the smallest first wait (0.5 s)
        pump(sink, 20);
        postsAfterEachWait.push_back(collector.posts);
        clock += 1000;  // past any wait
    }
    EXPECT_EQ(sink.failedAttempts(), 3);
    EXPECT_EQ(postsAfterEachWait, (std::vector<int>{1, 2, 3})) << "one attempt per back-off";
    collector.failing = false;
    // The last round already moved the clock past the back-off, so this attempt is allowed at
    // once.
    pump(sink);
    EXPECT_EQ(collector.unique(), 1u);
}

TEST_F(CollectorSinkTest, AFullOutboxDropsTheOldestAndCountsThem) {
    auto o = options();
    o.maxQueued = 5;
    collector.failing = true;
    // Not the collector's address, so the collector can get these events only through the outbox
    // file that the second sink reads.
    engine::CollectorSink sink(http, "http://127.0.0.1:1/events", outbox(), o);
    for (int i = 0; i < 8; ++i) sink.write(event(i));
    // Eight events against a limit of five: 0, 1 and 2 are dropped, 3 to 7 stay.
    EXPECT_EQ(sink.queued(), 5u);
    EXPECT_EQ(sink.dropped(), 3u);
    sink.flush();

    // Unreadable lines in an outbox are dropped on reading; the rest are kept.
    { std::ofstream(outbox(), std::ios::app) << "not json\n{\"no\":\"id\"}\n"; }
    collector.failing = false;
    engine::CollectorSink reader(http, collector.url(), outbox(), options());
    EXPECT_EQ(reader.queued(), 5u);
    pump(reader);
    std::lock_guard lock(collector.mutex);
    ASSERT_EQ(collector.events.size(), 5u);
    EXPECT_EQ(collector.events.front(), "ChefButton:Level=3") << "the oldest three went";
}

}  // namespace
