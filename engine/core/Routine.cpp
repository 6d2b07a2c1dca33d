#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::error("Routine ended by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

static RoutineState& stateOf(Routine::Handle h) { return *h.promise().state; }

static void sleep(Routine::Handle h, WaitKind kind) {
    RoutineState& s = stateOf(h);
    s.wait = kind;
    s.sleptAtFrame = World::current().time().frameCount;
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    sleep(h, kind);
    RoutineState& s = stateOf(h);
    const TimeState& t = World::current().time();
    if (kind == WaitKind::ScaledSeconds) s.deadline = t.time + amount;
    if (kind == WaitKind::RealSeconds) s.deadline = t.unscaledTime + amount;
    s.predicate = std::move(predicate);
}

WaitAwaiter nextFrame() { return {WaitKind::Frame, 0, {}}; }
WaitAwaiter waitSeconds(float seconds) { return {WaitKind::ScaledSeconds, seconds, {}}; }
WaitAwaiter waitRealSeconds(float seconds) { return {WaitKind::RealSeconds, seconds, {}}; }
WaitAwaiter waitUntil(std::function<bool()> predicate) { return {WaitKind::Until, 0, std::move(predicate)}; }
WaitAwaiter waitWhile(std::function<bool()> predicate) {
    return {WaitKind::Until, 0, [p = std::move(predicate)] { return !p(); }};
}

bool RoutineHandle::running() const {
    auto s = state_.lock();
    return s && !s->done && !s->stopped;
}

bool RoutineHandle::Awaiter::await_ready() const noexcept {
    auto s = target.lock();
    return !s || s->done || s->stopped;
}

void RoutineHandle::Awaiter::await_suspend(Routine::Handle h) {
    sleep(h, WaitKind::Routine);
    stateOf(h).waitingFor = target;
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineState& ps = stateOf(parent);
    RoutineScheduler& sched = World::current().routines();
    auto childState = sched.adopt(ps.owner, child.release());
    childState->ownerToken = ps.ownerToken;
    sched.run(*childState);
    if (childState->done || childState->stopped) return false;  // finished at once: carry on
    sleep(parent, WaitKind::Routine);
    ps.waitingFor = childState;
    return true;
}

RoutineScheduler::~RoutineScheduler() { clear(); }

void RoutineScheduler::clear() {
    for (auto& s : routines_) s->stopped = true;
    sweep();
    // Anything still flagged running is being torn down from inside itself; the world is going away and
    // nothing will resume it, so drop our records (the frame leaks rather than being destroyed mid-run).
    routines_.clear();
}

std::shared_ptr<RoutineState> RoutineScheduler::adopt(Component* owner, Routine::Handle h) {
    auto s = std::make_shared<RoutineState>();
    s->handle = h;
    s->owner = owner;
    if (owner) s->ownerToken = owner->lifeToken();
    s->id = ++nextId_;
    h.promise().state = s.get();
    routines_.push_back(s);
    return s;
}

RoutineHandle RoutineScheduler::start(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    auto s = adopt(owner, routine.release());
    run(*s);
    return RoutineHandle(s);
}

void RoutineScheduler::run(RoutineState& s) {
    if (s.stopped || s.done || !s.handle) return;
    s.wait = WaitKind::None;
    s.running = true;
    s.handle.resume();
    s.running = false;
    if (s.handle.done()) s.done = true;
}

void RoutineScheduler::stop(const RoutineHandle& handle) {
    if (auto s = handle.state().lock()) s->stopped = true;
}

void RoutineScheduler::stopAll(const Component* owner) {
    for (auto& s : routines_)
        if (s->owner == owner) s->stopped = true;
}

bool RoutineScheduler::due(RoutineState& s) const {
    const TimeState& t = World::current().time();
    if (t.frameCount <= s.sleptAtFrame) return false;
    switch (s.wait) {
        case WaitKind::None:
        case WaitKind::Frame:
            return true;
        case WaitKind::ScaledSeconds:
            return t.time >= s.deadline;
        case WaitKind::RealSeconds:
            return t.unscaledTime >= s.deadline;
        case WaitKind::Until:
            return !s.predicate || s.predicate();
        case WaitKind::Routine: {
            auto other = s.waitingFor.lock();
            return !other || other->done || other->stopped;
        }
    }
    return true;
}

void RoutineScheduler::resumeDue() {
    ++resumeDepth_;
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
        std::shared_ptr<RoutineState> s = routines_[i];  // keep alive while it runs
        if (s->stopped || s->done || s->running) continue;
        if (s->ownerToken.expired() && s->owner) {
            s->stopped = true;
            continue;
        }
        if (due(*s)) runAndWake(s);
    }
    --resumeDepth_;
    sweep();
}

void RoutineScheduler::runAndWake(const std::shared_ptr<RoutineState>& s) {
    run(*s);
    if (!(s->done || s->stopped)) return;
    // Whoever waits for this routine carries on in the same frame, whether it sits before or after it in
    // the list (a parent that awaits a child always sits before it).
    for (std::size_t j = 0; j < routines_.size(); ++j) {
        std::shared_ptr<RoutineState> w = routines_[j];
        if (w->wait != WaitKind::Routine || w->running || w->done || w->stopped) continue;
        if (w->waitingFor.lock() != s) continue;
        if (w->ownerToken.expired() && w->owner) continue;
        if (due(*w)) runAndWake(w);
    }
}

void RoutineScheduler::sweep() {
    if (resumeDepth_ > 0) return;
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) {
        if (s->running || !(s->done || s->stopped)) return false;
        if (s->handle) {
            s->handle.destroy();
            s->handle = {};
        }
        return true;
    });
}

std::size_t RoutineScheduler::count() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](const auto& s) {
        return !s->done && !s->stopped;
    }));
}

}  // namespace engine
