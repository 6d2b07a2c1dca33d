#include "game/data/RunReset.h"

#include <cmath>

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
        "Settings.delayTimerIncementer", "Settings.delayPerTable", "Settings.delayPerServed", "Settings.delayServedMost", "Settings.cookTimeAdust", "Settings.mEcoAdjust", "Settings.kEcoAdjust",
        "Settings.rEcoAdjust", "Settings.cEcoAdjust", "Settings.iEcoAdjust", "Settings.incomeAdjust",
        "Settings.manualTimeScale", "Settings.chefLvlSpeed", "Settings.foodCookTime", "Settings.sellPrice",
        "Settings.customerWaitTime",
        "Player.PlayerPosition", "Player.PlayerRotation", "Player.PlayerSpeed",
        "LevelNumber", "mergeCostBASE", "chefCostBASE", "resUpCostBASE", "kitchenUpCostBASE", "incomeCostBASE",
        "ShowTut", "tut1", "tut2", "tut3", "tut4", "tutLevel", "isInitialized",
        // The levels done stay done, and what time away earned stays owed.
        "levelsCompleted", "bestLevelSeconds", "awayOwed", "lastSaveWallClock",
    };
    return fields;
}

const std::vector<std::string>& RunReset::FreshFields() {
    static const std::vector<std::string> fields = {
        "Player.Money", "maxChefLevel", "currChefAmount", "currIncomeLevel", "income", "mergeLevel",
        "currKitchenLevel", "currKitchenStoves", "currResLevel", "currResTables", "progressionLevel",
        "chefsListGlobal", "isFirstStart", "waiterCount",
        // The level's goal starts over, and so does the income of the restaurant started again.
        "goalLevel", "levelServed", "levelEarned", "levelPlaySeconds",
        "incomeMinutes", "incomeMinuteEarned", "incomeMinuteSeconds", "recentIncomeRate",
        // Recomputed every frame anyway.
        "Settings.ingameSpawnInterval",
    };
    return fields;
}

// Both names of a pair must be fields of one type, since CopyField casts the address of the base
// to the type of the price.
const std::vector<std::pair<std::string, std::string>>& RunReset::RepricedFields() {
    static const std::vector<std::pair<std::string, std::string>> fields = {
        {"mergeCost", "mergeCostBASE"}, {"chefCost", "chefCostBASE"}, {"resUpCost", "resUpCostBASE"},
        {"kitchenUpCost", "kitchenUpCostBASE"}, {"incomeCost", "incomeCostBASE"},
    };
    return fields;
}

GameData RunReset::Apply(const GameData& played, float priceFactor) {
    GameData next;
    // What a newer build saved is no field of this one's: it goes on as it was, whatever this run resets.
    next.kept = played.kept;
    recordfields::CopyFields(played, next, KeptFields());
    for (const auto& [price, base] : RepricedFields()) recordfields::CopyField(played, base, next, price);
    if (priceFactor != 1) {
        // The record keeps whole prices, as a purchase leaves them.
        for (float* price : {&next.mergeCost, &next.chefCost, &next.resUpCost, &next.kitchenUpCost, &next.incomeCost})
            *price = std::trunc(*price * priceFactor);
    }
    return next;
}
