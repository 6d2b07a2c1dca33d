/*
 * Forwards a component's requests to its owner and its world. Name and transform come from the
 * owning object; routines and timed calls are handed to the current World, with this component
 * passed along to identify them.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

std::string demangleTypeName(const char* mangled) {
    int status = 0;
    char* out = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // The demangler's buffer is malloc'ed, so it is copied before the free; on failure the mangled
    // name is returned unchanged.
    std::string name = (status == 0 && out) ? out : mangled;
    std::free(out);
    return name;
}

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already set when the world is told; in a scene that isn't live only the flag
    // changes.
    if (owner_ && owner_->scene().live()) owner_->scene().world().componentEnabledChanged(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
    // A component without an owner, inactive or destroyed gets an empty handle and a warning.
    if (!owner_ || !owner_->activeInHierarchy() || destroyed_) {
        Log::warning("Routine not started: object '" + (owner_ ? owner_->name() : std::string("?")) +
                     "' is inactive");
        return {};
    }
    return World::current().routines().start(this, std::move(routine));
}

void Component::stopRoutine(const RoutineHandle& handle) { World::current().routines().stop(handle); }
void Component::stopAllRoutines() { World::current().routines().stopAll(this); }

void Component::invoke(std::string_view method, float delay) {
    World& w = World::current();
    // A negative delay counts as zero: at time 10, a delay of -2 gives 10 and 3 gives 13.
    w.invoker().schedule(*this, method, w.time().time + std::max(0.0f, delay), 0.0f);
}

void Component::invokeRepeating(std::string_view method, float delay, float rate) {
    World& w = World::current();
    w.invoker().schedule(*this, method, w.time().time + std::max(0.0f, delay), rate);
}

void Component::cancelInvoke(std::string_view method) { World::current().invoker().cancel(*this, method); }
void Component::cancelInvoke() { World::current().invoker().cancelAll(*this); }
bool Component::isInvoking(std::string_view method) const {
    return World::current().invoker().pending(*this, method);
}
bool Component::isInvoking() const { return World::current().invoker().pending(*this); }

}  // namespace engine
