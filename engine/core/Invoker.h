#pragma once
// Delayed calls of a component's methods by the names its class registered (scaled time).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;

class Invoker {
public:
    void schedule(Component& target, std::string_view method, double due, float repeatRate);
    void cancel(const Component& target, std::string_view method);
    void cancelAll(const Component& target);
    bool pending(const Component& target, std::string_view method) const;
    bool pending(const Component& target) const;
    // Runs every call that is due at `now`, earliest first (ties in scheduling order).
    void runDue(double now);
    std::size_t count() const { return calls_.size(); }
    void clear() { calls_.clear(); }

private:
    struct Call {
        Component* target;
        std::weak_ptr<LifeToken> token;
        std::string method;
        double due;
        float repeatRate;  // <= 0: once
        std::uint64_t order;
        bool cancelled = false;
    };
    std::vector<Call> calls_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
