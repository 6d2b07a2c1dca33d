#pragma once
// The components that have work in one phase of the frame (or are of one class), kept in the order they
// woke up. Entries join and leave as components are enabled, disabled and destroyed, so a walk visits
// only what is active, never everything ever created.
//
// A walk may change the list: a component that leaves is skipped if the walk has not reached it yet; one
// that joins runs in the same walk if it sorts after the component being called, like any other that
// walk has still to reach. Nested walks of one list are not supported (the frame never makes them).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class ActiveList {
public:
    void add(Component* c, std::uint64_t order) {
        const auto it = lowerBound(order);
        if (it != entries_.end() && it->order == order) {
            if (!it->component) {
                it->component = c;
                --holes_;
                ++size_;
            }
            return;
        }
        const std::size_t at = static_cast<std::size_t>(it - entries_.begin());
        entries_.insert(it, Entry{order, c});
        ++size_;
        if (walking_ && at <= cursor_) ++cursor_;
    }

    void remove(std::uint64_t order) {
        const auto it = lowerBound(order);
        if (it == entries_.end() || it->order != order || !it->component) return;
        it->component = nullptr;
        ++holes_;
        --size_;
        if (!walking_) compact();
    }

    bool contains(std::uint64_t order) const {
        const auto it = std::lower_bound(entries_.begin(), entries_.end(), order,
                                         [](const Entry& e, std::uint64_t o) { return e.order < o; });
        return it != entries_.end() && it->order == order && it->component;
    }

    template <class Fn>
    void forEach(Fn&& fn) {
        walking_ = true;
        for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_) {
            // The components live apart from the list and each is a cache miss: ask for one a few
            // entries ahead while this one runs (a hint only; a null or stale entry is harmless).
            if (cursor_ + kPrefetchAhead < entries_.size()) __builtin_prefetch(entries_[cursor_ + kPrefetchAhead].component);
            if (Component* c = entries_[cursor_].component) fn(*c);
        }
        walking_ = false;
        compact();
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    static constexpr std::size_t kPrefetchAhead = 4;
    struct Entry {
        std::uint64_t order;
        Component* component;
    };

    std::vector<Entry>::iterator lowerBound(std::uint64_t order) {
        return std::lower_bound(entries_.begin(), entries_.end(), order,
                                [](const Entry& e, std::uint64_t o) { return e.order < o; });
    }
    void compact() {
        if (holes_ == 0) return;
        std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
        holes_ = 0;
    }

    std::vector<Entry> entries_;
    std::size_t size_ = 0;
    std::size_t holes_ = 0;
    std::size_t cursor_ = 0;
    bool walking_ = false;
};

}  // namespace engine
