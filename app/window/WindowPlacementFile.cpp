/*
 * Reads and writes the window's placement as a small JSON object. Load accepts a file only as a
 * whole: one missing or bad number discards all four, so the caller gets a complete placement or
 * none. Save refuses what Load would reject for its size, and reports failure by a log line and
 * its result instead of throwing.
 */
#include "WindowPlacementFile.h"

#include <nlohmann/json.hpp>

#include "engine/io/Log.h"
#include "engine/io/FileSystem.h"

namespace WindowPlacementFile {

namespace {
// Accepts whole numbers only, and checks the range in the wider type before narrowing to int. The
// out value changes only on success.
bool readInt(const nlohmann::json& root, const char* key, int& out) {
    const auto it = root.find(key);
    if (it == root.end() || !it->is_number_integer()) return false;
    const auto v = it->get<long long>();
    if (v < -1000000 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}
}  // namespace

std::optional<engine::WindowPlacement> Load(const std::string& dataDir) {
    const std::string path = engine::fs::join(dataDir, kFileName);
    // No file is the normal first run, so it gives no warning.
    if (!engine::fs::exists(path)) return std::nullopt;
    std::string error;
    const std::optional<std::string> text = engine::fs::readFile(path, kMaxFileBytes, &error);
    if (!text) {
        engine::Log::warning("Window placement not read (" + error + "); the window fits the desktop");
        return std::nullopt;
    }
    // With exceptions off, broken JSON yields a discarded value, which fails the is_object test
    // below.
    const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    engine::WindowPlacement p;
    // Position may be negative, as on a monitor left of the main one; width and height must be
    // positive.
    if (!root.is_object() || !readInt(root, "x", p.x) || !readInt(root, "y", p.y) ||
        !readInt(root, "width", p.width) || !readInt(root, "height", p.height) || p.width <= 0 || p.height <= 0) {
        engine::Log::warning("Window placement " + path + " is unreadable; the window fits the desktop");
        return std::nullopt;
    }
    return p;
}

bool Save(const std::string& dataDir, const engine::WindowPlacement& placement) {
    if (placement.width <= 0 || placement.height <= 0 || !placement.placed()) return false;
    nlohmann::ordered_json root;
    root["x"] = placement.x;
    root["y"] = placement.y;
    root["width"] = placement.width;
    root["height"] = placement.height;
    std::string error;
    // The folder must exist before the file is written; either step leaves its reason in error.
    if (!engine::fs::createDirectories(dataDir, &error) ||
        !engine::fs::writeFileAtomic(engine::fs::join(dataDir, kFileName), root.dump(2) + "\n", &error)) {
        engine::Log::warning("Window placement not saved: " + error);
        return false;
    }
    return true;
}

}  // namespace WindowPlacementFile
