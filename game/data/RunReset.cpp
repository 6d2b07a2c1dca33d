#include "game/data/RunReset.h"

#include "game/data/GameData.h"
#include "game/data/RecordFields.h"

const std::vector<std::string>& RunReset::KeptFields() {
    static const std::vector<std::string> fields = {
        "Settings.Sounds", "Settings.Vibration", "Settings.CameraMoveMin", "Settings.CameraMoveMax",
        "Settings.FreeCameraCameraMoveFactor", "Settings.FreeCameraCameraMoveFactorDefault",
        "Settings.FreeCameraMoveFactor", "Settings.FreeCameraMoveFactorDefault", "Settings.FreeCameraSpeed",
        "Settings.FreeCameraSpeedDefault", "Settings.FreeCameraPositionOffset",
        "Settings.FreeCameraPositionOffsetDefault", "Settings.FreeCameraAngles", "Settings.FreeCameraAnglesDefault",
        "Settings.TargetCameraPosOffset", "Settings.TargetCameraPosOffsetDefault", "Settings.TargetCameraLookOffset",
        "Settings.TargetCameraLookOffsetDefault", "Settings.TargetCameraFollowSpeed",
        "Settings.TargetCameraFollowSpeedDefault", "Settings.TargetCameraLookSpeed",
        "Settings.TargetCameraLookSpeedDefault", "Settings.RemoteLevelOrder", "Settings.secIntervalBetweenSpawns",
        // An initialised record is never reseeded, so wiping the speed-up would stop chef purchases from
        // speeding up spawning.
        "Settings.delayTimerIncementer", "Settings.cookTimeAdust", "Settings.mEcoAdjust", "Settings.kEcoAdjust",
        "Settings.rEcoAdjust", "Settings.cEcoAdjust", "Settings.iEcoAdjust", "Settings.incomeAdjust",
        "Settings.manualTimeScale", "Settings.chefLvlSpeed", "Settings.foodCookTime", "Settings.sellPrice",
        "Settings.customerWaitTime",
        "Player.PlayerPosition", "Player.PlayerRotation", "Player.PlayerSpeed",
        "LevelNumber", "mergeCostBASE", "chefCostBASE", "resUpCostBASE", "kitchenUpCostBASE", "incomeCostBASE",
        "ShowTut", "tut1", "tut2", "tut3", "tut4", "tutLevel", "isInitialized",
    };
    return fields;
}

const std::vector<std::string>& RunReset::FreshFields() {
    static const std::vector<std::string> fields = {
        "Player.Money", "maxChefLevel", "currChefAmount", "currIncomeLevel", "income", "mergeLevel",
        "currKitchenLevel", "currKitchenStoves", "currResLevel", "currResTables", "progressionLevel",
        "chefsListGlobal", "isFirstStart", "waiterCount",
        // Recomputed every frame anyway.
        "Settings.ingameSpawnInterval",
    };
    return fields;
}

const std::vector<std::pair<std::string, std::string>>& RunReset::RepricedFields() {
    static const std::vector<std::pair<std::string, std::string>> fields = {
        {"mergeCost", "mergeCostBASE"}, {"chefCost", "chefCostBASE"}, {"resUpCost", "resUpCostBASE"},
        {"kitchenUpCost", "kitchenUpCostBASE"}, {"incomeCost", "incomeCostBASE"},
    };
    return fields;
}

GameData RunReset::Apply(const GameData& played) {
    GameData next;
    // What a newer build saved is no field of this one's: it goes on as it was, whatever this run resets.
    next.kept = played.kept;
    recordfields::CopyFields(played, next, KeptFields());
    for (const auto& [price, base] : RepricedFields()) recordfields::CopyField(played, base, next, price);
    return next;
}
