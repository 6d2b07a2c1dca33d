/*
 * Filters the stored events by exact client name, and optionally by kind, keeping the order of
 * recording.
 */
#include "engine/analytics/MemoryAnalyticsSink.h"

namespace engine {

std::vector<AnalyticsEvent> MemoryAnalyticsSink::eventsOf(std::string_view client) const {
    // The matches are copies, so they stay valid after clear() or further writes; no match gives
    // an empty vector.
    std::vector<AnalyticsEvent> out;
    for (const AnalyticsEvent& e : events_)
        if (e.client == client) out.push_back(e);
    return out;
}

std::vector<AnalyticsEvent> MemoryAnalyticsSink::eventsOf(std::string_view client, std::string_view kind) const {
    std::vector<AnalyticsEvent> out;
    for (const AnalyticsEvent& e : events_)
        if (e.client == client && e.kind() == kind) out.push_back(e);
    return out;
}

}  // namespace engine
