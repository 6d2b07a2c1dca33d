/*
 * Moves the game record between GlobalVariables::GameData and the disk. start() puts a record in
 * place through LoadGameData(), which falls back from the main file to a record in memory, then a
 * backup, then a fresh one. After that update(), pause, quit and SaveGameData() all write through
 * SaveRecord(), the one place where the file is replaced, checked and its backups rotated. What
 * must outlast a scene reload (failure flag, timer, pending purchase, backup copies) sits in
 * SaveLoadState, not in the controller. A damaged or newer file has to be put aside before the
 * first SaveRecord(), since that call replaces it.
 */
#include "game/data/SaveLoadController.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <typeinfo>
#include <vector>

#include "engine/io/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/io/FileSystem.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "game/data/GameDataCheck.h"
#include "game/data/GlobalVariables.h"
#include "game/data/SaveLoadState.h"
#include "game/data/saveload/DataManager.h"
#include "game/data/saveload/SaveLoadError.h"

namespace {

using VornGames::SaveLoadManager::DataManager;
using VornGames::SaveLoadManager::SaveLoadError;

engine::Vec3 ToVec3(const Vector3DataType& v) { return {v.X, v.Y, v.Z}; }

SaveLoadState& State() { return engine::World::current().subsystem<SaveLoadState>(); }

// The separator goes in only once something stands before it: {"a", "b"} gives "a, b", and an
// empty list gives an empty string.
std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}

// A file that is there but unusable is worth keeping; a missing one is not.
bool FileWasThere(SaveLoadError::Kind kind) {
    return kind == SaveLoadError::Kind::Corrupt || kind == SaveLoadError::Kind::InvalidType ||
           kind == SaveLoadError::Kind::Unreadable;
}

}  // namespace

// The first controller keeps Instance; a later one switches off and destroys its own object. The
// callbacks below compare themselves with Instance, so a controller that gave way does not save.
void SaveLoadController::awake() {
    if (Instance && Instance.get() != this) {
        sceneObject().setActive(false);
        engine::World::current().destroy(sceneObject());
        return;
    }
    Instance = this;
}

void SaveLoadController::start() {
    if (State().lastSaveFailed && GlobalVariables::GameData) {
        // The file is older than what the player has in memory; reading it would drop that progress.
        engine::Log::warning("The last save did not reach the disk: keeping the game record in memory");
        _gameData = GlobalVariables::GameData;
        // The result is not needed here: if this attempt fails too, lastSaveFailed stays set and
        // the next scene load keeps the live record again.
        SaveRecord(*_gameData, "kept in memory");
    } else {
        GlobalVariables::GameData = LoadGameData();
    }
    // The record is dereferenced without a check, so a freshRecordFactory must not return null.
    const GameData& record = *GlobalVariables::GameData;
    engine::Log::info("LoadGameData " + engine::demangleTypeName(typeid(record).name()));
}

void SaveLoadController::onDestroy() {
    // Only the registered controller clears Instance; a duplicate being destroyed leaves the
    // surviving one in place.
    if (Instance.get() == this) Instance.reset();
}

void SaveLoadController::onApplicationPause(bool paused) {
    if (paused && Instance.get() == this) SaveGameData();
}

void SaveLoadController::onApplicationQuit() {
    if (Instance.get() == this) SaveGameData();
}

// Only sets a flag, which update() acts on, so several purchases within one gap end in a single
// write. Without a current world the call does nothing.
void SaveLoadController::PurchaseMade() {
    if (engine::World::hasCurrent()) State().purchasePending = true;
}

// Runs only while the app is unpaused: a paused app gets no frames.
void SaveLoadController::update() {
    if (Instance.get() != this || !GlobalVariables::GameData) return;
    SaveLoadState& state = State();
    state.sinceSave += engine::Time::unscaledDeltaTime();
    // A purchase 0.4 s after the last save waits until 1 s has passed; one made 30 s after it is
    // written at the next update. SaveRecord() clears both the timer and the flag, so a purchase
    // save also puts off the autosave, and a failing disk is tried again after a full gap or
    // period, not on every frame.
    if (state.purchasePending && state.sinceSave >= kPurchaseSaveGap) {
        _gameData = GlobalVariables::GameData;
        SaveRecord(*_gameData, "purchase");
    } else if (AutosaveSeconds > 0 && state.sinceSave >= AutosaveSeconds) {
        _gameData = GlobalVariables::GameData;
        SaveRecord(*_gameData, "autosave");
    }
}

