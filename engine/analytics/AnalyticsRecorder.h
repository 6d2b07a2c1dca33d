#pragma once
// Stamps each event with the wall clock and hands it to every sink, in the order the sinks were added.
// Called on the main thread only (all game code runs there), so sinks need no locking.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/analytics/AnalyticsSink.h"
#include "engine/analytics/WallClock.h"

namespace engine {

class AnalyticsRecorder {
public:
    AnalyticsRecorder();

    void record(std::string_view client, std::string_view event, nlohmann::ordered_json fields);

    // Returns the sink, so a caller can keep a typed handle: auto memory = addSink(make_shared<...>()).
    template <class S>
    std::shared_ptr<S> addSink(std::shared_ptr<S> sink) {
        if (sink) sinks_.push_back(sink);
        return sink;
    }
    void removeSink(const AnalyticsSink* sink);
    void clearSinks() { sinks_.clear(); }
    const std::vector<std::shared_ptr<AnalyticsSink>>& sinks() const { return sinks_; }
    void flush();

    // Null puts the system clock back.
    void setClock(WallClock clock);
    std::uint64_t recordedCount() const { return recorded_; }

private:
    std::vector<std::shared_ptr<AnalyticsSink>> sinks_;
    std::vector<std::shared_ptr<AnalyticsSink>> flushList_;  // flush()'s copy of sinks_, kept for its room
    bool flushing_ = false;
    WallClock clock_;
    std::uint64_t recorded_ = 0;
};

}  // namespace engine
