/*
 * Gives each camera state a text form, which SmoothCamera puts into its warnings.
 */
#include "game/camera/CameraState.h"

std::string ToString(CameraState state) {
    switch (state) {
        case CameraState::MainMenu: return "MainMenu";
        case CameraState::Running: return "Running";
        case CameraState::FinalMomentum: return "FinalMomentum";
        case CameraState::Complete: return "Complete";
        case CameraState::Fail: return "Fail";
        case CameraState::PlayerZoomed: return "PlayerZoomed";
        case CameraState::PlayerUnZoomed: return "PlayerUnZoomed";
    }
    // The switch has no default, so a compiler can warn when a new enumerator lacks a name; a cast
    // value such as 9 ends here as "9".
    return std::to_string(static_cast<std::int32_t>(state));
}