std::shared_ptr<GameData> SaveLoadController::ReadRecord(const std::string& path) {
    auto loaded = std::make_shared<GameData>();
    // `loaded` is passed as a copy of the pointer, not moved: the order in which the two arguments
    // are evaluated is open, and the second one still needs the record to fill it. If LoadFile
    // throws, the half-filled record is dropped with the pointer.
    return Checked(loaded, DataManager::LoadFile(VornGames::SaveLoadManager::RecordSlot::Of(*loaded), path));
}

// Shared by the main file and the backups, so both are held to the same Limits. The record is
// corrected in place and the same pointer comes back. Repaired fields raise a notice for the
// player; corrections to Limits are only logged.
std::shared_ptr<GameData> SaveLoadController::Checked(std::shared_ptr<GameData> loaded,
                                                      const std::vector<std::string>& repaired) {
    for (const std::string& field : repaired)
        engine::Log::warning("Game data field " + field + ": it takes its fresh value");
    if (!repaired.empty()) State().ShowNotice(SaveLoadState::kRepairedNotice);
    const std::vector<std::string> corrections = GameDataCheck::Apply(*loaded, Limits);
    if (!corrections.empty()) engine::Log::warning("Game data corrected after loading: " + Joined(corrections));
    return loaded;
}

// The sources are tried in a fixed order: the main file, this controller's own record, the live
// global record, the backups from newest to oldest, and last a fresh record. Each step is reached
// only when those before it gave nothing.
std::shared_ptr<GameData> SaveLoadController::LoadGameData() {
    try {
        std::vector<std::string> repaired;
        std::shared_ptr<GameData> loaded = Facade.Load<GameData>(kFileName, &repaired);
        loaded = Checked(loaded, repaired);
        // Comes after Checked(), so the notice about a newer version replaces one about repaired
        // fields, and before any save can overwrite the file.
        if (loaded->kept.fileVersion > GameData::kSaveFormatVersion) KeepNewerFile(*loaded);
        // Takes the bytes from disk rather than from the record, so the copy for ".1" is the file
        // as it was before repairs and corrections.
        RememberFile(DataManager::FilePath(kFileName));
        _gameData = loaded;
        return _gameData;
    } catch (const SaveLoadError& e) {
        engine::Log::warning(std::string("Game Data Loading Error = ") + e.what());
        // The error kind tells a missing file from a damaged one; the handler below has no kind to
        // go by and leaves that question to KeepBrokenFile(), which returns when there is no file.
        if (FileWasThere(e.kind())) KeepBrokenFile();
    } catch (const std::exception& e) {
        engine::Log::warning(std::string("Game Data Loading Error = ") + e.what());
        KeepBrokenFile();
    }
    if (_gameData) return _gameData;
    if (GlobalVariables::GameData) {
        // A live record is newer than anything on disk: keep it and give the file a good copy.
        _gameData = GlobalVariables::GameData;
        SaveRecord(*_gameData, "kept in memory");
        return _gameData;
    }
    if (std::shared_ptr<GameData> restored = RestoreFromBackup()) {
        _gameData = restored;
        // Writes the restored record as the main file again, whose place is empty once the broken
        // one was moved aside.
        SaveRecord(*_gameData, "restored");
        return _gameData;
    }
    _gameData = CreateInitialGameData(false);
    if (shapeFirstRecord) shapeFirstRecord(*_gameData);
    SaveRecord(*_gameData, "first record");
    return _gameData;
}

bool SaveLoadController::SaveGameData() {
    const std::shared_ptr<GameData> data = GlobalVariables::GameData;
    if (!data) {
        // Before the first frame there is nothing worth writing, and a good file must not be replaced.
        engine::Log::info("SaveGameData: no game record yet, nothing written");
        return false;
    }
    // Brings the controller's own pointer in line with the global record, because LoadGameData()
    // falls back to _gameData first when the file cannot be read.
    _gameData = data;
    return SaveRecord(*data, "save point");
}

void SaveLoadController::ResetAllProgress() {
    // The new record has to be built before the global pointer changes, as it copies the camera
    // defaults from the current one. The pointer then has to change before SaveGameData(), which
    // writes whatever the global points to.
    _gameData = CreateInitialGameData(true);
    GlobalVariables::GameData = _gameData;
    SaveGameData();
    engine::Preferences& prefs = engine::World::current().preferences();
    prefs.deleteAll();
    prefs.save();
}

