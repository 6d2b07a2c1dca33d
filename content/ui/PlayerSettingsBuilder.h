#pragma once
// The player's settings screen (PlayerSettingsScreen), built the first time it opens: a page over the
// game with its title and close button and a scrolling list of large rows (each control at least 192
// reference pixels high, so 144 at the smallest UI scale), laid out by anchors so it fits any width the
// UI scale leaves.
namespace engine {
class World;
}
class PlayerSettingsScreen;

namespace content {

inline constexpr const char* kPlayerSettingsButtonName = "PlayerSettingsButton";
inline constexpr float kSettingsControlHeight = 192;

PlayerSettingsScreen* BuildPlayerSettingsScreen(engine::World& world);

}  // namespace content
