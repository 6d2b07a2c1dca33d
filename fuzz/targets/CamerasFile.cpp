// content/data/cameras.json: both camera rigs and every camera-state asset built into a world, and a first
// game record made from the file. Rigs that read see through a field of view of 1 to 179 degrees, and the
// first record passes the load check unchanged.
#include <string>
#include <vector>

#include "content/restaurant/CameraRig.h"
#include "content/restaurant/FreshRecord.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "fuzz/ContentCopy.h"
#include "fuzz/FuzzTarget.h"
#include "game/camera/BaseCameraState.h"
#include "game/data/GameData.h"
#include "game/data/GameDataCheck.h"

namespace fuzz {

namespace {

bool Sees(float fov) { return fov >= 1 && fov <= 179; }

}  // namespace

void CamerasFile(std::string_view input) {
    ReadAsContent("data/cameras.json", input, [] {
        engine::World world;
        const content::CameraRig rig = content::BuildCameraRig(world, false);
        Require(Sees(rig.freeCamera.fieldOfView()) && Sees(rig.targetCamera.fieldOfView()), "a rig's field of view out of range");
        Require(rig.runningState != nullptr, "no running camera state");
        for (const auto& state : rig.states) Require(state != nullptr, "a camera state missing");
        GameData record = *content::FreshRecord::Make();
        const std::vector<std::string> corrections = GameDataCheck::Apply(record, GameDataLimits{});
        Require(corrections.empty(), "a first record fails the load check: " + (corrections.empty() ? "" : corrections.front()));
    });
}

}  // namespace fuzz
