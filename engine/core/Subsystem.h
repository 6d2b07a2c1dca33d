#pragma once
// A world-wide service hooked into fixed points of the frame (input, physics, tweens, drawing...).
//
// Every subsystem class names its phase (`static constexpr SubsystemPhase kPhase`), and within each
// frame hook the world calls its subsystems in phase order, whatever order they were first used in:
// input is applied before anything reads it, contacts follow the fixed step, tweens move things before
// animators pose them, and the renderer draws what every other subsystem left behind.
namespace engine {

class World;

enum class SubsystemPhase : int {
    Input = 0,       // queued pointer and key events
    Physics = 1,     // trigger contacts
    Navigation = 2,  // walking agents and their surfaces
    Ui = 3,          // pointer routing and widget presses
    Tweens = 4,
    Animators = 5,
    Cameras = 6,
    Services = 7,    // analytics, quality, render assets, game-side state: no order among themselves
    Render = 8,      // drawing, always last
};

const char* subsystemPhaseName(SubsystemPhase phase);

class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void beginFrame(World&) {}   // before Start: apply input
    virtual void fixedStep(World&) {}    // after every FixedUpdate pass: physics contacts
    virtual void afterUpdate(World&) {}  // after Update, routines and delayed calls: tweens, animation
    virtual void lateUpdate(World&) {}   // after LateUpdate: cameras, widgets that follow actors
    virtual void draw(World&) {}
    virtual void endFrame(World&) {}     // after destruction, before a scene load
    virtual void sceneUnloaded(World&) {}
    // The app quits, after every component's OnApplicationQuit: finish what the app leaves behind
    // (pictures still being written).
    virtual void applicationQuit(World&) {}
};

}  // namespace engine
