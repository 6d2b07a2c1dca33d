/*
 * Builds a first game record from data/cameras.json, and can raise a record to an advanced
 * restaurant. Make reads the file on every call; Expand overwrites progress fields in place and
 * leaves the others alone.
 */
#include "content/restaurant/FreshRecord.h"

#include "content/ContentFile.h"
#include "game/data/GameData.h"

namespace content {

std::shared_ptr<GameData> FreshRecord::Make() {
    const ContentFile cams = ContentFile::Load("data/cameras.json");
    // The constructor takes these by position, so two neighbouring numbers swapped here would
    // still compile.
    return std::make_shared<GameData>(
        cams.number("freeCamera.cameraMoveFactor"), cams.number("freeCamera.moveFactor"),
        cams.vec3("freeCamera.positionOffset"), cams.vec3("freeCamera.angles"), cams.number("freeCamera.speed"),
        cams.vec3("targetCamera.posOffset"), cams.vec3("targetCamera.lookOffset"),
        cams.number("targetCamera.followSpeed"), cams.number("targetCamera.lookSpeed"));
}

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
