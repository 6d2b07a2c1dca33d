/*
 * Drives a camera rig by handing its transform, target and pivot to the active camera-state asset.
 * start subscribes to the camera state and picks the first asset; after that OnStateChange swaps
 * the asset, and the next step uses it. The three update callbacks share Step, and updateType lets
 * just one of them reach it, so the rig moves by one clock.
 */
#include "game/camera/SmoothCamera.h"

#include <string>

#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/camera/CameraManager.h"

// subscription_ is not copied and stays 0, so destroying the copy cannot remove the original's
// listener.
SmoothCamera::SmoothCamera(const SmoothCamera& other)
    : engine::Behaviour<SmoothCamera>(other),
      updateType(other.updateType),
      pivot(other.pivot),
      autoFindPlayer(other.autoFindPlayer),
      targetTag(other.targetTag),
      target(other.target),
      cameraStates(other.cameraStates),
      cameraState(other.cameraState) {}

void SmoothCamera::start() {
    // The lambda holds this, so the id is kept for onDestroy to remove the listener before the
    // object is gone.
    subscription_ = CameraManager::OnCameraStateChange.add([this](::CameraState s) { OnStateChange(s); }, this);
    if (autoFindPlayer) {
        if (engine::SceneObject* found = sceneObject().scene().world().findWithTag(targetTag))
            target = &found->transform();
        else
            engine::Log::warning("SmoothCamera on \"" + sceneObject().name() + "\": no object tagged \"" +
                                 targetTag + "\"; the rig has no target");
    }
    if (!cameraStates.empty())
        cameraState = cameraStates[0].cameraState;
    else
        engine::Log::warning("SmoothCamera on \"" + sceneObject().name() + "\": no camera states; the rig stays put");
}

void SmoothCamera::onDestroy() {
    if (subscription_ != 0) CameraManager::OnCameraStateChange.remove(subscription_);
    subscription_ = 0;
}

void SmoothCamera::remapRefs(const engine::CloneMap& map) {
    map.remap(pivot);
    map.remap(target);
}

void SmoothCamera::OnStateChange(::CameraState camState) {
    const auto index = static_cast<std::size_t>(camState);
    // With seven entries, states 0 to 6 pass, while 7 or a negative number keeps the current
    // asset.
    if (static_cast<int>(camState) < 0 || index >= cameraStates.size()) {
        engine::Log::warning("SmoothCamera on \"" + sceneObject().name() + "\": no entry for camera state " +
                             ToString(camState) + "; the current one stays");
        return;
    }
    cameraState = cameraStates[index].cameraState;
}

void SmoothCamera::update() {
    if (updateType == UpdateType::Update) Step(engine::Time::deltaTime());
}

void SmoothCamera::fixedUpdate() {
    if (updateType == UpdateType::FixedUpdate) Step(engine::Time::fixedDeltaTime());
}

void SmoothCamera::lateUpdate() {
    if (updateType == UpdateType::LateUpdate) Step(engine::Time::deltaTime());
}

void SmoothCamera::Step(float deltaTime) {
    // An entry may hold no asset, and then nothing moves. The target can be null here when the tag
    // search found nothing.
    if (BaseCameraState* state = cameraState.get())
        state->UpdateCamera(target.get(), transform(), pivot.get(), deltaTime);
}
