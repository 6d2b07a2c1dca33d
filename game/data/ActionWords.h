#pragma once
// The words of player actions, for everything that dispatches them by name (buttons, pages, the touch
// input, scripts): the actions' names, and numbers written so that reading them back gives the same
// value, read strictly (the whole word, finite). The five upgrades' names are their tracks'
// (UpgradeTrack::action).
#include <optional>
#include <string>
#include <vector>

namespace ActionWords {

inline constexpr const char* kStartPlay = "start-play";
inline constexpr const char* kSpeedUp = "speed-up";
inline constexpr const char* kHeld = "held";  // speed-up's argument: the touch is still down
inline constexpr const char* kRetry = "retry";
inline constexpr const char* kNextLevel = "next-level";
inline constexpr const char* kStartNextLevel = "start-next-level";
inline constexpr const char* kCollectAwayEarnings = "collect-away-earnings";
inline constexpr const char* kResetProgress = "reset-progress";
inline constexpr const char* kAddMoney = "add-money";
inline constexpr const char* kTune = "tune";
inline constexpr const char* kToggleSound = "toggle-sound";
inline constexpr const char* kToggleVibration = "toggle-vibration";
inline constexpr const char* kCameraDrag = "camera-drag";
inline constexpr const char* kCameraSetting = "camera-setting";
inline constexpr const char* kSetSetting = "set-setting";

std::string Number(float value);
std::optional<float> ParseNumber(const std::string& word);
std::optional<int> ParseInt(const std::string& word);

// The arguments of `tune` (level 0: a single value) and of one `camera-setting` component (axis 0..2).
std::vector<std::string> Tune(const std::string& field, float value, int level = 0);
std::vector<std::string> CameraSetting(bool rotation, int axis, float value);

}  // namespace ActionWords
