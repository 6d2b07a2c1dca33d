#pragma once
// Plays an AnimatorController on a scene object: holds its own parameter values, the current state and
// the time spent in it, and takes the controller's transitions.
//
// When it runs: animators advance in the world's afterUpdate step (step 5 of the frame, see World.h),
// after Update, routines and delayed calls, so a parameter set by any of those is acted on in the same
// frame, and LateUpdate sees the result. Per frame, in this order:
//   1. at most one transition is taken: transitions from any state first, then those of the current
//      state, each in the order they were added; the first whose conditions all hold (and whose exit
//      time has been reached, if it has one) wins. Taking it resets the triggers it tested, and enters
//      its target state at time 0. Transitions are looked at even while the time scale is 0.
//   2. the current state's time grows by the scaled frame time x animator speed x state speed
//      (x its speed parameter).
// An animator first advances on the frame after the one it was enabled in.
//
// Normalized time is the time in the state divided by its length: a non-looping state has played out
// at >= 1 (its pose holds the last frame), a looping one keeps counting 1.x, 2.x... per play.
//
// Activation: an animator on an inactive object (or a disabled animator) does not advance. Disabling
// puts it back to its default state at time 0 and all parameters to their defaults, so a reactivated
// object starts over (values set while it is inactive are kept for its next run).
//
// Names: setting or reading a parameter the controller does not have, or of another kind, logs once
// per controller and name and does nothing (reads give false / 0). Code that sets a parameter every frame
// names it once in an AnimatorParameterRef: the index found is kept for the controller generation it was
// found in, so setting through it skips the look-up by name. Cloning an object copies the
// controller pointer, the parameter values and the current state.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

class AnimatorSystem;

// A parameter by name, with where the last controller it was set on keeps it.
class AnimatorParameterRef {
public:
    explicit AnimatorParameterRef(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

private:
    friend class Animator;
    std::string name_;
    mutable std::uint64_t generation_ = 0;  // 0: not looked up yet (generations start at 1)
    mutable int index_ = -1;
    mutable AnimatorParameterType type_ = AnimatorParameterType::Bool;
};

class Animator : public Behaviour<Animator> {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // Sets the controller and starts over (default state, default parameters). Its problems, if any,
    // are logged once.
    void setController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    void setBool(std::string_view name, bool value);
    void setBool(const AnimatorParameterRef& parameter, bool value);
    void setFloat(const AnimatorParameterRef& parameter, float value);
    bool getBool(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    // Enters a state at once, at the given normalized time. An unknown state logs once and does nothing.
    void play(std::string_view stateName, float normalizedTime = 0);
    // Back to the default state at time 0, parameters to their defaults.
    void rebind();

    // Empty without a controller.
    const std::string& currentStateName() const;
    bool isInState(std::string_view stateName) const;
    float normalizedTime() const;
    float stateTime() const { return static_cast<float>(time_); }
    float currentStateLength() const;
    bool currentStateLoops() const;

    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class AnimatorSystem;
    struct Value {
        bool b = false;
        int i = 0;
        float f = 0;
    };

    // One frame of the machine (AnimatorSystem).
    void advance(float deltaTime, std::uint64_t frame);
    // Takes the first transition that holds, or marks the animator settled when none does.
    void choose();
    // A transition with an exit time could leave the current state: time alone may change the choice.
    bool waitsOnTime() const;
    // A parameter set to a new value may change the choice.
    template <class T>
    void change(T& slot, T value) {
        if (slot != value) settled_ = false;
        slot = value;
    }
    bool conditionsHold(const AnimatorTransition& t) const;
    void take(const AnimatorTransition& t, int target);
    // The slot of a parameter of the given kind; logs once and gives -1 otherwise.
    int slot(std::string_view name, AnimatorParameterType type, const char* action) const;
    int slot(const AnimatorParameterRef& parameter, AnimatorParameterType type, const char* action) const;
    // Logs, once per controller and name, why slot() found none (kept out of the way of the lookup).
    [[gnu::cold, gnu::noinline]] void reportMissing(std::string_view name, AnimatorParameterType type,
                                                    const char* action) const;
    const AnimatorState* state() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;  // one per controller parameter, in its order
    int state_ = -1;
    double time_ = 0;
    float speed_ = 1;
    std::uint64_t enabledFrame_ = 0;
    // No transition held at the last look, and nothing it depends on changed since.
    bool settled_ = false;
    bool waitsOnTime_ = true;
    std::uint64_t settledGeneration_ = 0;
    std::size_t systemSlot_ = SIZE_MAX;  // where AnimatorSystem lists it while enabled
};

}  // namespace engine
