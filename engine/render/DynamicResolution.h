#pragma once
// Dynamic resolution for the display loop: from how long each drawn frame kept the loop busy, steps the
// render scale down while frames miss their target and back up while there is headroom, between a floor
// and the quality tier's own scale.
//
// Decisions are taken on the median frame of a window of frames (so a few long ones do not count, and the
// first second is not judged at all), one step at a time, with a gap between
// the two thresholds (hysteresis): a step down when frames take longer than the target's period, a step
// up only when the frame, grown by the pixels the larger scale adds, would still leave a quarter of the
// period free. A scale that was just stepped down from is not tried again for a while, so a scale that
// cannot be held is not visited every few seconds.
#include <vector>

namespace engine {

class DynamicResolution {
public:
    struct Settings {
        float floor = 0.5f;           // lowest render scale
        float step = 0.05f;           // one step, in render scale
        double window = 0.5;          // seconds of frames averaged for one decision
        double settle = 0.5;          // seconds after a change before the next window starts
        double missAbove = 1.0;       // the median frame's busy time over the period that steps down
        double headroomBelow = 0.75;  // predicted busy time over the period that allows a step up
        double retryAfter = 10.0;     // seconds before a scale stepped down from is tried again
        double warmUp = 1.0;          // seconds after the first frame before any decision
    };

    DynamicResolution() = default;
    explicit DynamicResolution(const Settings& settings) : settings_(settings) {}

    // One drawn frame at wall time `now`: it kept the loop busy for `busySeconds` while the target asks
    // for one every `periodSeconds`; `ceiling` is the tier's render scale. Returns the scale to draw with.
    float onFrame(double now, double busySeconds, double periodSeconds, float ceiling);
    // The scale to draw with (the ceiling until a frame said otherwise).
    float scale(float ceiling) const;
    // Steps taken so far, down and up.
    int stepsDown() const { return stepsDown_; }
    int stepsUp() const { return stepsUp_; }
    void reset();

private:
    Settings settings_;
    float scale_ = -1;  // below 0: the ceiling
    double firstFrame_ = -1;
    double windowStart_ = -1;
    std::vector<double> loads_;  // busy time over the period, each frame of the window
    double settledAt_ = 0;
    float lastDroppedFrom_ = -1;
    double droppedAt_ = 0;
    int stepsDown_ = 0;
    int stepsUp_ = 0;
};

}  // namespace engine
