#pragma once
// The one record of everything the game remembers between runs. Components read and write its fields
// directly through GlobalVariables::GameData; the save file stores it field by field in this order.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "game/data/PlayerData.h"
#include "game/data/SettingsData.h"
#include "game/data/saveload/SavedForm.h"

class GameData {
public:
    SettingsData Settings;
    PlayerData Player;
    int32_t LevelNumber = 0;
    int32_t currIncomeLevel = 0;
    float income = 1;
    int32_t maxChefLevel = 0;  // highest level a merge produced, not the highest owned
    int32_t currChefAmount = 0;
    float mergeCost = 90;
    float chefCost = 40;
    float resUpCost = 125;
    float kitchenUpCost = 150;
    float incomeCost = 180;
    float mergeCostBASE = 0;
    float chefCostBASE = 0;
    float resUpCostBASE = 0;
    float kitchenUpCostBASE = 0;
    float incomeCostBASE = 0;
    int32_t mergeLevel = 1;
    int32_t currKitchenLevel = 0;
    int32_t currKitchenStoves = 1;  // index of the highest active stove
    int32_t currResLevel = 0;
    int32_t currResTables = 1;  // index of the highest active table
    int32_t progressionLevel = 1;
    std::vector<int32_t> chefsListGlobal;  // chefs owned, by chef level - 1; always five entries
    bool ShowTut = true;
    bool tut1 = false;
    bool tut2 = false;
    bool tut3 = false;
    bool tut4 = false;
    int32_t tutLevel = 1;
    bool isInitialized = false;
    bool isFirstStart = false;
    int32_t waiterCount = 0;
    // The level under way: the level number its counts below belong to (0: none yet; they start with the
    // level shown), the customers served and the money earned in it, and the game seconds it was played.
    int32_t goalLevel = 0;
    int32_t levelServed = 0;
    int32_t levelEarned = 0;
    float levelPlaySeconds = 0;
    // The highest level number whose goal was met (a level is completed once), and the fewest game
    // seconds a level took (0: none completed yet).
    int32_t levelsCompleted = 0;
    float bestLevelSeconds = 0;
    // The recent income: money earned in each of the last whole game minutes played (at most ten, oldest
    // first), the minute under way, and their average per minute, which time away earns from.
    std::vector<int32_t> incomeMinutes;
    int32_t incomeMinuteEarned = 0;
    float incomeMinuteSeconds = 0;
    float recentIncomeRate = 0;
    // What time away earned and the player has not collected yet, and when the record was last saved, by
    // the calendar clock (seconds since 1970 UTC; 0: never), which time away is counted from.
    int32_t awayOwed = 0;
    double lastSaveWallClock = 0;

    GameData(float freeCameraCameraMoveFactor, float freeCameraMoveFactor,
             const engine::Vec3& freeCameraPositionOffset, const engine::Vec3& freeCameraAngles,
             float freeCameraSpeed, const engine::Vec3& targetCameraPosOffset,
             const engine::Vec3& targetCameraLookOffset, float targetCameraFollowSpeed,
             float targeteCameraLookSpeed);
    // All camera values zero; the loader starts from this before it fills in the saved fields.
    GameData();

    // The save file's form (GameDataMigrations.cpp says how a field is added or its saved form changed).
    static constexpr int kSaveFormatVersion = 2;
    static const std::vector<VornGames::SaveLoadManager::MigrationStep>& SaveMigrations();
    // What the file this record was read from held that this build does not know, written back as read
    // at its next save. No field: neither saved as one, hashed, dumped nor compared.
    VornGames::SaveLoadManager::KeptFields kept;

    template <class V>
    void visitFields(V& v) { visitAll(*this, v); }
    template <class V>
    void visitFields(V& v) const { visitAll(*this, v); }

private:
    template <class Self, class V>
    static void visitAll(Self& s, V& v) {
        v("Settings", s.Settings);
        v("Player", s.Player);
        v("LevelNumber", s.LevelNumber);
        v("currIncomeLevel", s.currIncomeLevel);
        v("income", s.income);
        v("maxChefLevel", s.maxChefLevel);
        v("currChefAmount", s.currChefAmount);
        v("mergeCost", s.mergeCost);
        v("chefCost", s.chefCost);
        v("resUpCost", s.resUpCost);
        v("kitchenUpCost", s.kitchenUpCost);
        v("incomeCost", s.incomeCost);
        v("mergeCostBASE", s.mergeCostBASE);
        v("chefCostBASE", s.chefCostBASE);
        v("resUpCostBASE", s.resUpCostBASE);
        v("kitchenUpCostBASE", s.kitchenUpCostBASE);
        v("incomeCostBASE", s.incomeCostBASE);
        v("mergeLevel", s.mergeLevel);
        v("currKitchenLevel", s.currKitchenLevel);
        v("currKitchenStoves", s.currKitchenStoves);
        v("currResLevel", s.currResLevel);
        v("currResTables", s.currResTables);
        v("progressionLevel", s.progressionLevel);
        v("chefsListGlobal", s.chefsListGlobal);
        v("ShowTut", s.ShowTut);
        v("tut1", s.tut1);
        v("tut2", s.tut2);
        v("tut3", s.tut3);
        v("tut4", s.tut4);
        v("tutLevel", s.tutLevel);
        v("isInitialized", s.isInitialized);
        v("isFirstStart", s.isFirstStart);
        v("waiterCount", s.waiterCount);
        v("goalLevel", s.goalLevel);
        v("levelServed", s.levelServed);
        v("levelEarned", s.levelEarned);
        v("levelPlaySeconds", s.levelPlaySeconds);
        v("levelsCompleted", s.levelsCompleted);
        v("bestLevelSeconds", s.bestLevelSeconds);
        v("incomeMinutes", s.incomeMinutes);
        v("incomeMinuteEarned", s.incomeMinuteEarned);
        v("incomeMinuteSeconds", s.incomeMinuteSeconds);
        v("recentIncomeRate", s.recentIncomeRate);
        v("awayOwed", s.awayOwed);
        v("lastSaveWallClock", s.lastSaveWallClock);
    }
};
