#pragma once
// Keeps every event in memory, in order (tests, and tools that read what was sent).
#include <string_view>
#include <vector>

#include "engine/analytics/AnalyticsSink.h"

namespace engine {

class MemoryAnalyticsSink : public AnalyticsSink {
public:
    void write(const AnalyticsEvent& event) override { events_.push_back(event); }
    void flush() override { ++flushes_; }

    const std::vector<AnalyticsEvent>& events() const { return events_; }
    std::vector<AnalyticsEvent> eventsOf(std::string_view client) const;
    // Events of `client` with the given kind field.
    std::vector<AnalyticsEvent> eventsOf(std::string_view client, std::string_view kind) const;
    int flushCount() const { return flushes_; }
    void clear() { events_.clear(); }

private:
    std::vector<AnalyticsEvent> events_;
    int flushes_ = 0;
};

}  // namespace engine
