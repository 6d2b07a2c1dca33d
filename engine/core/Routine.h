#pragma once
// Timed routines as C++20 coroutines. A routine is a function returning `Routine` that awaits:
//   co_await engine::nextFrame();           resumes on the next frame
//   co_await engine::waitSeconds(s);        scaled time (stops while the time scale is 0)
//   co_await engine::waitRealSeconds(s);    unscaled time
//   co_await engine::waitUntil(predicate);  checked once per frame
//   co_await handle;                        another running routine has ended
//   co_await otherRoutine();                starts it (same owner) and waits for it to end
// A routine runs synchronously until its first wait when started, and is resumed by the frame loop
// afterwards, never twice in one frame and never in the frame it went to sleep. A stopped routine is never
// resumed; if it was stopped from inside itself it runs on to its next wait and ends there. Its frame is
// destroyed only when it is not running.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class RoutineScheduler;
struct RoutineState;
struct TimeState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a routine starts it under the awaiting routine's owner and waits until it ends.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    Handle handle_;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.valid(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

// Identifies a started routine; reads as finished once it ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool running() const;  // started and neither ended nor stopped
    explicit operator bool() const { return running(); }
    const std::weak_ptr<RoutineState>& state() const { return state_; }
    void reset() { state_.reset(); }

    struct Awaiter {
        std::weak_ptr<RoutineState> target;
        bool await_ready() const noexcept;
        void await_suspend(Routine::Handle h);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    std::weak_ptr<RoutineState> state_;
};

enum class WaitKind : std::uint8_t { None, Frame, ScaledSeconds, RealSeconds, Until, Routine };

struct WaitAwaiter {
    WaitKind kind = WaitKind::Frame;
    double amount = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

WaitAwaiter nextFrame();
WaitAwaiter waitSeconds(float seconds);
WaitAwaiter waitRealSeconds(float seconds);
WaitAwaiter waitUntil(std::function<bool()> predicate);
WaitAwaiter waitWhile(std::function<bool()> predicate);

struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    std::weak_ptr<LifeToken> ownerToken;
    std::uint64_t id = 0;
    WaitKind wait = WaitKind::None;
    double deadline = 0;
    std::uint64_t sleptAtFrame = 0;
    std::function<bool()> predicate;
    std::weak_ptr<RoutineState> waitingFor;
    bool running = false;
    bool stopped = false;
    bool done = false;
};

// Owns every running routine of a world, in start order.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle start(Component* owner, Routine routine);
    void stop(const RoutineHandle& handle);
    void stopAll(const Component* owner);
    // Resumes every routine whose wait is over (frame loop, once a frame).
    void resumeDue();
    std::size_t count() const;
    void clear();

private:
    friend struct Routine::ChildAwaiter;
    std::shared_ptr<RoutineState> adopt(Component* owner, Routine::Handle h);
    void run(RoutineState& s);
    void runAndWake(RoutineState& s, const TimeState& t);
    // Whether the wait is over; a routine whose owner is gone is stopped instead.
    bool due(RoutineState& s, const TimeState& t);
    void markStopped(RoutineState& s);
    void sweep();

    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::uint64_t nextId_ = 0;
    int resumeDepth_ = 0;
    std::size_t ended_ = 0;  // routines ended or stopped since the last sweep
};

}  // namespace engine
