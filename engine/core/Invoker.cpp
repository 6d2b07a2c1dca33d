/*
 * Keeps one list of delayed calls by method name and runs those that have come due. Scheduling
 * appends a record with the target's liveness token; cancelling only marks records, and runDue
 * drops the marked and the dead ones before and after its pass. Each record's order number is
 * unique, so it identifies a call even while the list grows.
 */
#include "engine/core/Invoker.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

void Invoker::schedule(Component& target, std::string_view method, double due, float repeatRate) {
    if (!target.typeInfo().findMethod(method)) {
        Log::once(LogLevel::Warning, "Delayed call of unknown method '" + std::string(method) + "' on " +
                                         target.typeInfo().name);
        return;
    }
    calls_.push_back({&target, target.lifeToken(), std::string(method), due, repeatRate, nextOrder_++});
}

void Invoker::cancel(const Component& target, std::string_view method) {
    for (auto& c : calls_)
        if (c.target == &target && c.method == method) c.cancelled = true;
}

void Invoker::cancelAll(const Component& target) {
    for (auto& c : calls_)
        if (c.target == &target) c.cancelled = true;
}

bool Invoker::pending(const Component& target, std::string_view method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.target == &target && c.method == method && !c.token.expired();
    });
}

bool Invoker::pending(const Component& target) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.target == &target && !c.token.expired();
    });
}

void Invoker::runDue(double now) {
    std::erase_if(calls_, [](const Call& c) { return c.cancelled || c.token.expired(); });
    // Earliest due first; calls scheduled by a running call wait for the next frame.
    std::vector<std::size_t> dueIdx;
    for (std::size_t i = 0; i < calls_.size(); ++i)
        if (calls_[i].due <= now) dueIdx.push_back(i);
    if (dueIdx.empty()) return;
    std::stable_sort(dueIdx.begin(), dueIdx.end(), [&](std::size_t a, std::size_t b) {
        if (calls_[a].due != calls_[b].due) return calls_[a].due < calls_[b].due;
        return calls_[a].order < calls_[b].order;
    });
    // Due calls are remembered by order number and looked up afresh, because a method run below
    // may schedule more calls and move the records.
    std::vector<std::uint64_t> orders;
    for (std::size_t i : dueIdx) orders.push_back(calls_[i].order);
    for (std::uint64_t order : orders) {
        auto it = std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.order == order; });
        // An earlier call of this pass may have cancelled this one, destroyed its target or
        // cleared the list.
        if (it == calls_.end() || it->cancelled || it->token.expired()) continue;
        Component* target = it->target;
        const std::string method = it->method;
        if (it->repeatRate > 0) {
            // With due 1.0 and rate 0.5, a run at 1.2 moves it to 1.5; a run at 3.0 finds 1.5
            // already past and sets 3.5, dropping the missed repeats.
            it->due += it->repeatRate;
            if (it->due <= now) it->due = now + it->repeatRate;  // never more than once per frame
        } else {
            // Marked before the method runs, so pending() no longer counts this call from inside
            // it.
            it->cancelled = true;
        }
        if (const auto* fn = target->typeInfo().findMethod(method)) (*fn)(*target);
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled || c.token.expired(); });
}

}  // namespace engine
