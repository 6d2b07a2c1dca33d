#pragma once
// The game's icons, drawn as shapes so they stay sharp at any size and need no art files: the five
// upgrades, the coin, the tutorial arrow, the HUD buttons, the screens' stars and the dishes of the
// menu (by their sprite names in data/menu.json). An Image's colour tints them (white: as drawn).
#include <string>
#include <vector>

namespace engine {
class UiPainter;
}

namespace content {

inline constexpr const char* kIconChef = "icon/chef";
inline constexpr const char* kIconMerge = "icon/merge";
inline constexpr const char* kIconKitchen = "icon/kitchen";
inline constexpr const char* kIconTables = "icon/tables";
inline constexpr const char* kIconIncome = "icon/income";
inline constexpr const char* kIconCoin = "icon/coin";
inline constexpr const char* kIconArrowDown = "icon/arrow_down";
inline constexpr const char* kIconRetry = "icon/retry";
inline constexpr const char* kIconVibeOn = "icon/vibe_on";
inline constexpr const char* kIconVibeOff = "icon/vibe_off";
inline constexpr const char* kIconSettings = "icon/settings";
inline constexpr const char* kIconStar = "icon/star";
inline constexpr const char* kIconSad = "icon/sad";
inline constexpr const char* kIconTune = "icon/tune";
inline constexpr const char* kIconClose = "icon/close";
inline constexpr const char* kIconSpeedUp = "icon/speed_up";

// Every shape sprite name registered (icons and dishes).
std::vector<std::string> IconShapeNames();
void RegisterIconShapes(engine::UiPainter& painter);

}  // namespace content
