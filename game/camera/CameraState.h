#pragma once
// What the cameras are showing, following the game state. The target rig keeps one camera-state asset
// per value, indexed by the number, so the order and the numbers are fixed.
#include <cstdint>
#include <string>

enum class CameraState : std::int32_t {
    MainMenu = 0,
    Running = 1,
    FinalMomentum = 2,
    Complete = 3,
    Fail = 4,
    PlayerZoomed = 5,
    PlayerUnZoomed = 6,
};

// The enumerator's name ("MainMenu", "Running", ...); the number for a value outside the enumeration.
std::string ToString(CameraState state);
