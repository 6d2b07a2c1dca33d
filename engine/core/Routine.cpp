#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/io/Log.h"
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
    for (auto& s : routines_) markStopped(*s);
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
    if (s.handle.done()) {
        s.done = true;
        ++ended_;
    }
}

void RoutineScheduler::stop(const RoutineHandle& handle) {
    if (auto s = handle.state().lock()) markStopped(*s);
}

void RoutineScheduler::stopAll(const Component* owner) {
    for (auto& s : routines_)
        if (s->owner == owner) markStopped(*s);
}

void RoutineScheduler::markStopped(RoutineState& s) {
    if (!s.stopped) ++ended_;
    s.stopped = true;
}

bool RoutineScheduler::due(RoutineState& s, const TimeState& t) {
    if (t.frameCount <= s.sleptAtFrame) return false;
    // Time first: it needs nothing but the routine's own record, and most routines of a busy scene wait
    // on it. Whatever runs the owner's code (a predicate, the routine itself) comes after the check that
    // the owner is still there.
    if (s.wait == WaitKind::ScaledSeconds && t.time < s.deadline) return false;
    if (s.wait == WaitKind::RealSeconds && t.unscaledTime < s.deadline) return false;
    if (s.owner && s.ownerToken.expired()) {
        s.stopped = true;
        ++ended_;
        return false;
    }
    switch (s.wait) {
        case WaitKind::Until:
            return !s.predicate || s.predicate();
        case WaitKind::Routine: {
            auto other = s.waitingFor.lock();
            return !other || other->done || other->stopped;
        }
        default:
            return true;
    }
}

void RoutineScheduler::resumeDue() {
    const TimeState& t = World::current().time();
    ++resumeDepth_;
    // Records stay put while the walk runs (sweep waits for it), so plain pointers are safe here even as
    // routines started by a resumed one are added behind the walk.
    const std::size_t count = routines_.size();
    constexpr std::size_t kPrefetchAhead = 4;  // records live apart: ask for the next ones early
    for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
        if (i + kPrefetchAhead < routines_.size()) __builtin_prefetch(routines_[i + kPrefetchAhead].get());
        RoutineState& s = *routines_[i];
        if (s.stopped || s.done || s.running) continue;
        if (due(s, t)) runAndWake(s, t);
    }
    --resumeDepth_;
    sweep();
}

void RoutineScheduler::runAndWake(RoutineState& s, const TimeState& t) {
    run(s);
    if (!(s.done || s.stopped)) return;
    // Whoever waits for this routine carries on in the same frame, whether it sits before or after it in
    // the list (a parent that awaits a child always sits before it).
    for (std::size_t j = 0; j < routines_.size(); ++j) {
        RoutineState& w = *routines_[j];
        if (w.wait != WaitKind::Routine || w.running || w.done || w.stopped) continue;
        if (w.waitingFor.lock().get() != &s) continue;
        if (due(w, t)) runAndWake(w, t);
    }
}

void RoutineScheduler::sweep() {
    if (resumeDepth_ > 0 || ended_ == 0) return;
    ended_ = 0;
    std::erase_if(routines_, [this](const std::shared_ptr<RoutineState>& s) {
        if (!(s->done || s->stopped)) return false;
        if (s->running) {
            ++ended_;  // stopped from inside itself: it goes at the next sweep
            return false;
        }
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
