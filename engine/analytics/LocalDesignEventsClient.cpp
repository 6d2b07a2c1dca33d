/*
 * Translates each design-event call into one record() on the shared recorder, with the caller's
 * text as the event name and the details as JSON fields.
 */
#include "engine/analytics/LocalDesignEventsClient.h"

namespace engine {

std::string_view progressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "start";
        case ProgressionStatus::Complete: return "complete";
        case ProgressionStatus::Fail: return "fail";
    }
    // Reached only by a value cast from outside the enum.
    return "unknown";
}

void LocalDesignEventsClient::initialize() {
    // Repeated calls leave the flag set but record another "initialize" event each time.
    initialized_ = true;
    recorder_.record(kClientName, "initialize", {{"kind", "lifecycle"}});
}

void LocalDesignEventsClient::progressionEvent(ProgressionStatus status, std::string_view progression) {
    recorder_.record(kClientName, progression,
                     {{"kind", "progression"}, {"status", std::string(progressionStatusName(status))}});
}

void LocalDesignEventsClient::designEvent(std::string_view eventText, float value) {
    recorder_.record(kClientName, eventText, {{"kind", "design"}, {"value", value}});
}

}  // namespace engine
