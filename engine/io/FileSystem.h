#pragma once
// File helpers used by everything that persists: atomic writes and whole-file reads.
#include <optional>
#include <string>
#include <string_view>

namespace engine::fs {

// Writes to a temporary file in the same folder, flushes it to disk and renames it over `path`, so a write
// cut short never leaves a broken or half-old file. On failure `error` says why and `path` is untouched.
bool writeFileAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);
std::optional<std::string> readFile(const std::string& path, std::string* error = nullptr);
bool exists(const std::string& path);
bool createDirectories(const std::string& path, std::string* error = nullptr);
std::string join(const std::string& dir, const std::string& name);
// The per-user data folder (XDG data home), used when no data directory is given.
std::string defaultDataDir(const std::string& appName);

}  // namespace engine::fs