// Writes a completed copy of `record`, reads the file back and only then rotates the backups.
// Exceptions from the listeners, the path, the write or the comparison end in the handler below,
// so the caller gets false instead of a throw.
bool SaveLoadController::SaveRecord(GameData& record, const char* reason) {
    SaveLoadState& state = State();
    // Whatever the outcome, the next periodic or purchase save is due a full period from now.
    state.sinceSave = 0;
    state.purchasePending = false;
    // One reading of the calendar clock: the record's stamp (time away is counted from the last save)
    // and the spacing of the backups.
    const SaveBackups::Clock::time_point now = state.Now(engine::World::current());
    // Stamped before the copy is taken, so that the written record carries the time too.
    record.lastSaveWallClock = SaveLoadState::SecondsOf(now);
    try {
        GameData written = record;
        RecordAboutToBeSaved.raise(written);
        const std::string path = DataManager::FilePath(kFileName);
        // Has to run before Facade.Save(), which replaces the very file that this call looks at.
        state.backups.BeforeSave(path);
        std::string bytes = Facade.Save(written, kFileName);
        // Read back before any backup moves on: only a file that holds what was meant replaces them.
        std::string why;
        const std::optional<std::string> back = engine::fs::readFile(path, &why);
        if (!back || *back != bytes)
            throw SaveLoadError(SaveLoadError::Kind::WriteFailed,
                                "cannot save " + path + ": it does not read back as written" +
                                    (why.empty() ? std::string() : " (" + why + ")"));
        // Cleared before the rotation: once the main file reads back correctly the save counts as
        // done, and a backup that fails only logs a warning.
        state.lastSaveFailed = false;
        state.saveError.clear();
        char at[32];
        std::snprintf(at, sizeof at, "%.2f", engine::Time::unscaledTime());
        engine::Log::info(std::string("Game data saved (") + reason + ") at " + at + " s, money " +
                          std::to_string(written.Player.Money));
        // `bytes` is moved away here, so nothing after this line may use it.
        if (!state.backups.Rotate(path, std::move(bytes), now, &why))
            engine::Log::warning("A backup of the saved game was not written: " + why);
        return true;
    } catch (const std::exception& e) {
        engine::Log::error(std::string("Game data not saved (kept in memory, previous file unchanged): ") + e.what());
        // start() reads this flag at the next scene load and then keeps the record in memory
        // instead of loading the older file.
        state.lastSaveFailed = true;
        state.saveError = e.what();
        return false;
    }
}

void SaveLoadController::RememberFile(const std::string& path) {
    std::string why;
    const std::optional<std::string> bytes = engine::fs::readFile(path, &why);
    // An unreadable file leaves the remembered copy as it was.
    if (!bytes) return;
    const auto stamp = engine::fs::lastWriteTime(path);
    // The file's own write time counts, not the time of loading: a save written 30 minutes before
    // this start is already 30 minutes old for the spacing of the backups. The current time stands
    // in when the file has no readable stamp.
    const auto time = stamp ? std::chrono::time_point_cast<SaveBackups::Clock::duration>(*stamp) : State().Now(engine::World::current());
    State().backups.Loaded(*bytes, time);
}

std::shared_ptr<GameData> SaveLoadController::RestoreFromBackup() {
    std::string mainPath;
    try {
        mainPath = DataManager::FilePath(kFileName);
    } catch (const std::exception&) {
        return nullptr;
    }
    // Number 1 is the newest, so the first copy that loads loses the least progress. With ".1"
    // absent and ".2" damaged, the loop skips the first, logs the second and goes on to ".3".
    for (int number = 1; number <= SaveBackups::kCount; ++number) {
        const std::string path = SaveBackups::PathOf(mainPath, number);
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) continue;
        try {
            std::shared_ptr<GameData> restored = ReadRecord(path);
            // A newer build's backup: what it saved stays as it is, this one and the others too.
            if (restored->kept.fileVersion > GameData::kSaveFormatVersion) State().backups.KeepAsTheyAre();
            engine::Log::warning("Game data restored from " + path);
            // Set after ReadRecord(), so it replaces a notice about repaired fields in the same
            // backup.
            State().ShowNotice(SaveLoadState::kRestoredNotice);
            // The backup's bytes become the previous good save, ready for ".1" at the next
            // rotation.
            RememberFile(path);
            return restored;
        } catch (const std::exception& e) {
            engine::Log::warning("Backup " + path + " not usable: " + e.what());
        }
    }
    return nullptr;
}

