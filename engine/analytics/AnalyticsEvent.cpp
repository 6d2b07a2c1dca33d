/*
 * Writes an event as one JSON line with its keys in a fixed order, and reads its kind back only
 * when that field holds a string.
 */
#include "engine/analytics/AnalyticsEvent.h"

namespace engine {

std::string AnalyticsEvent::toJsonLine() const {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["time"] = time;
    line["client"] = client;
    line["event"] = event;
    line["fields"] = fields;
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string AnalyticsEvent::kind() const {
    auto it = fields.find("kind");
    return it != fields.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace engine
