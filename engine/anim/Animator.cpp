/*
 * Plays the state machine described by a shared, read-only AnimatorController, keeping this
 * object's own parameter values, current state and time in that state. `values_` runs parallel to
 * the controller's parameter list, so one index serves both; `slot()` turns a name or a reference
 * into that index for the setters and getters. `advance()` first lets `choose()` take at most one
 * transition, then adds the frame's time to whichever state is current. `settled_` remembers that
 * no transition held, and entering a state or rebinding clears it. The animator is registered with
 * the world's AnimatorSystem between `onEnable()` and `onDisable()`.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/io/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Frame times rarely add up to a clip length exactly in floats; this close (in plays) counts as reached.
constexpr double kTimeTolerance = 1e-6;
// `currentStateName()` returns a reference, so the empty name needs a string that outlives the
// call.
const std::string kNoState;
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { setController(std::move(controller)); }

// Problems found by `validate()` are logged but do not refuse the controller. Values and state are
// reset even when the same controller is set again; a null one leaves no values and no state.
void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    if (controller_)
        for (const std::string& problem : controller_->validate()) Log::once(LogLevel::Warning, problem);
    rebind();
}

void Animator::rebind() {
    settled_ = false;
    values_.clear();
    state_ = -1;
    time_ = 0;
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters()) {
        Value v;
        // Triggers share the field `b` with Bool parameters, so the type check makes them start
        // unset whatever `defaultBool` says.
        v.b = p.type == AnimatorParameterType::Bool && p.defaultBool;
        v.i = p.defaultInt;
        v.f = p.defaultFloat;
        values_.push_back(v);
    }
    state_ = controller_->defaultStateIndex();
}

// ---------------------------------------------------------------------------------------------------------
// Parameters

int Animator::slot(std::string_view name, AnimatorParameterType type, const char* action) const {
    if (controller_) {
        const int i = controller_->parameterIndex(name);
        // A parameter that exists with the right type but lies past the end of `values_` gives -1
        // without a message; `values_` is only filled by `rebind()`.
        if (i >= 0 && controller_->parameterType(i) == type)
            return static_cast<std::size_t>(i) < values_.size() ? i : -1;
    }
    reportMissing(name, type, action);
    return -1;
}

int Animator::slot(const AnimatorParameterRef& p, AnimatorParameterType type, const char* action) const {
    // Generations are unique among all controllers, so a match means this very controller as it is now.
    if (controller_ && p.generation_ == controller_->generation() && p.type_ == type && p.index_ >= 0 &&
        static_cast<std::size_t>(p.index_) < values_.size())
        return p.index_;
    const int i = slot(p.name_, type, action);
    // The lookup is remembered in the reference itself, and only when it succeeded, so a missing
    // name is searched for again on the next call. A reference shared by animators with different
    // controllers stays correct, but falls back to the search by name whenever the controller
    // changes.
    if (controller_ && i >= 0) {
        p.generation_ = controller_->generation();
        p.index_ = i;
        p.type_ = type;
    }
    return i;
}

void Animator::reportMissing(std::string_view name, AnimatorParameterType type, const char* action) const {
    if (!controller_) {
        Log::once(LogLevel::Warning, std::string("Animator without a controller: ") + action + " '" +
                                         std::string(name) + "' ignored");
        return;
    }
    const int i = controller_->parameterIndex(name);
    if (i < 0) {
        Log::once(LogLevel::Warning, "Animator parameter '" + std::string(name) + "' does not exist in controller '" +
                                         controller_->name() + "'");
        return;
    }
    // Reached only on a type mismatch, since `slot()` does not report a parameter whose name and
    // type both match.
    Log::once(LogLevel::Warning, "Animator parameter '" + std::string(name) + "' of controller '" + controller_->name() +
                                     "' is a " + parameterTypeName(controller_->parameterType(i)) + ", not a " +
                                     parameterTypeName(type));
}

// As in the other setters, a failed `slot()` has already reported the problem and the value is
// dropped; the getters answer false or zero instead.
void Animator::setBool(std::string_view n, bool v) {
    if (const int i = slot(n, AnimatorParameterType::Bool, "setBool"); i >= 0) change(values_[static_cast<std::size_t>(i)].b, v);
}
void Animator::setBool(const AnimatorParameterRef& p, bool v) {
    if (const int i = slot(p, AnimatorParameterType::Bool, "setBool"); i >= 0) change(values_[static_cast<std::size_t>(i)].b, v);
}
void Animator::setFloat(const AnimatorParameterRef& p, float v) {
    if (const int i = slot(p, AnimatorParameterType::Float, "setFloat"); i >= 0) change(values_[static_cast<std::size_t>(i)].f, v);
}
bool Animator::getBool(std::string_view n) const {
    const int i = slot(n, AnimatorParameterType::Bool, "getBool");
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}
void Animator::setInteger(std::string_view n, int v) {
    if (const int i = slot(n, AnimatorParameterType::Int, "setInteger"); i >= 0) change(values_[static_cast<std::size_t>(i)].i, v);
}
int Animator::getInteger(std::string_view n) const {
    const int i = slot(n, AnimatorParameterType::Int, "getInteger");
    return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}
void Animator::setFloat(std::string_view n, float v) {
    if (const int i = slot(n, AnimatorParameterType::Float, "setFloat"); i >= 0) change(values_[static_cast<std::size_t>(i)].f, v);
}
float Animator::getFloat(std::string_view n) const {
    const int i = slot(n, AnimatorParameterType::Float, "getFloat");
    return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}
// The trigger stays set until a transition that names it is taken, `resetTrigger()` is called or
// the animator is rebound. Setting it twice before then counts once.
void Animator::setTrigger(std::string_view n) {
    if (const int i = slot(n, AnimatorParameterType::Trigger, "setTrigger"); i >= 0) change(values_[static_cast<std::size_t>(i)].b, true);
}
void Animator::resetTrigger(std::string_view n) {
    if (const int i = slot(n, AnimatorParameterType::Trigger, "resetTrigger"); i >= 0)
        change(values_[static_cast<std::size_t>(i)].b, false);
}
bool Animator::isTriggerSet(std::string_view n) const {
    const int i = slot(n, AnimatorParameterType::Trigger, "isTriggerSet");
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}
// Tells whether the name exists with any type, and logs nothing when it does not.
bool Animator::hasParameter(std::string_view n) const { return controller_ && controller_->parameterIndex(n) >= 0; }

// ---------------------------------------------------------------------------------------------------------
// States

const AnimatorState* Animator::state() const {
    if (!controller_ || state_ < 0 || static_cast<std::size_t>(state_) >= controller_->states().size()) return nullptr;
    return &controller_->states()[static_cast<std::size_t>(state_)];
}

// Enters the state without looking at conditions and leaves set triggers alone. An unknown name
// keeps the current state and its time.
void Animator::play(std::string_view stateName, float normalizedTime) {
    const int i = controller_ ? controller_->stateIndex(stateName) : -1;
    if (i < 0) {
        Log::once(LogLevel::Warning, "Animator state '" + std::string(stateName) + "' does not exist in controller '" +
                                         (controller_ ? controller_->name() : std::string("(none)")) + "'");
        return;
    }
    state_ = i;
    settled_ = false;
    // Plays become seconds: 0.25 of a 2 s state starts at 0.5 s, and 1.5 starts at 3 s. Negative
    // input starts at 0.
    time_ = std::max(0.0f, normalizedTime) * static_cast<double>(controller_->states()[static_cast<std::size_t>(i)].length);
}

const std::string& Animator::currentStateName() const {
    const AnimatorState* s = state();
    return s ? s->name : kNoState;
}

bool Animator::isInState(std::string_view stateName) const {
    const AnimatorState* s = state();
    return s && s->name == stateName;
}

// Counts plays and does not wrap: a 2 s state reads 2.5 after 5 s, looping or not.
float Animator::normalizedTime() const {
    const AnimatorState* s = state();
    if (!s) return 0.0f;
    if (s->length <= 0.0f) return 1.0f;  // a clip of no length is over as soon as it starts
    // Snap to a whole play when within rounding of it, so that a clip of 1 s played in 50 frames of
    // 0.02f reads 1 on the 50th frame, not 0.99999998.
    const double n = time_ / s->length;
    const double whole = std::round(n);
    return static_cast<float>(std::abs(n - whole) < kTimeTolerance ? whole : n);
}

float Animator::currentStateLength() const {
    const AnimatorState* s = state();
    return s ? s->length : 0.0f;
}

bool Animator::currentStateLoops() const {
    const AnimatorState* s = state();
    return s && s->loop;
}

// ---------------------------------------------------------------------------------------------------------
// Frame

bool Animator::conditionsHold(const AnimatorTransition& t) const {
    // Because the time does not wrap, an exit time of 0.75 still holds at 1.2 plays. With the exit
    // time passed, a transition without conditions holds at once; otherwise every condition must.
    if (t.hasExitTime && normalizedTime() + kTimeTolerance < t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions) {
        const int i = controller_->conditionParameter(c);
        if (i < 0 || static_cast<std::size_t>(i) >= values_.size()) return false;  // reported by validate()
        const Value& v = values_[static_cast<std::size_t>(i)];
        const AnimatorParameterType type = controller_->parameters()[static_cast<std::size_t>(i)].type;
        // The cast drops the fraction, so a threshold of 2.7 compares as 2 and Greater on an Int
        // parameter holds from 3.
        const int ithreshold = static_cast<int>(c.threshold);
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::IsTrue: ok = v.b; break;
            case AnimatorConditionMode::IsFalse: ok = !v.b; break;
            case AnimatorConditionMode::Equals: ok = v.i == ithreshold; break;
            case AnimatorConditionMode::NotEqual: ok = v.i != ithreshold; break;
            case AnimatorConditionMode::Greater:
                ok = type == AnimatorParameterType::Int ? v.i > ithreshold : v.f > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = type == AnimatorParameterType::Int ? v.i < ithreshold : v.f < c.threshold;
                break;
            // Only read here and cleared in `take()`, so a trigger is not used up when another
            // condition of the same transition fails.
            case AnimatorConditionMode::Trigger: ok = type == AnimatorParameterType::Trigger && v.b; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Clears just the triggers this transition tests in Trigger mode; other set triggers wait for a
// later transition. The new state starts at 0, without any time the old one ran past its exit
// time.
void Animator::take(const AnimatorTransition& t, int target) {
    for (const AnimatorCondition& c : t.conditions) {
        if (c.mode != AnimatorConditionMode::Trigger) continue;
        const int i = controller_->conditionParameter(c);
        if (i >= 0 && static_cast<std::size_t>(i) < values_.size()) values_[static_cast<std::size_t>(i)].b = false;
    }
    state_ = target;
    settled_ = false;
    time_ = 0;
}

// Time passes without any parameter changing, so a state with such a transition has to be examined
// every frame even when settled.
bool Animator::waitsOnTime() const {
    for (const AnimatorTransition& t : controller_->transitions())
        if (t.hasExitTime && (t.fromAnyState() || controller_->transitionFrom(t) == state_)) return true;
    return false;
}

void Animator::advance(float deltaTime, std::uint64_t frame) {
    // Nothing moves in the frame the animator was enabled in, so its state begins to run on a
    // later frame.
    if (!controller_ || state_ < 0 || frame == enabledFrame_) return;
    // The choice depends on the state, the parameters and, through exit times, the time in the state.
    // Once no transition held, the same answer stands until one of those changes: most animators idle
    // in a state for many frames, so they skip the walk over the transitions.
    if (settledGeneration_ != controller_->generation()) settled_ = false;
    // While settled, the state and the controller's generation are unchanged, so the cached
    // `waitsOnTime_` still applies. After a transition it is worked out again on the next call,
    // for the new state.
    if (!settled_) {
        settledGeneration_ = controller_->generation();
        waitsOnTime_ = waitsOnTime();
    }
    if (!settled_ || waitsOnTime_) choose();

    // Must be read after `choose()`, which may have changed `state_`. The state entered receives
    // this frame's time: with steps of 0.25 s, a 1 s state with exit time 1 is left on the fifth
    // call, and the next state then stands at 0.25 s.
    const AnimatorState& s = controller_->states()[static_cast<std::size_t>(state_)];
    float rate = speed_ * s.speed;
    if (!s.speedParameter.empty()) {
        const int i = controller_->speedParameter(s);
        // A speed parameter that cannot be found leaves the rate as it is. With speeds 2 and 0.5
        // and a parameter of 1.5 the rate is 1.5, so 0.02 s adds 0.03 s.
        if (i >= 0 && static_cast<std::size_t>(i) < values_.size()) rate *= values_[static_cast<std::size_t>(i)].f;
    }
    // A zero or negative rate holds the state where it is; time never runs backwards.
    if (rate > 0.0f && deltaTime > 0.0f) time_ += static_cast<double>(deltaTime) * rate;
}

// The first pass looks at transitions from any state, the second at those leaving the current one,
// so the former win wherever they stand in the list. Within a pass the first that holds is taken.
void Animator::choose() {
    const AnimatorTransition* chosen = nullptr;
    int target = -1;
    for (int pass = 0; pass < 2 && !chosen; ++pass) {
        for (const AnimatorTransition& t : controller_->transitions()) {
            const bool any = t.fromAnyState();
            if (any != (pass == 0)) continue;
            if (!any && controller_->transitionFrom(t) != state_) continue;
            const int to = controller_->transitionTo(t);
            if (to < 0) continue;
            // Without this check, an any-state transition whose condition stays true would restart
            // its own target every frame. A transition written from a state to itself is not
            // stopped here.
            if (any && to == state_ && !t.canTransitionToSelf) continue;
            if (!conditionsHold(t)) continue;
            chosen = &t;
            target = to;
            break;
        }
    }
    if (chosen) {
        take(*chosen, target);
    } else {
        // Set only when nothing held. After a transition the new state still has to be examined,
        // which happens on the next call.
        settled_ = true;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Life cycle

void Animator::onEnable() {
    // The owner's world, which need not be the current one: the system holds it until onDisable.
    World& world = sceneObject().scene().world();
    enabledFrame_ = world.time().frameCount;
    world.subsystem<AnimatorSystem>().add(*this);
}

void Animator::onDisable() {
    // The system is looked up and may be absent, in which case there is nothing to leave.
    if (AnimatorSystem* system = sceneObject().scene().world().findSubsystem<AnimatorSystem>()) system->remove(*this);
    // Disabling forgets parameters, state and time, so the animator comes back in its default
    // state. `onEnable()` does not rebind, so values set while disabled are kept.
    rebind();
}

}  // namespace engine
