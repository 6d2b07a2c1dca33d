/*
 * Builds the state machine asset from parameters, states and transitions, and turns the names that
 * link them into indexes. The add functions refuse duplicate parameter and state names, and each
 * successful addition starts a new generation. Names in transitions, conditions and speed
 * parameters stay plain text until an index is first asked for. That index is then stored next to
 * the name with the generation it was found in, so a later addition makes it stale and it is
 * looked up again. Nothing is rejected for naming something absent: validate() reports such
 * problems as text.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/io/Log.h"

namespace engine {

const char* parameterTypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool: return "Bool";
        case AnimatorParameterType::Int: return "Int";
        case AnimatorParameterType::Float: return "Float";
        case AnimatorParameterType::Trigger: return "Trigger";
    }
    // Reached only by a value outside the enum. With no default case in the switch, a compiler can
    // warn when a new kind is added but not handled here.
    return "?";
}

// ---------------------------------------------------------------------------------------------------------
// Transitions

namespace {
// Appends, so chained when... calls add up to conditions that must all hold. Modes that only test
// a bool or a trigger pass 0 as the threshold.
AnimatorTransition& withCondition(AnimatorTransition& t, std::string parameter, AnimatorConditionMode mode,
                                  float threshold) {
    t.conditions.push_back(AnimatorCondition{std::move(parameter), mode, threshold});
    return t;
}
}  // namespace

AnimatorTransition& AnimatorTransition::whenTrue(std::string p) {
    return withCondition(*this, std::move(p), AnimatorConditionMode::IsTrue, 0);
}
AnimatorTransition& AnimatorTransition::whenFalse(std::string p) {
    return withCondition(*this, std::move(p), AnimatorConditionMode::IsFalse, 0);
}
// The threshold field is a float, which holds each int exactly up to 16777216 in either direction.
AnimatorTransition& AnimatorTransition::whenEquals(std::string p, int v) {
    return withCondition(*this, std::move(p), AnimatorConditionMode::Equals, static_cast<float>(v));
}
AnimatorTransition& AnimatorTransition::whenNotEqual(std::string p, int v) {
    return withCondition(*this, std::move(p), AnimatorConditionMode::NotEqual, static_cast<float>(v));
}
AnimatorTransition& AnimatorTransition::whenGreater(std::string p, float v) {
    return withCondition(*this, std::move(p), AnimatorConditionMode::Greater, v);
}
AnimatorTransition& AnimatorTransition::whenLess(std::string p, float v) {
    return withCondition(*this, std::move(p), AnimatorConditionMode::Less, v);
}
AnimatorTransition& AnimatorTransition::whenTrigger(std::string p) {
    return withCondition(*this, std::move(p), AnimatorConditionMode::Trigger, 0);
}
// Counted in plays of the source state, not seconds: 0.5 on a state of length 0.8 is reached at a
// state time of 0.4. A second call replaces the first value.
AnimatorTransition& AnimatorTransition::withExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}
AnimatorTransition& AnimatorTransition::allowTransitionToSelf(bool allow) {
    canTransitionToSelf = allow;
    return *this;
}

// ---------------------------------------------------------------------------------------------------------
// Controller

AnimatorController& AnimatorController::addParameter(AnimatorParameter p) {
    if (parameterIndex(p.name) >= 0) {
        Log::warning("Animator controller '" + name_ + "': parameter '" + p.name + "' is already defined");
        return *this;
    }
    parameterKeys_.push_back(keyOf(p.name));
    // keyOf leaves the type at Bool, and parameterType() reads it from the key, so it has to be
    // filled in here. Both this and the key need p before it is moved below.
    parameterKeys_.back().type = p.type;
    parameters_.push_back(std::move(p));
    newGeneration();
    return *this;
}

// Fills only the default that belongs to the kind; the others keep the struct's initial values.
AnimatorController& AnimatorController::addBool(std::string n, bool v) {
    AnimatorParameter p;
    p.name = std::move(n);
    p.type = AnimatorParameterType::Bool;
    p.defaultBool = v;
    return addParameter(std::move(p));
}
AnimatorController& AnimatorController::addInt(std::string n, int v) {
    AnimatorParameter p;
    p.name = std::move(n);
    p.type = AnimatorParameterType::Int;
    p.defaultInt = v;
    return addParameter(std::move(p));
}
AnimatorController& AnimatorController::addFloat(std::string n, float v) {
    AnimatorParameter p;
    p.name = std::move(n);
    p.type = AnimatorParameterType::Float;
    p.defaultFloat = v;
    return addParameter(std::move(p));
}
AnimatorController& AnimatorController::addTrigger(std::string n) {
    AnimatorParameter p;
    p.name = std::move(n);
    p.type = AnimatorParameterType::Trigger;
    return addParameter(std::move(p));
}

AnimatorState& AnimatorController::addState(std::string n, float length, bool loop, float speed) {
    if (const int i = stateIndex(n); i >= 0) {
        Log::warning("Animator controller '" + name_ + "': state '" + n + "' is already defined");
        // The existing state keeps its own length, loop and speed; the arguments of this call are
        // dropped.
        return states_[static_cast<std::size_t>(i)];
    }
    states_.push_back(AnimatorState{std::move(n), length, loop, speed, {}});
    newGeneration();
    // A deque does not move its elements when it grows at the end, so this reference survives
    // later additions.
    return states_.back();
}

// Neither name is checked, so a transition may be added before the states it names. An empty
// `from` means any state, and repeated pairs are kept in the order added.
AnimatorTransition& AnimatorController::addTransition(std::string from, std::string to) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    transitions_.push_back(std::move(t));
    newGeneration();
    return transitions_.back();
}

AnimatorTransition& AnimatorController::addAnyStateTransition(std::string to) { return addTransition({}, std::move(to)); }

AnimatorController::NameKey AnimatorController::keyOf(std::string_view name) {
    // Built in a register, byte by byte: the same number on every machine that built the table.
    NameKey key;
    key.size = name.size();
    const std::size_t n = std::min(name.size(), sizeof key.head);
    // "walk" gives size 4 and head 0x6B6C6177, with 'w' in the lowest byte. The cast to unsigned
    // char keeps a byte above 127 from sign-extending over the higher bytes.
    for (std::size_t i = 0; i < n; ++i)
        key.head |= std::uint64_t{static_cast<unsigned char>(name[i])} << (8 * i);
    return key;
}

int AnimatorController::parameterIndex(std::string_view n) const {
    const NameKey key = keyOf(n);
    constexpr std::size_t kHead = sizeof key.head;
    for (std::size_t i = 0; i < parameterKeys_.size(); ++i) {
        const NameKey& k = parameterKeys_[i];
        if (k.head != key.head || k.size != key.size) continue;
        // Equal size and head settle names of up to eight bytes. For "walkSpeed" the head covers
        // "walkSpee", so only the final "d" is compared as text. The sizes match by now, so both
        // names reach past kHead.
        if (key.size <= kHead || parameters_[i].name.compare(kHead, std::string::npos, n.substr(kHead)) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::stateIndex(std::string_view n) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == n) return static_cast<int>(i);
    return -1;
}

// One counter serves all controllers, so an index remembered for one is not mistaken for
// another's. Incrementing first makes 1 the lowest number given out, leaving 0 to mean not looked
// up yet.
void AnimatorController::newGeneration() {
    static std::uint64_t counter = 0;
    generation_ = ++counter;
}

// A miss is stored as -1 too, so an unknown name costs one search per generation. The kind is not
// checked here.
int AnimatorController::findConditionParameter(const AnimatorCondition& c) const {
    c.parameterHint = parameterIndex(c.parameter);
    c.hintGeneration = generation_;
    return c.parameterHint;
}

// -1 stands both for no speed parameter and for a name that was not found.
int AnimatorController::findSpeedParameter(const AnimatorState& st) const {
    st.speedParameterHint = st.speedParameter.empty() ? -1 : parameterIndex(st.speedParameter);
    st.hintGeneration = generation_;
    return st.speedParameterHint;
}

// Sets both hints together because they share one generation stamp. A fromHint of -1 means either
// any state or an unknown name; fromAnyState() tells them apart.
void AnimatorController::resolve(const AnimatorTransition& t) const {
    t.fromHint = t.fromAnyState() ? -1 : stateIndex(t.from);
    t.toHint = stateIndex(t.to);
    t.hintGeneration = generation_;
}

int AnimatorController::defaultStateIndex() const {
    if (states_.empty()) return -1;
    const int i = defaultState_.empty() ? 0 : stateIndex(defaultState_);
    // An unknown default name falls back to the first state, so -1 is returned only when there are
    // no states.
    return i >= 0 ? i : 0;
}

std::vector<std::string> AnimatorController::validate() const {
    std::vector<std::string> problems;
    const std::string where = "Animator controller '" + name_ + "': ";
    if (states_.empty()) problems.push_back(where + "has no states");
    if (!defaultState_.empty() && stateIndex(defaultState_) < 0)
        problems.push_back(where + "default state '" + defaultState_ + "' does not exist");
    for (const AnimatorState& s : states_) {
        // Written as a negated >= so that NaN, which fails every comparison, is reported as well.
        // Zero passes.
        if (!(s.length >= 0)) problems.push_back(where + "state '" + s.name + "' has a negative length");
        if (!(s.speed >= 0)) problems.push_back(where + "state '" + s.name + "' has a negative speed");
        if (!s.speedParameter.empty()) {
            const int p = parameterIndex(s.speedParameter);
            if (p < 0 || parameters_[static_cast<std::size_t>(p)].type != AnimatorParameterType::Float)
                problems.push_back(where + "state '" + s.name + "' speed parameter '" + s.speedParameter +
                                   "' is not a Float parameter");
        }
    }
    for (const AnimatorTransition& t : transitions_) {
        const std::string label = "transition " + (t.fromAnyState() ? std::string("(any state)") : t.from) + " -> " + t.to;
        if (!t.fromAnyState() && stateIndex(t.from) < 0)
            problems.push_back(where + label + ": state '" + t.from + "' does not exist");
        if (stateIndex(t.to) < 0) problems.push_back(where + label + ": state '" + t.to + "' does not exist");
        // With an empty condition list "all hold" is true at once, so nothing would hold this
        // transition back.
        if (t.conditions.empty() && !t.hasExitTime)
            problems.push_back(where + label + ": has neither conditions nor an exit time");
        for (const AnimatorCondition& c : t.conditions) {
            const int p = parameterIndex(c.parameter);
            if (p < 0) {
                problems.push_back(where + label + ": parameter '" + c.parameter + "' does not exist");
                // The type lookup below would otherwise index with -1.
                continue;
            }
            const AnimatorParameterType type = parameters_[static_cast<std::size_t>(p)].type;
            bool fits = false;
            switch (c.mode) {
                case AnimatorConditionMode::IsTrue:
                case AnimatorConditionMode::IsFalse: fits = type == AnimatorParameterType::Bool; break;
                case AnimatorConditionMode::Equals:
                case AnimatorConditionMode::NotEqual: fits = type == AnimatorParameterType::Int; break;
                case AnimatorConditionMode::Greater:
                case AnimatorConditionMode::Less:
                    fits = type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
                    break;
                case AnimatorConditionMode::Trigger: fits = type == AnimatorParameterType::Trigger; break;
            }
            if (!fits)
                problems.push_back(where + label + ": condition on '" + c.parameter + "' does not suit a " +
                                   parameterTypeName(type) + " parameter");
        }
    }
    return problems;
}

}  // namespace engine
