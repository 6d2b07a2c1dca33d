#pragma once
// A spot a waiter can act on. It only runs the action it is given; the restaurant does not use it yet.
#include <functional>

#include "engine/core/Component.h"

class Waiter;

class WaiterTarget : public engine::Behaviour<WaiterTarget> {
public:
    // Runs the callback if one is given.
    void PerformAction(Waiter& waiter, const std::function<void()>& callback);
};
