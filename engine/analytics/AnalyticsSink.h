#pragma once
// Where recorded analytics events go. Sinks are called on the main thread, inside the sending call; a sink
// that talks to the network keeps its own queue, sends it from flush() (called at the end of every frame
// and when the world closes) and must never block the frame or throw.
#include "engine/analytics/AnalyticsEvent.h"

namespace engine {

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void write(const AnalyticsEvent& event) = 0;
    virtual void flush() {}
};

}  // namespace engine
