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
    // A sink may add or remove sinks while it flushes, so the walk goes over a copy. Flushing runs every
    // frame: the copy keeps its room from frame to frame (a flush from inside a flush takes its own).
    if (flushing_) {
        const auto sinks = sinks_;
        for (const auto& sink : sinks) sink->flush();
        return;
    }
    struct Done {
        AnalyticsRecorder& recorder;
        ~Done() {
            recorder.flushList_.clear();  // holds no sink beyond the walk
            recorder.flushing_ = false;
        }
    } done{*this};
    flushing_ = true;
    flushList_.assign(sinks_.begin(), sinks_.end());
    for (const auto& sink : flushList_) sink->flush();
}

void AnalyticsRecorder::setClock(WallClock clock) { clock_ = clock ? std::move(clock) : systemWallClock(); }

}  // namespace engine
