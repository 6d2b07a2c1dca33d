#pragma once
// One event as a client handed it over: when, which client, the event text and the call's other values.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

struct AnalyticsEvent {
    std::string time;    // wall-clock stamp, see WallClock.h
    std::string client;  // name of the client that sent it ("design-events", ...)
    std::string event;   // the event text exactly as the caller built it
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();  // "kind" first, then the call's values

    // {"time":...,"client":...,"event":...,"fields":{...}} on one line, no newline. Text that is not valid
    // UTF-8 is written with replacement characters rather than failing.
    std::string toJsonLine() const;
    // The `kind` field, or empty.
    std::string kind() const;

    bool operator==(const AnalyticsEvent&) const = default;
};

}  // namespace engine
