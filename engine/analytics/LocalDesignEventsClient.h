#pragma once
// Design-event client without a service behind it: every call becomes a recorded event of the client
// "design-events" (see the kinds below), so the sinks hold exactly what would have been sent.
//   initialize        event "initialize",  kind "lifecycle"
//   progressionEvent  event = progression, kind "progression", status "start" | "complete" | "fail"
//   designEvent       event = event text,  kind "design",      value (number)
#include "engine/analytics/AnalyticsRecorder.h"
#include "engine/analytics/DesignEventsClient.h"

namespace engine {

class LocalDesignEventsClient : public DesignEventsClient {
public:
    static constexpr const char* kClientName = "design-events";

    explicit LocalDesignEventsClient(AnalyticsRecorder& recorder) : recorder_(recorder) {}

    void initialize() override;
    void progressionEvent(ProgressionStatus status, std::string_view progression) override;
    void designEvent(std::string_view eventText, float value) override;

    bool initialized() const { return initialized_; }

private:
    AnalyticsRecorder& recorder_;
    bool initialized_ = false;
};

}  // namespace engine
