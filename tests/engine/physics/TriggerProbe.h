#pragma once
// Test components for trigger contacts: a probe that writes every callback it hears to a shared log,
// optionally reacting to it, and a mover that walks its object a fixed distance per fixed step.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriggerEvent.h"

namespace engine::testing {

using Lines = std::vector<std::string>;

// Lines read "<receiver> <E|S|X> <other object>", e.g. "chair E customer": the chair heard the customer enter.
class TriggerProbe : public Behaviour<TriggerProbe> {
public:
    std::string label;
    Lines* log = nullptr;
    std::function<void(TriggerPhase, Collider&)> react;
    bool outsideFixedStep = false;  // heard something outside a fixed step (destruction does that)

    void onTriggerEnter(Collider& other) override { hear(TriggerPhase::Enter, other); }
    void onTriggerStay(Collider& other) override { hear(TriggerPhase::Stay, other); }
    void onTriggerExit(Collider& other) override { hear(TriggerPhase::Exit, other); }
    void onDestroy() override {
        if (log) log->push_back(label + " destroyed");
    }

private:
    void hear(TriggerPhase phase, Collider& other) {
        const char* p = phase == TriggerPhase::Enter ? " E " : phase == TriggerPhase::Stay ? " S " : " X ";
        if (!World::current().time().inFixedStep) outsideFixedStep = true;
        if (log) log->push_back(label + p + other.sceneObject().name());
        if (react) react(phase, other);
    }
};

// Sets x = startX + stepX * n on its n-th fixed step (computed, not summed, so no drift).
class StepMover : public Behaviour<StepMover> {
public:
    float startX = 0;
    float stepX = 0;
    int steps = 0;
    void fixedUpdate() override {
        ++steps;
        Vec3 p = transform().position();
        p.x = startX + stepX * static_cast<float>(steps);
        transform().setPosition(p);
    }
};

// An object at `position` with one collider of type C and a probe labelled with the object's name.
template <class C, class... Args>
C& addProbed(World& world, Lines& log, const std::string& name, const Vec3& position, bool trigger,
             Args&&... args) {
    SceneObject& o = world.createObject(name);
    o.transform().setPosition(position);
    World::LifecycleBatch batch(world);
    C& c = o.addComponent<C>(std::forward<Args>(args)...);
    c.isTrigger = trigger;
    TriggerProbe& p = o.addComponent<TriggerProbe>();
    p.label = name;
    p.log = &log;
    return c;
}

}  // namespace engine::testing
