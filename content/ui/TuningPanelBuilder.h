#pragma once
// The tuning panel of the restaurant scene: a canvas of its own above the HUD with the economy page, the
// camera page and the control page (all hidden until the settings button opens the economy page), and
// the small settings button on the in-play HUD. Every economy slider takes its authored value and range
// from data/economy.json, so a never-seeded record starts from those numbers.
//
// The settings button is one of the debug objects that the level manager's build type shows or hides;
// when the scene already has a level manager it is handed the button (SettingsButtonGO).
#include <string>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

class CameraManager;
class CameraSettings;
class ControlSettings;
class SettingsPanelController;

namespace content {

// Object names, so scripts and tests can press the panel's buttons by name.
inline constexpr const char* kSettingsButtonName = "SettingsButton";
inline constexpr const char* kSettingsCloseButtonName = "SettingsCloseButton";
inline constexpr const char* kCameraPageButtonName = "CameraSettingsButton";
inline constexpr const char* kCameraPageCloseButtonName = "CameraSettingsCloseButton";
inline constexpr const char* kCameraPageResetButtonName = "CameraSettingsResetButton";
inline constexpr const char* kControlPageButtonName = "ControlSettingsButton";
inline constexpr const char* kControlPageCloseButtonName = "ControlSettingsCloseButton";
inline constexpr const char* kControlPageResetButtonName = "ControlSettingsResetButton";
inline constexpr const char* kResetGameButtonName = "ResetGameButton";
inline constexpr const char* kAddMoneyButtonName = "AddMoneyButton";
inline constexpr const char* kLevelNumberFieldName = "LevelNumberInputField";
// The in-play panel the tuning panel hides while it is open.
inline constexpr const char* kGamePlayPanelName = "GameplayPanel";

struct TuningPanel {
    SettingsPanelController& controller;
    engine::SceneObject& canvas;          // "SettingsCanvas", always active
    engine::SceneObject& settingsButton;  // on the in-play panel (on the panel's canvas without one)
    CameraSettings& cameraSettings;
    ControlSettings& controlSettings;
};

// Builds the panel into the scene being built, after the screens, the camera rigs and the level manager:
// the in-play panel is the object named kGamePlayPanelName (active or not), and the camera page is
// pointed at the scene's camera manager when there is one.
// A bad economy.json throws ContentError naming the file and field.
TuningPanel BuildTuningPanel(engine::World& world);

// Points the camera page at the rigs of `manager`: the free rig's CameraFollow and the target rig's
// running camera-state asset; gives the manager the page; starts each camera slider at the live value.
void ConnectCameraPage(TuningPanel& panel, CameraManager& manager);

}  // namespace content
