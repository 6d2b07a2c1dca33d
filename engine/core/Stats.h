/*
 * Keeps signed 64-bit counters in a map sorted by name, so a dump lists them in the same order
 * whatever order they were first counted in.
 */
#pragma once
// Named counters of a run (reported in the headless dump).
#include <cstdint>
#include <map>
#include <string>

namespace engine {

class Stats {
public:
    // A new name starts from 0.
    void add(const std::string& name, std::int64_t amount = 1) { counters_[name] += amount; }
    void set(const std::string& name, std::int64_t value) { counters_[name] = value; }
    std::int64_t get(const std::string& name) const {
        auto it = counters_.find(name);
        return it == counters_.end() ? 0 : it->second;
    }
    const std::map<std::string, std::int64_t>& all() const { return counters_; }
    void clear() { counters_.clear(); }

private:
    std::map<std::string, std::int64_t> counters_;
};

}  // namespace engine
