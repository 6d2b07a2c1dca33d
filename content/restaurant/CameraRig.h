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
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"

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

class ContentFile;
class LoadedContent;

// One of cameras.json targetCamera.states, as read and checked: offsets, speeds and the field of view an
// entry leaves out are the rig's own (targetCamera.posOffset, lookOffset, followSpeed, lookSpeed,
// fieldOfView), so the running state and a first record agree; what else it leaves out is the state
// kind's own.
struct CameraStateLook {
    std::string kind;  // SimpleFollow, FollowCamera, ... (the running state is a SimpleFollow)
    engine::Vec3 posOffset{0}, lookOffset{0};
    float followSpeed = 0, lookSpeed = 0;
    int axis = 7;  // FollowCameraProAxis: X = 1, Y = 2, Z = 4
    std::optional<float> rotateSpeed, angleLerpSpeed, distance, height, heightDamping, rotationDamping;
    std::optional<engine::Vec3> rotateOffset;
    std::optional<float> targetFOV;
    float fieldOfView = 60;
};

// data/cameras.json as read and checked, with the floors of data/restaurant.json the free rig pans over.
struct CamerasContent {
    struct FreeRig {
        engine::Vec3 startPosition{0};
        float cameraMoveFactor = 0, moveFactor = 0, panMargin = 0;
        engine::Vec3 positionOffset{0}, angles{0};
        float speed = 1, fieldOfView = 60;
    } free;
    // The rectangle the free rig may pan over: the floors of the restaurant, shrunk by the margin.
    struct PanArea {
        float xMin = 0, xMax = 0, zMin = 0, zMax = 0;
    } panArea;
    struct TargetRig {
        engine::Vec3 posOffset{0}, lookOffset{0};
        float followSpeed = 1, lookSpeed = 1, fieldOfView = 60;
        engine::Vec3 cameraAngles{0};
        int updateType = 0;  // 0 every frame, 1 physics step, 2 after every frame
        std::vector<engine::Vec3> tourPoints;
        float tourSpeed = 1;
    } target;
    std::vector<CameraStateLook> states;  // in camera-state order, MainMenu .. PlayerUnZoomed

    static CamerasContent Read(const ContentFile& cameras, const ContentFile& layout);
    static const CamerasContent& Of(LoadedContent& content);
};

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
// From the world's content (CamerasContent).
CameraRig BuildCameraRig(engine::World& world, bool useTargetCamera);

}  // namespace content
