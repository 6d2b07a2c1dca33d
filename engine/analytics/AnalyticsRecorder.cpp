/*
 * Builds one event per call and hands the same value to each registered sink in turn; recording
 * and flushing both walk a copy of the sink list.
 */
#include "engine/analytics/AnalyticsRecorder.h"

#include <algorithm>

namespace engine {

AnalyticsRecorder::AnalyticsRecorder() : clock_(systemWallClock()) {}

void AnalyticsRecorder::record(std::string_view client, std::string_view event, nlohmann::ordered_json fields) {
    AnalyticsEvent e;
    e.time = formatUtcTimestamp(clock_());
    e.client = std::string(client);
    e.event = std::string(event);
    // Fields that are not a JSON object are dropped, but the event is still recorded and counted.
    if (fields.is_object()) e.fields = std::move(fields);
    ++recorded_;
    // The copied shared pointers also keep a removed sink alive until its write returns.
    const auto sinks = sinks_;  // a sink may remove itself
    for (const auto& sink : sinks) sink->write(e);
}

void AnalyticsRecorder::removeSink(const AnalyticsSink* sink) {
    std::erase_if(sinks_, [sink](const auto& s) { return s.get() == sink; });
}

void AnalyticsRecorder::flush() {
    const auto sinks = sinks_;
    for (const auto& sink : sinks) sink->flush();
}

void AnalyticsRecorder::setClock(WallClock clock) { clock_ = clock ? std::move(clock) : systemWallClock(); }

}  // namespace engine
