/*
 * Runs the given callback at once and leaves the waiter untouched.
 */
#include "game/restaurant/WaiterTarget.h"

void WaiterTarget::PerformAction(Waiter& /*waiter*/, const std::function<void()>& callback) {
    if (callback) callback();
}
