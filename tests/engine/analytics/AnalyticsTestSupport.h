/*
 * Gives the analytics tests an empty directory per name and process, a fixed leap-day time and a
 * reader that splits a written file into lines.
 */
#pragma once
// Shared set-up for the analytics tests: a fresh data directory and a fixed wall clock.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

namespace analytics_test {

inline std::string freshDir(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("analytics-test-" + name + "-" + std::to_string(::getpid()));
    // Clears what an earlier call with the same name left behind; the process id keeps test
    // processes apart.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// 2024-02-29T23:59:59.007Z
inline std::chrono::system_clock::time_point leapDayEvening() {
    using namespace std::chrono;
    return sys_days{year{2024} / February / 29} + hours{23} + minutes{59} + seconds{59} + milliseconds{7};
}

// A file that cannot be opened gives an empty list.
inline std::vector<std::string> readLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace analytics_test
