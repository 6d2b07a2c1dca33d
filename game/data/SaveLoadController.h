#pragma once
// Loads the game record from "GameData.vorn" on the restaurant scene's first frame, builds a fresh one
// when there is no usable file, and saves it when the app pauses or quits and whenever another part of
// the game asks. Also resets all progress.
//
// The scene builder creates this component before every other one that reads the record, so that its
// first frame (which puts the record into GlobalVariables::GameData) runs first.
//
// Beyond the plain load and save:
// - a file that fails to load is kept as "GameData.vorn.bad" before anything else is written; earlier
//   kept files move on to ".bad.1" ... ".bad.4" (five at most, the oldest dropped);
// - a file of a newer format version loads what this build knows (the rest is kept with the record and
//   written back); a copy of it is kept as "GameData.vorn.newer" before this build saves over it, and the
//   backups stay as they are for the whole run, so nothing the newer build saved is replaced with less;
// - every save is read back, and only then are the spaced backups ".1", ".2", ".3" rotated
//   (SaveBackups); when the main file cannot be read, the newest readable backup is restored, with a log
//   line naming it and a notice for the player (SaveLoadState::notice);
// - a failed save logs one line, keeps the record in memory and leaves the previous file as it was;
// - a save while no record exists yet writes nothing;
// - when the scene reloads after a failed save, or the load fails while a record is live, the live
//   record is kept rather than an older file or a fresh record;
// - a loaded record is checked once against Limits (GameDataCheck);
// - besides the save points, the record is saved every AutosaveSeconds of real (unscaled) time while the
//   app runs unpaused, and soon after a purchase (PurchaseMade), at most once a second, so that a crash
//   or a kill loses at most one autosave period;
// - a save writes the record as it will be once the changes already paid for have landed: listeners of
//   RecordAboutToBeSaved complete the copy that is written (a merge whose chefs are still walking).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/data/DataManagerFacadeAdapter.h"
#include "game/data/GameData.h"
#include "game/data/GameDataLimits.h"

class SaveLoadController : public engine::Behaviour<SaveLoadController> {
public:
    static inline engine::Ref<SaveLoadController> Instance;

    // Makes a first record: the scene builder's, which takes the camera values of the scene's two rigs
    // (the free rig's pan and follow, the target rig's running state). Unset: the camera values are 0.
    std::function<std::shared_ptr<GameData>()> freshRecordFactory;
    // Called on a first record (not on a reset) before it is saved; unattended runs use it to start from
    // a restaurant that has bought everything.
    std::function<void(GameData&)> shapeFirstRecord;
    // The authored layout a loaded record is held to.
    GameDataLimits Limits;
    // Real seconds between two saves while playing; 0 turns the periodic save off.
    float AutosaveSeconds = 60;
    static constexpr float kPurchaseSaveGap = 1;  // real seconds at least between two purchase saves

    // Raised with the copy of the record about to be written; listeners bring it to what it will be
    // once the changes under way have landed.
    static inline engine::Event<GameData&> RecordAboutToBeSaved;

    // Asks for a save soon: at once, or as soon as kPurchaseSaveGap has passed since the last save.
    static void PurchaseMade();

    void awake() override;
    void update() override;
    void start() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    std::shared_ptr<GameData> LoadGameData();
    // Saves GlobalVariables::GameData under "GameData". False when there is no record yet (nothing is
    // written) or the save failed (logged; the previous file stays as it was).
    bool SaveGameData();
    // A fresh record that keeps only the camera defaults of the current one; saved at once; every
    // preferences key deleted.
    void ResetAllProgress();

    // The name the record is saved under, and the suffix a file that failed to load is kept with.
    static constexpr const char* kFileName = "GameData";
    static constexpr const char* kBadSuffix = ".bad";
    // A file of a newer format version than this build writes is copied aside under this suffix (numbered
    // as unreadable ones are) before this build's first save replaces it.
    static constexpr const char* kNewerSuffix = ".newer";
    static constexpr int kKeptBadFiles = 5;

private:
    std::shared_ptr<GameData> CreateInitialGameData(bool isReset);
    // Stamps `record` with the calendar time of the save, then writes it.
    bool SaveRecord(GameData& record, const char* reason);
    void KeepBrokenFile();
    // The main file is of a newer version: a copy of it aside, the backups kept as they are for the run.
    void KeepNewerFile(const GameData& loaded);
    // Loads the record in `path`, logging each field that kept its fresh value; throws on failure.
    std::shared_ptr<GameData> ReadRecord(const std::string& path);
    // Logs each field that kept its fresh value and holds the record to Limits.
    std::shared_ptr<GameData> Checked(std::shared_ptr<GameData> loaded, const std::vector<std::string>& repaired);
    std::shared_ptr<GameData> RestoreFromBackup();
    // The file at `path` is the save as it stands: the next rotation puts it into ".1".
    void RememberFile(const std::string& path);

    DataManagerFacadeAdapter Facade;
    std::shared_ptr<GameData> _gameData;
};
