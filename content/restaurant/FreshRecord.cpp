/*
 * Makes first GameData records from nine camera values, taken either from the authored camera
 * content or from live rigs. Both ways end in the same GameData constructor, so their argument
 * order must stay in step. FactoryOf postpones reading the rigs until a record is asked for, and
 * Expand overwrites the progress fields of a record already made.
 */
#include "content/restaurant/FreshRecord.h"

#include "content/common/ContentFile.h"
#include "content/common/LoadedContent.h"
#include "content/restaurant/CameraRig.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraParentController.h"
#include "game/camera/SimpleFollow.h"
#include "game/data/GameData.h"

namespace content {

std::shared_ptr<GameData> FreshRecord::Make() {
    if (engine::World::hasCurrent()) return Make(CamerasContent::Of(LoadedContent::Current()));
    // A record made before any world (a test's or a tool's save to start from): the folder as it is now.
    LoadedContent now(ContentFile::Root());
    // `now` is a local, so the content reference must be used up before this function returns.
    return Make(CamerasContent::Of(now));
}

std::shared_ptr<GameData> FreshRecord::Make(const CamerasContent& cams) {
    // Arguments go by position and several neighbours share a type, so a swapped pair would still
    // compile.
    return std::make_shared<GameData>(cams.free.cameraMoveFactor, cams.free.moveFactor, cams.free.positionOffset,
                                      cams.free.angles, cams.free.speed, cams.target.posOffset, cams.target.lookOffset,
                                      cams.target.followSpeed, cams.target.lookSpeed);
}

std::shared_ptr<GameData> FreshRecord::FromRigs(const CameraParentController* parent, const CameraFollow* follow,
                                                const SimpleFollow* target) {
    const auto toVec3 = [](const Vector3DataType& v) { return engine::Vec3{v.X, v.Y, v.Z}; };
    // The authored values only fill in what the rigs do not give.
    const std::shared_ptr<GameData> authored = parent && follow && target ? nullptr : Make();
    // With all three parts present `authored` is null and these defaults are mere placeholders:
    // the blocks below overwrite all nine values, two from parent, three from follow and four from
    // target. With only follow missing, its three keep the authored values.
    const SettingsData fallback = authored ? authored->Settings : SettingsData();
    float cameraMoveFactor = fallback.FreeCameraCameraMoveFactor;
    float moveFactor = fallback.FreeCameraMoveFactor;
    engine::Vec3 positionOffset = toVec3(fallback.FreeCameraPositionOffset);
    engine::Vec3 angles = toVec3(fallback.FreeCameraAngles);
    float speed = fallback.FreeCameraSpeed;
    engine::Vec3 posOffset = toVec3(fallback.TargetCameraPosOffset);
    engine::Vec3 lookOffset = toVec3(fallback.TargetCameraLookOffset);
    float followSpeed = fallback.TargetCameraFollowSpeed;
    float lookSpeed = fallback.TargetCameraLookSpeed;
    if (parent) {
        cameraMoveFactor = parent->CameraMoveFactor;
        moveFactor = parent->MoveFactor();
    }
    if (follow) {
        positionOffset = follow->PositionOffset;
        angles = follow->Angles;
        speed = follow->Speed;
    }
    if (target) {
        posOffset = target->PosOffset();
        lookOffset = target->LookOffset();
        followSpeed = target->followSpeed;
        lookSpeed = target->lookSpeed;
    }
    return std::make_shared<GameData>(cameraMoveFactor, moveFactor, positionOffset, angles, speed, posOffset,
                                      lookOffset, followSpeed, lookSpeed);
}

std::function<std::shared_ptr<GameData>()> FreshRecord::FactoryOf(CameraParentController& parent, CameraFollow& follow,
                                                                  std::shared_ptr<SimpleFollow> target) {
    // The free rig's components are held through Ref, which does not keep them alive, while the
    // running state is a shared pointer and lives at least as long as the factory.
    return [parentRef = engine::Ref<CameraParentController>(&parent), followRef = engine::Ref<CameraFollow>(&follow),
            target = std::move(target)] { return FromRigs(parentRef.get(), followRef.get(), target.get()); };
}

// The camera settings are left alone. The counts are literals, not read from data/restaurant.json,
// so a change in the number of stoves or tables there has to be repeated here.
void FreshRecord::Expand(GameData& d) {
    // All stoves and tables, both extra waiters, chefs of every level.
    d.currKitchenLevel = 4;
    d.currKitchenStoves = 5;
    d.currResLevel = 10;
    d.currResTables = 11;
    d.waiterCount = 2;
    d.chefsListGlobal = {2, 2, 2, 1, 1};
    d.currChefAmount = 12;
    d.maxChefLevel = 5;
    d.mergeLevel = 8;
    d.isFirstStart = true;
    d.Player.Money = 5000;
}

}  // namespace content
