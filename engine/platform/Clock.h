#pragma once
// Wall time for the display loop: the window's frame pacing reads it and sleeps on it. The simulation never
// reads it (the world's time is the sum of the frame times it is given).
namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary start; never goes back.
    virtual double now() const = 0;
    virtual void sleepFor(double seconds) = 0;
};

// The machine's monotonic clock.
class SteadyClock : public Clock {
public:
    double now() const override;
    void sleepFor(double seconds) override;
};

// A clock that moves only when told or slept on (headless runs, tests of pacing).
class ManualClock : public Clock {
public:
    double now() const override { return now_; }
    void sleepFor(double seconds) override;
    void advance(double seconds);
    double sleptSeconds() const { return slept_; }

private:
    double now_ = 0;
    double slept_ = 0;
};

}  // namespace engine
