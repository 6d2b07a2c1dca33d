#pragma once
// Delivers analytics events to a collector over HTTP, at least once, without ever blocking a frame.
//
// Every event gets an id ("<run id>-<number>") and joins an outbox kept on disk (one JSON line per event,
// rewritten atomically at the end of a frame that changed it), so events survive a crash, a restart and
// time offline. flush() (end of every frame) sends the oldest events as one batch:
//   POST <collector>   {"events":[{"id":...,"time":...,"client":...,"event":...,"fields":{...}}, ...]}
// A 2xx answer confirms the whole batch, which only then leaves the outbox; anything else is retried after
// an exponential back-off (1 s doubling to at most 5 min, times a random 0.5..1.5 from a stream of its own).
// The collector drops duplicates by id. The outbox holds at most `maxQueued` events: the oldest are dropped
// first, and counted.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>

#include "engine/analytics/AnalyticsSink.h"
#include "engine/platform/HttpClient.h"

namespace engine {

class CollectorSink : public AnalyticsSink {
public:
    using Clock = std::function<double()>;  // seconds, monotonic

    struct Options {
        std::size_t maxQueued = 10000;
        std::size_t batchSize = 100;
        double firstBackoffSeconds = 1.0;
        double maxBackoffSeconds = 300.0;
        Clock clock;  // default: the steady clock
    };

    CollectorSink(HttpClient& http, std::string collectorUrl, std::string outboxPath, Options options);
    CollectorSink(HttpClient& http, std::string collectorUrl, std::string outboxPath)
        : CollectorSink(http, std::move(collectorUrl), std::move(outboxPath), Options{}) {}

    void write(const AnalyticsEvent& event) override;
    void flush() override;

    std::size_t queued() const { return outbox_.size(); }
    std::uint64_t dropped() const { return dropped_; }
    std::uint64_t delivered() const { return delivered_; }
    int failedAttempts() const { return failures_; }
    bool sending() const { return request_.pending(); }
    const std::string& collectorUrl() const { return url_; }

private:
    struct Entry {
        std::string id;
        std::string json;  // the event with its id, one line
    };
    void load();
    void persist();
    void send();
    double now() const;

    HttpClient& http_;
    std::string url_;
    std::string outboxPath_;
    Options options_;
    std::deque<Entry> outbox_;
    std::string runId_;
    std::uint64_t nextNumber_ = 1;
    std::uint64_t dropped_ = 0;
    std::uint64_t delivered_ = 0;
    int failures_ = 0;
    double nextAttempt_ = 0;
    bool dirty_ = false;
    std::size_t inFlight_ = 0;
    std::mt19937_64 jitter_;
    HttpRequestHandle request_;
};

}  // namespace engine
