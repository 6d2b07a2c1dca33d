/*
 * Accepts a name only when it is non-empty and each byte passes one ASCII test.
 */
#include "game/util/LevelName.h"

#include <algorithm>
#include <cctype>

bool IsValidLevelName(const std::string& name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        // std::isalnum is undefined for negative values other than EOF, hence the cast; the 0x80
        // bound shuts out locale letters.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x80 && (std::isalnum(u) || c == '-' || c == '_');
    });
}
