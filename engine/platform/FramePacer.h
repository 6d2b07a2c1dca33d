#pragma once
// Paces the display loop: measures each frame's wall time and, when the display does not pace the loop
// itself (no vsync, or vsync faster than the target), sleeps until the next frame is due at the target
// frame rate. A frame that comes late moves the schedule instead of being made up for with a burst. Where
// the display paces, frames still come no closer than 0.8 of its period, in case its swaps do not wait.
namespace engine {

class Clock;

class FramePacer {
public:
    explicit FramePacer(Clock& clock);

    // Longest frame time handed to the world: a stall (a dragged window, a debugger) becomes one long frame
    // rather than a jump the simulation must catch up with.
    static constexpr double kMaxFrameTime = 0.25;

    // Call once per frame before stepping the world: waits as the target asks (fps <= 0: no limit) and
    // returns the frame time since the previous call (clamped; the first call returns 1/fps or 1/60).
    double beginFrame(int targetFps);
    // The display syncs buffer swaps to its refresh, at this many frames per second (0: it does not).
    void setDisplaySync(double refreshRate) { displayRate_ = refreshRate; }
    double displaySync() const { return displayRate_; }

private:
    Clock& clock_;
    double displayRate_ = 0;
    double nextDue_ = 0;
    double lastFrame_ = 0;
    bool started_ = false;
};

}  // namespace engine