void SaveLoadController::KeepNewerFile(const GameData& loaded) {
    std::string path;
    try {
        path = DataManager::FilePath(kFileName);
    } catch (const std::exception&) {
        return;
    }
    // The file is copied, not renamed, so the main file stays in place until the first save
    // replaces it.
    const std::string aside = path + kNewerSuffix;
    std::string why;
    std::optional<std::string> bytes = engine::fs::readFile(path, &why);
    const std::optional<std::string> keptBefore = engine::fs::readFile(aside);
    // Loaded again before this build saved over it (a reload): its copy is there already.
    if (bytes && !(keptBefore && *keptBefore == *bytes)) {
        std::error_code ec;
        auto kept = [&](int n) { return n == 0 ? aside : aside + "." + std::to_string(n); };
        std::filesystem::remove(kept(kKeptBadFiles - 1), ec);
        // Counts down so that each target name is free: ".newer.3" becomes ".newer.4", and so on
        // until ".newer" becomes ".newer.1". symlink_status looks at the link itself, so a link
        // whose target is gone is moved as well.
        for (int n = kKeptBadFiles - 2; n >= 0; --n)
            if (std::filesystem::exists(std::filesystem::symlink_status(kept(n), ec))) std::filesystem::rename(kept(n), kept(n + 1), ec);
        // An empty `bytes` makes the log line below report that no copy was kept, with the reason
        // in `why`.
        if (!engine::fs::writeFileAtomic(aside, *bytes, &why)) bytes.reset();
    }
    // Done whether or not the copy aside succeeded, so the backups do not depend on it.
    State().backups.KeepAsTheyAre();
    State().ShowNotice(SaveLoadState::kNewerNotice);
    engine::Log::warning("Game data of a newer version (format " + std::to_string(loaded.kept.fileVersion) + ", this build writes " +
                         std::to_string(GameData::kSaveFormatVersion) + "): what this build knows is loaded and the rest kept; " +
                         (bytes ? "the file is kept as " + aside : "the file could not be kept aside (" + why + ")") +
                         ", and the backups stay as they are");
}

// The newest kept file is always ".bad"; earlier ones move one number on, the oldest beyond five dropped.
void SaveLoadController::KeepBrokenFile() {
    // Failures are logged and go no further, since this runs inside the handlers of
    // LoadGameData(), which must still reach its fallbacks.
    try {
        const std::string path = DataManager::FilePath(kFileName);
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return;
        const std::string bad = path + kBadSuffix;
        auto kept = [&](int n) { return n == 0 ? bad : bad + "." + std::to_string(n); };
        std::filesystem::remove(kept(kKeptBadFiles - 1), ec);
        for (int n = kKeptBadFiles - 2; n >= 0; --n) {
            if (std::filesystem::exists(std::filesystem::symlink_status(kept(n), ec)))
                std::filesystem::rename(kept(n), kept(n + 1), ec);
        }
        // A rename rather than a copy: it empties the main path, so the save that follows does not
        // overwrite the broken file. `ec` then holds the result of this rename alone, whatever the
        // earlier ones left in it.
        std::filesystem::rename(path, bad, ec);
        if (ec)
            engine::Log::warning("Could not keep the unreadable save as " + bad + ": " + ec.message());
        else
            engine::Log::info("Unreadable save kept as " + bad);
    } catch (const std::exception& e) {
        engine::Log::warning(std::string("Could not keep the unreadable save: ") + e.what());
    }
}

std::shared_ptr<GameData> SaveLoadController::CreateInitialGameData(bool isReset) {
    const std::shared_ptr<GameData> current = GlobalVariables::GameData;
    // A reset copies the ...Default values, not the current ones edited while playing. With no
    // current record to copy from, a reset builds its record like a first start.
    if (isReset && current) {
        const SettingsData& s = current->Settings;
        return std::make_shared<GameData>(s.FreeCameraCameraMoveFactorDefault, s.FreeCameraMoveFactorDefault,
                                          ToVec3(s.FreeCameraPositionOffsetDefault),
                                          ToVec3(s.FreeCameraAnglesDefault), s.FreeCameraSpeedDefault,
                                          ToVec3(s.TargetCameraPosOffsetDefault),
                                          ToVec3(s.TargetCameraLookOffsetDefault), s.TargetCameraFollowSpeedDefault,
                                          s.TargetCameraLookSpeedDefault);
    }
    if (freshRecordFactory) return freshRecordFactory();
    engine::Log::warning("No fresh record factory: the first record's camera values are 0");
    return std::make_shared<GameData>();
}
