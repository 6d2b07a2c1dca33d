#pragma once
// The restaurant's two camera rigs and the camera manager that switches between them, built from
// content/data/cameras.json.
//
// Free rig: "FreeCamera" (CameraParentController, pan limited to the restaurant's floors) with
// "Main Camera" below it (CameraFollow, engine camera). Target rig: "TargetCamera" (SmoothCamera) with
// "Pivot" and its camera below it, following the object tagged kCameraTargetTag; one camera-state asset
// per camera state, loaded from the resources so they outlive scene loads. Only the rig the scene uses
// is active and tagged "MainCamera"; the other stays in the scene, inactive, so the save controller and
// the tuning panel's camera page always find both.
#include <memory>
#include <vector>

namespace engine {
class Camera;
class SceneObject;
class World;
}  // namespace engine

class BaseCameraState;
class CameraFollow;
class CameraManager;
class CameraParentController;
class SimpleFollow;
class SmoothCamera;

namespace content {

// Tag of the object the target rig follows.
inline constexpr const char* kCameraTargetTag = "CameraTarget";
// Resource path prefix of the target rig's camera-state assets; the state's name follows ("Running").
inline constexpr const char* kCameraStateAssetPrefix = "Cameras/Target/";

struct CameraRig {
    CameraManager& manager;

    engine::SceneObject& freeRoot;  // "FreeCamera"
    CameraParentController& parentController;
    CameraFollow& follow;
    engine::Camera& freeCamera;

    engine::SceneObject& targetRoot;  // "TargetCamera"
    SmoothCamera& smoothCamera;
    engine::Camera& targetCamera;
    engine::SceneObject& target;  // the tagged object the target rig follows
    // The target rig's assets in camera-state order (MainMenu .. PlayerUnZoomed); shared with the
    // resources, so edits show in every later scene.
    std::vector<std::shared_ptr<BaseCameraState>> states;
    // The running state's asset (also states[1]): the save controller copies its values into a first
    // record, the camera page edits it.
    std::shared_ptr<SimpleFollow> runningState;
};

// Registers the target rig's camera-state assets under kCameraStateAssetPrefix (once per world).
void RegisterCameraAssets(engine::World& world);

// Builds both rigs and the camera manager into the scene being built. `useTargetCamera` makes the scene
// use the target rig (CameraType TARGET_CAMERA) and sends its target on a loop over the dining room.
// A bad cameras.json throws ContentError naming the file and field.
CameraRig BuildCameraRig(engine::World& world, bool useTargetCamera);

}  // namespace content
