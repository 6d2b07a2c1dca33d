#pragma once
// The design-event analytics service: progression events and design events with a value.
#include <string_view>

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };

// "start", "complete", "fail".
std::string_view progressionStatusName(ProgressionStatus status);

class DesignEventsClient {
public:
    virtual ~DesignEventsClient() = default;
    virtual void initialize() = 0;
    virtual void progressionEvent(ProgressionStatus status, std::string_view progression) = 0;
    virtual void designEvent(std::string_view eventText, float value) = 0;
};

}  // namespace engine
