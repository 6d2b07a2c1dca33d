#pragma once
// An ordered list of listeners carrying one record (or none). Listeners are called in the order they were
// added; removing any listener during delivery is safe; listeners added during delivery are first called by
// the next raise. Copying an event copies no listeners: bindings belong to the instance that made them.
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

using ListenerId = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    // Adds a listener; `owner` lets a subscriber remove all of its listeners at once.
    ListenerId add(Handler handler, const void* owner = nullptr) {
        const ListenerId id = ++nextId_;
        entries_.push_back({id, owner, std::move(handler)});
        return id;
    }
    void remove(ListenerId id) {
        for (auto& e : entries_)
            if (e.id == id) kill(e);
        compact();
    }
    void removeOwner(const void* owner) {
        if (!owner) return;
        for (auto& e : entries_)
            if (e.owner == owner) kill(e);
        compact();
    }
    void clear() {
        for (auto& e : entries_) kill(e);
        compact();
    }

    bool empty() const {
        for (const auto& e : entries_)
            if (e.handler) return false;
        return true;
    }
    std::size_t size() const {
        std::size_t n = 0;
        for (const auto& e : entries_) n += e.handler ? 1 : 0;
        return n;
    }

    // Delivers synchronously, in subscription order; an event with no listeners does nothing.
    void raise(Args... args) {
        ++depth_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!entries_[i].handler) continue;
            Handler h = entries_[i].handler;  // the entry may be removed while it runs
            h(args...);
        }
        --depth_;
        compact();
    }
    void operator()(Args... args) { raise(args...); }

private:
    struct Entry {
        ListenerId id;
        const void* owner;
        Handler handler;
    };
    void kill(Entry& e) {
        e.handler = nullptr;
        dirty_ = true;
    }
    void compact() {
        if (depth_ > 0 || !dirty_) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.handler; });
        dirty_ = false;
    }

    std::vector<Entry> entries_;
    ListenerId nextId_ = 0;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
