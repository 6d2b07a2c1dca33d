#pragma once
// One entry of the target rig's list: the camera-state asset used for one camera state. The label is for
// the author only; the rig picks entries by their position.
#include <memory>

#include "game/camera/BaseCameraState.h"
#include "game/camera/CameraState.h"

struct CameraStateInfo {
    std::shared_ptr<BaseCameraState> cameraState;
    ::CameraState gameState = ::CameraState::MainMenu;
};
