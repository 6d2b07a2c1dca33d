#pragma once
// The window's size and position between runs: "window.json" in the data folder. A missing or unreadable
// file gives no placement (the window then fits itself to the desktop); saving never stops the game.
#include <cstddef>
#include <optional>
#include <string>

#include "engine/platform/sdl/SdlWindow.h"

namespace WindowPlacementFile {

inline constexpr const char* kFileName = "window.json";
inline constexpr std::size_t kMaxFileBytes = 64u << 10;

std::optional<engine::WindowPlacement> Load(const std::string& dataDir);
bool Save(const std::string& dataDir, const engine::WindowPlacement& placement);

}  // namespace WindowPlacementFile
