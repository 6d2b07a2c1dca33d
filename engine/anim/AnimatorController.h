#pragma once
// A state machine asset for animators, shared by every animator that plays it: named parameters with
// defaults, states (a clip length, looping, speed) and the transitions between them. One layer; a
// transition is instant. Build it once, then hand it out as std::shared_ptr<const AnimatorController>:
//
//   auto c = std::make_shared<engine::AnimatorController>("Customer");
//   c->addBool("walk").addTrigger("sit");
//   c->addState("Idle", 1.0f, true);
//   c->addState("Walk", 0.8f, true).speedParameter = "walkSpeed";
//   c->addState("Sit", 1.2f, false);
//   c->addTransition("Idle", "Walk").whenTrue("walk");
//   c->addAnyStateTransition("Sit").whenTrigger("sit");
//   c->addTransition("Sit", "Idle").withExitTime(1.0f);
//
// The first state added is the default unless setDefaultState names another.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType : std::uint8_t { Bool, Int, Float, Trigger };

const char* parameterTypeName(AnimatorParameterType type);

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultBool = false;
    int defaultInt = 0;
    float defaultFloat = 0;
};

enum class AnimatorConditionMode : std::uint8_t {
    IsTrue,    // bool parameter is true
    IsFalse,   // bool parameter is false
    Equals,    // int parameter == threshold
    NotEqual,  // int parameter != threshold
    Greater,   // int or float parameter > threshold
    Less,      // int or float parameter < threshold
    Trigger,   // trigger parameter is set (taking the transition consumes it)
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::IsTrue;
    float threshold = 0;  // ints compare against the threshold as an int
    // Where `parameter` was found, for the controller generation it was found in.
    mutable int parameterHint = -1;
    mutable std::uint64_t hintGeneration = 0;
};

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds of one play of the clip; 0: finished as soon as it is entered
    bool loop = false;
    float speed = 1;
    std::string speedParameter;  // a float parameter that multiplies the speed; empty: none
    mutable int speedParameterHint = -1;
    mutable std::uint64_t hintGeneration = 0;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1;  // normalized time of the source state the transition waits for
    // Only for transitions from any state: may it re-enter the state the animator is already in?
    bool canTransitionToSelf = false;
    // Where `from` and `to` were found, for the controller generation they were found in.
    mutable int fromHint = -1;
    mutable int toHint = -1;
    mutable std::uint64_t hintGeneration = 0;

    bool fromAnyState() const { return from.empty(); }

    AnimatorTransition& whenTrue(std::string parameter);
    AnimatorTransition& whenFalse(std::string parameter);
    AnimatorTransition& whenEquals(std::string parameter, int value);
    AnimatorTransition& whenNotEqual(std::string parameter, int value);
    AnimatorTransition& whenGreater(std::string parameter, float value);
    AnimatorTransition& whenLess(std::string parameter, float value);
    AnimatorTransition& whenTrigger(std::string parameter);
    AnimatorTransition& withExitTime(float normalizedTime);
    AnimatorTransition& allowTransitionToSelf(bool allow = true);
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = "Animator Controller") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    // Parameters. A name that is already taken is refused with a warning.
    AnimatorController& addBool(std::string name, bool defaultValue = false);
    AnimatorController& addInt(std::string name, int defaultValue = 0);
    AnimatorController& addFloat(std::string name, float defaultValue = 0);
    AnimatorController& addTrigger(std::string name);

    // The returned references stay valid as more states and transitions are added.
    // A name that is already taken is refused with a warning and the existing state is returned.
    AnimatorState& addState(std::string name, float length, bool loop = false, float speed = 1);
    AnimatorTransition& addTransition(std::string from, std::string to);
    AnimatorTransition& addAnyStateTransition(std::string to);
    void setDefaultState(std::string name) { defaultState_ = std::move(name); }

    const std::deque<AnimatorParameter>& parameters() const { return parameters_; }
    const std::deque<AnimatorState>& states() const { return states_; }
    const std::deque<AnimatorTransition>& transitions() const { return transitions_; }
    // -1: none. Animators look names up whenever game code sets a parameter, many times a frame, so this
    // compares the names' lengths and first bytes as numbers before it compares any text.
    int parameterIndex(std::string_view name) const;
    // The kind of the parameter at an index parameterIndex gave.
    AnimatorParameterType parameterType(int index) const { return parameterKeys_[static_cast<std::size_t>(index)].type; }
    int stateIndex(std::string_view name) const;      // -1: none
    // Indexes the animators look up every frame, found once per generation of the controller (every
    // parameter, state or transition added starts a new one) and kept in the condition, state or
    // transition. Names of states, parameters and transitions are not renamed once animators play.
    int conditionParameter(const AnimatorCondition& c) const {
        return c.hintGeneration == generation_ ? c.parameterHint : findConditionParameter(c);
    }
    int speedParameter(const AnimatorState& s) const {
        return s.hintGeneration == generation_ ? s.speedParameterHint : findSpeedParameter(s);
    }
    int transitionFrom(const AnimatorTransition& t) const {
        if (t.hintGeneration != generation_) resolve(t);
        return t.fromHint;
    }
    int transitionTo(const AnimatorTransition& t) const {
        if (t.hintGeneration != generation_) resolve(t);
        return t.toHint;
    }
    // Changes with every parameter, state or transition added.
    std::uint64_t generation() const { return generation_; }
    int defaultStateIndex() const;                    // -1: no states

    // Problems that would make the machine misbehave (unknown names, wrong parameter kinds, a negative
    // length...), one line each; empty when the controller is sound.
    std::vector<std::string> validate() const;

private:
    AnimatorController& addParameter(AnimatorParameter p);

    // A parameter's name as a number: its length and its first eight bytes (zero-padded).
    struct NameKey {
        std::uint64_t head = 0;
        std::size_t size = 0;
        AnimatorParameterType type = AnimatorParameterType::Bool;
    };
    static NameKey keyOf(std::string_view name);

    std::string name_;
    std::deque<AnimatorParameter> parameters_;
    std::vector<NameKey> parameterKeys_;  // one per parameter, in its order
    std::deque<AnimatorState> states_;
    std::deque<AnimatorTransition> transitions_;
    std::string defaultState_;
    std::uint64_t generation_ = 0;  // unique among all controllers; new with every addition
    void newGeneration();
    void resolve(const AnimatorTransition& t) const;
    int findConditionParameter(const AnimatorCondition& c) const;
    int findSpeedParameter(const AnimatorState& s) const;
};

}  // namespace engine
