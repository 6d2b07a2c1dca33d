#pragma once
// A world-wide service hooked into fixed points of the frame (input, physics, tweens, drawing...).
namespace engine {

class World;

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
};

}  // namespace engine
