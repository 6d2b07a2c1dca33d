#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "engine/io/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/SceneObject.h"
#include "content/restaurant/FreshRecord.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraParentController.h"
#include "game/camera/SimpleFollow.h"
#include "game/data/GameDataCheck.h"
#include "game/data/GameDataLimits.h"
#include "game/data/GlobalVariables.h"
#include "game/data/SaveLoadController.h"
#include "game/data/SaveLoadState.h"
#include "game/data/saveload/DataManager.h"
#include "game/data/saveload/RecordCodec.h"
#include "tests/game/data/saveload/LoadCases.h"
#include "tests/game/data/saveload/SaveFileTestSupport.h"

using namespace savetest;
using VornGames::SaveLoadManager::DataManager;
using VornGames::SaveLoadManager::Encode;

namespace {

constexpr const char* kLoadError = "Game Data Loading Error = ";
constexpr const char* kSaveError = "Game data not saved";

// Counts the recent log lines that contain the fragment anywhere, so a short fragment also matches
// longer messages. A line counts once even if the fragment occurs in it twice.
int LogCount(std::string_view fragment) {
    const auto& lines = engine::Log::recent();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(fragment) != std::string::npos;
    }));
}

// Builds a new record on each call, so a test that edits the live record can't change what the
// next call returns.
std::shared_ptr<GameData> FactoryRecord() { return std::make_shared<GameData>(CameraRecord()); }

// A save that never reaches the disk, as on a full disk.
bool DiskFull(const std::string&, std::string* error) {
    *error = "No space left on device";
    // Returning false makes the atomic write stop before its rename, so the save file already in
    // place keeps its bytes. The text put in error is what the tests later look for in the log.
    return false;
}

class SaveLoadControllerTest : public ::testing::Test {
protected:
    // The tests count log lines exactly, so lines left by an earlier test would spoil the counts.
    void SetUp() override {
        engine::Log::clearRecent();
    }

    // The factory is set after the component is added. That is early enough because the record is
    // loaded on the first step, not while the component is being added.
    SaveLoadController& addController(engine::World& w, const std::string& name = "SaveLoadController") {
        auto& c = w.createObject(name).addComponent<SaveLoadController>();
        c.freshRecordFactory = FactoryRecord;
        return c;
    }
    // Uses the fixture's own world; tests that need another data folder pass their own world to
    // the overload above.
    SaveLoadController& addController() { return addController(world); }
    void step() { world.step(1.f / 60); }

    std::string savePath() const { return dir.file("GameData.vorn"); }
    std::string badPath() const { return dir.file("GameData.vorn.bad"); }
    // Writes through DataManager without the controller, so the controller doesn't know about this
    // save. Tests use it to stand for a file left by an earlier session.
    void writeSave(const GameData& record) { DataManager().SaveData(record, "GameData"); }
    std::shared_ptr<GameData> fileRecord() { return DataManager().LoadData<GameData>("GameData"); }

    // The restaurant scene of these tests: the save controller alone, built like the scene builder does.
    void registerRestaurant() {
        world.registerScene(1, "Restaurant", [this](engine::World& w, engine::Scene&) { addController(w); });
    }
    // Loading the scene only creates the controller; the step after it runs the first frame, in
    // which the save file is read. Calling this again replaces the scene and so replays a reload
    // with a new controller.
    void openRestaurant() {
        world.loadSceneNow(1);
        step();
    }

    // Declared before the world because the world's configuration takes its path. Members are
    // destroyed in reverse order, so the world is gone before its folder is removed.
    ScratchDir dir;
    engine::World world{engine::WorldConfig{1, dir.str()}};

private:
};

}  // namespace

// The scene's factory reads the two rigs on the controller's first frame (content's FreshRecord).
TEST_F(SaveLoadControllerTest, FirstStartWithoutAFileTakesTheCameraRigsAndSavesAtOnce) {
    SaveLoadController& c = addController();
    engine::SceneObject& rig = world.createObject("FreeCameraRig");
    auto& parent = rig.addComponent<CameraParentController>();
    parent.CameraMoveFactor = 0.02f;
    auto& follow = world.createObject("FreeCamera", &rig.transform()).addComponent<CameraFollow>();
    follow.PositionOffset = {0, 22, -14};
    follow.Angles = {55, 0, 0};
    follow.Speed = 6;
    auto running = std::make_shared<SimpleFollow>();
    running->PosOffset({0, 12, -9});
    running->LookOffset({0, 0, 2});
    running->followSpeed = 4;
    running->lookSpeed = 10;
    c.freshRecordFactory = content::FreshRecord::FactoryOf(parent, follow, running);
    follow.PositionOffset = {0, 21, -14};  // what the rig holds at the first frame counts

    EXPECT_EQ(GlobalVariables::GameData, nullptr);  // nothing is read before the first frame
    step();

    ASSERT_NE(GlobalVariables::GameData, nullptr);
    const GameData expected(0.02f, parent.MoveFactor(), {0, 21, -14}, {55, 0, 0}, 6, {0, 12, -9}, {0, 0, 2}, 4, 10);
    EXPECT_TRUE(SameFields(expected, *GlobalVariables::GameData));
    EXPECT_EQ(LogCount(kLoadError), 1);
    EXPECT_EQ(LogCount("LoadGameData GameData"), 1);
    EXPECT_FALSE(fs::exists(badPath()));  // there was no file to keep
    EXPECT_TRUE(SameFields(expected, *fileRecord()));
}

TEST_F(SaveLoadControllerTest, TheFirstRecordComesFromTheFactory) {
    SaveLoadController& c = addController();
    step();
    EXPECT_TRUE(SameFields(CameraRecord(), *GlobalVariables::GameData));
    EXPECT_TRUE(SameFields(CameraRecord(), *fileRecord()));
    (void)c;
}

TEST_F(SaveLoadControllerTest, WithoutAFactoryTheCameraValuesAreZero) {
    SaveLoadController& c = addController();
    c.freshRecordFactory = nullptr;
    step();
    EXPECT_TRUE(SameFields(GameData(), *GlobalVariables::GameData));
    EXPECT_TRUE(engine::Log::contains("camera values are 0"));
}

// PlayedRecord lies within the authored limits, so the check after loading changes nothing and the
// record can be compared field by field with what was written.
TEST_F(SaveLoadControllerTest, ASavedGameIsLoadedOnTheFirstFrame) {
    writeSave(PlayedRecord());
    SaveLoadController& c = addController();
    step();
    EXPECT_TRUE(SameFields(PlayedRecord(), *GlobalVariables::GameData));
    EXPECT_EQ(LogCount(kLoadError), 0);
    EXPECT_EQ(LogCount("LoadGameData GameData"), 1);
    EXPECT_EQ(SaveLoadController::Instance.get(), &c);
    EXPECT_FALSE(fs::exists(badPath()));
}

TEST_F(SaveLoadControllerTest, EachFileOfTheTableGivesTheExpectedRecord) {
    for (const LoadCase& lc : LoadCases()) {
        SCOPED_TRACE(lc.name);
        // Each case gets its own folder and world, so neither a .bad file nor a fresh save from
        // the previous case can affect the next one.
        ScratchDir caseDir;
        engine::World w{engine::WorldConfig{1, caseDir.str()}};
        // A live record left by the previous case would be kept when a load fails, and the fresh
        // record expected for unreadable files would never be made.
        GlobalVariables::GameData.reset();
        engine::Log::clearRecent();
        WriteBytes(caseDir.file("GameData.vorn"), lc.bytes);
        addController(w);
        w.step(1.f / 60);

        ASSERT_NE(GlobalVariables::GameData, nullptr);
        if (lc.loads) {
            // What the file holds, after the one check every loaded record goes through.
            GameData expected = *lc.loads;
            // The controller here keeps its default limits, so the expected record is passed
            // through the same check with default limits. Without this, a case holding values
            // outside the layout would differ for a reason unrelated to reading the file.
            GameDataCheck::Apply(expected, GameDataLimits{});
            EXPECT_TRUE(SameFields(expected, *GlobalVariables::GameData));
            EXPECT_EQ(LogCount(kLoadError), 0);
            EXPECT_FALSE(fs::exists(caseDir.file("GameData.vorn.bad")));
            // One line per field that kept its fresh value, and one notice for the player.
            EXPECT_EQ(LogCount("Game data field "), static_cast<int>(lc.repaired.size()));
            // The colon ends the field name, so a field whose name merely begins with the same
            // text isn't counted. Together with the total above, this rules out lines for fields
            // that the case doesn't list.
            for (const std::string& field : lc.repaired) EXPECT_EQ(LogCount("Game data field " + field + ":"), 1);
            EXPECT_EQ(w.subsystem<SaveLoadState>().notice,
                      lc.repaired.empty() ? std::string() : SaveLoadState::kRepairedNotice);
        } else {
            // One line, a fresh record saved at once, and the unreadable file kept as it was.
            EXPECT_EQ(LogCount(kLoadError), 1);
            EXPECT_TRUE(SameFields(CameraRecord(), *GlobalVariables::GameData));
            EXPECT_EQ(ReadBytes(caseDir.file("GameData.vorn.bad")), lc.bytes);
            EXPECT_TRUE(SameFields(CameraRecord(), *DataManager().LoadData<GameData>("GameData")));
        }
    }
}

// The newest broken file gets the plain .bad name and the earlier one moves on to .bad.1, so
// neither is lost. The first opening has also put a good save and a live record in place, which is
// why the second failure has a record to fall back on.
TEST_F(SaveLoadControllerTest, ALaterBrokenFileIsKeptBesideTheEarlierOne) {
    registerRestaurant();
    WriteBytes(savePath(), "first broken file");
    openRestaurant();
    EXPECT_EQ(ReadBytes(badPath()), "first broken file");
    const std::shared_ptr<GameData> live = GlobalVariables::GameData;

    WriteBytes(savePath(), "second broken file");
    openRestaurant();
    EXPECT_EQ(ReadBytes(badPath()), "second broken file");
    EXPECT_EQ(ReadBytes(badPath() + ".1"), "first broken file");
    EXPECT_EQ(GlobalVariables::GameData, live);  // the live record is kept, not a fresh one
}

TEST_F(SaveLoadControllerTest, PausingSavesAndResumingDoesNot) {
    writeSave(PlayedRecord());
    addController();
    step();
    // Changed in memory only, so the amount in the file tells whether a save has happened: the
    // played value before it, 4321 after it.
    GlobalVariables::GameData->Player.Money = 4321;

    world.sendApplicationPause(false);
    EXPECT_EQ(fileRecord()->Player.Money, PlayedRecord().Player.Money);
    world.sendApplicationPause(true);
    EXPECT_EQ(fileRecord()->Player.Money, 4321);
    EXPECT_TRUE(SameFields(*GlobalVariables::GameData, *fileRecord()));
}

// No frame runs between the edits and the quit, so the quit itself must write them. One edit is a
// number and the other a text, and the whole record is compared.
TEST_F(SaveLoadControllerTest, QuittingSaves) {
    writeSave(PlayedRecord());
    addController();
    step();
    GlobalVariables::GameData->currResTables = 7;
    GlobalVariables::GameData->Settings.RemoteLevelOrder = "4/3/2/1";
    world.sendApplicationQuit();
    EXPECT_TRUE(SameFields(*GlobalVariables::GameData, *fileRecord()));
}

// Before the first frame there is no live record to write. Saving must refuse and return false,
// because anything written now would replace the player's good file before it has been read.
TEST_F(SaveLoadControllerTest, APauseBeforeTheFirstFrameWritesNothing) {
    writeSave(PlayedRecord());
    const std::string before = ReadBytes(savePath());
    SaveLoadController& c = addController();
    ASSERT_EQ(GlobalVariables::GameData, nullptr);
    world.sendApplicationPause(true);
    EXPECT_FALSE(c.SaveGameData());
    EXPECT_EQ(ReadBytes(savePath()), before);
    // The first frame then still finds the good file.
    step();
    EXPECT_TRUE(SameFields(PlayedRecord(), *GlobalVariables::GameData));
}

TEST_F(SaveLoadControllerTest, ResetAllProgressKeepsOnlyTheCameraDefaults) {
    // DistinctFiller counts up from field to field, so a reset that kept the current camera values
    // instead of the defaults would fail the comparison below.
    const GameData played = PlayedRecord();  // every camera value differs from its default twin
    writeSave(played);
    SaveLoadController& c = addController();
    step();
    engine::Preferences& prefs = world.preferences();
    prefs.setInt("CurrentLevel", 4);
    prefs.setInt("shotIndex", 2);
    prefs.save();
    // Holding the old record keeps its memory in use, so the new record can't get the same address
    // and the pointer comparison below proves that the object was replaced.
    const std::shared_ptr<GameData> before = GlobalVariables::GameData;

    c.ResetAllProgress();

    const SettingsData& d = played.Settings;
    // The record stores its own vector type while the GameData constructor takes engine vectors,
    // so the defaults are converted component by component.
    auto v = [](const Vector3DataType& x) { return engine::Vec3{x.X, x.Y, x.Z}; };
    const GameData expected(d.FreeCameraCameraMoveFactorDefault, d.FreeCameraMoveFactorDefault,
                            v(d.FreeCameraPositionOffsetDefault), v(d.FreeCameraAnglesDefault),
                            d.FreeCameraSpeedDefault, v(d.TargetCameraPosOffsetDefault),
                            v(d.TargetCameraLookOffsetDefault), d.TargetCameraFollowSpeedDefault,
                            d.TargetCameraLookSpeedDefault);
    ASSERT_NE(GlobalVariables::GameData, before);
    EXPECT_TRUE(SameFields(expected, *GlobalVariables::GameData));
    EXPECT_FALSE(GlobalVariables::GameData->isInitialized);
    EXPECT_TRUE(SameFields(expected, *fileRecord()));
    EXPECT_TRUE(prefs.values().empty());
    // A second Preferences object on the same file sees what was stored, not the cleared values
    // held in memory by the first.
    EXPECT_TRUE(engine::Preferences(prefs.file()).values().empty());  // also on disk
}

// The copy is already inactive when addComponent returns, before any frame, and the next step
// destroys it. That is why it never gets to load, and why Instance stays with the first controller
// throughout.
TEST_F(SaveLoadControllerTest, ASecondControllerRemovesItself) {
    SaveLoadController& first = addController();
    step();
    engine::SceneObject& second = world.createObject("SecondController");
    second.addComponent<SaveLoadController>();
    // After the step the plain reference to the second object is no longer valid, so its removal
    // is checked through a Ref, which reads null once the object is destroyed.
    const engine::Ref<engine::SceneObject> secondRef(second);
    EXPECT_FALSE(second.activeSelf());
    EXPECT_EQ(SaveLoadController::Instance.get(), &first);
    step();
    EXPECT_EQ(secondRef.get(), nullptr);
    EXPECT_EQ(SaveLoadController::Instance.get(), &first);
    EXPECT_EQ(LogCount("LoadGameData"), 1);  // the copy never loaded
}

// Instance must not keep pointing to a destroyed controller. The step after destroy lets the
// removal take effect before Instance is read.
TEST_F(SaveLoadControllerTest, InstanceReadsNoneOnceTheControllerIsGone) {
    SaveLoadController& c = addController();
    step();
    ASSERT_EQ(SaveLoadController::Instance.get(), &c);
    world.destroy(c.sceneObject());
    step();
    EXPECT_EQ(SaveLoadController::Instance.get(), nullptr);
}

TEST_F(SaveLoadControllerTest, AFailedSaveKeepsTheRecordAndThePreviousFile) {
    writeSave(PlayedRecord());
    const std::string previous = ReadBytes(savePath());
    SaveLoadController& c = addController();
    step();
    const std::shared_ptr<GameData> live = GlobalVariables::GameData;
    // Makes the live record differ from the file, so the checks can tell a record that was kept
    // from one that was read back.
    live->Player.Money = 999;
    engine::Log::clearRecent();
    {
        // The stopper covers just this block. Both the direct call and the pause fail inside it,
        // which gives the two log lines counted below.
        WriteStopper full(DiskFull);
        EXPECT_FALSE(c.SaveGameData());  // caught inside: the caller simply goes on
        world.sendApplicationPause(true);
    }
    EXPECT_EQ(LogCount(kSaveError), 2);  // one line per failed save
    EXPECT_TRUE(engine::Log::contains("No space left on device"));
    EXPECT_EQ(GlobalVariables::GameData, live);
    EXPECT_EQ(live->Player.Money, 999);
    EXPECT_EQ(ReadBytes(savePath()), previous);
}

// A failed save leaves the live record newer than the file, and reading the file on a reload would
// throw away the 777. The controller therefore skips reading until a save has succeeded, even
// though the reload creates a new controller.
TEST_F(SaveLoadControllerTest, AReloadAfterAFailedSaveKeepsTheLiveRecord) {
    registerRestaurant();
    writeSave(PlayedRecord());
    openRestaurant();
    const std::shared_ptr<GameData> live = GlobalVariables::GameData;
    live->Player.Money = 777;
    {
        WriteStopper full(DiskFull);
        SaveLoadController::Instance->SaveGameData();  // a retry's save, say
        openRestaurant();                              // the file is older than the record: not read
        EXPECT_EQ(GlobalVariables::GameData, live);
        EXPECT_EQ(live->Player.Money, 777);
    }
    // Once the disk takes saves again, the next reload writes the kept record...
    openRestaurant();
    EXPECT_EQ(GlobalVariables::GameData, live);
    EXPECT_EQ(fileRecord()->Player.Money, 777);
    // ...and from then on the file is read as usual.
    writeSave(PlayedRecord());
    openRestaurant();
    EXPECT_NE(GlobalVariables::GameData, live);
    EXPECT_TRUE(SameFields(PlayedRecord(), *GlobalVariables::GameData));
}

TEST_F(SaveLoadControllerTest, ALoadFailureWithALiveRecordKeepsIt) {
    const auto live = std::make_shared<GameData>(PlayedRecord());
    // Set before the controller exists, as if an earlier scene had left a record behind. A failed
    // load must then keep this same object and neither build a new one nor ask the factory.
    GlobalVariables::GameData = live;
    WriteBytes(savePath(), "not a save");
    SaveLoadController& c = addController();
    step();
    EXPECT_EQ(GlobalVariables::GameData, live);
    EXPECT_EQ(LogCount(kLoadError), 1);
    EXPECT_EQ(ReadBytes(badPath()), "not a save");
    EXPECT_TRUE(SameFields(*live, *fileRecord()));  // the broken file gave way to a good copy

    // The controller's own record wins over a fresh one too.
    WriteBytes(savePath(), "broken again");
    // LoadGameData is called directly here, without a reload, and must return the same object
    // rather than an equal copy.
    EXPECT_EQ(c.LoadGameData(), live);
}

TEST_F(SaveLoadControllerTest, ASaveIntoAFolderThatCannotExistIsCaughtAndLogged) {
    WriteBytes(dir.file("plain-file"), "x");
    // The parent of this folder is a regular file, so the folder can't be created and the save
    // fails before any file is written.
    engine::World w{engine::WorldConfig{1, dir.file("plain-file") + "/saves"}};
    // Without a live record SaveGameData would return false anyway, so one is set by hand. The
    // world is not stepped, which leaves the save as the one file operation tried.
    GlobalVariables::GameData = std::make_shared<GameData>(PlayedRecord());
    SaveLoadController& c = addController(w);
    EXPECT_FALSE(c.SaveGameData());
    EXPECT_EQ(LogCount(kSaveError), 1);
    EXPECT_TRUE(SameFields(PlayedRecord(), *GlobalVariables::GameData));
}

TEST_F(SaveLoadControllerTest, LoadedValuesAreHeldToTheAuthoredLayout) {
    GameData edited = PlayedRecord();
    edited.currKitchenStoves = 9;
    edited.currResTables = 40;
    edited.waiterCount = -3;
    // With currChefAmount 17 the record allows 18 chefs. The first entry takes 1, so 3000 is cut
    // to the 17 that remain, -2 becomes 0, and the list is shortened from seven entries to five,
    // dropping both 4s: {1, 17, 0, 0, 0}.
    edited.chefsListGlobal = {1, 3000, -2, 0, 0, 4, 4};
    writeSave(edited);
    SaveLoadController& c = addController();
    c.Limits.highestStoveIndex = 3;  // a smaller kitchen than the default layout
    step();
    const GameData& d = *GlobalVariables::GameData;
    EXPECT_EQ(d.currKitchenStoves, 3);
    EXPECT_EQ(d.currResTables, 11);
    EXPECT_EQ(d.waiterCount, 0);
    // Seventeen purchases and the starting chef: 18 chefs at most.
    EXPECT_EQ(d.chefsListGlobal, (std::vector<int32_t>{1, 17, 0, 0, 0}));
    EXPECT_EQ(LogCount("Game data corrected after loading"), 1);
    EXPECT_EQ(LogCount(kLoadError), 0);
}

// Besides the save points: a save every AutosaveSeconds of unscaled time (the time scale does not stretch
// it), and one soon after purchases, at most once a second.
TEST_F(SaveLoadControllerTest, SavesPeriodicallyInRealTimeAndSoonAfterPurchases) {
    SaveLoadController& c = addController();
    c.AutosaveSeconds = 60;
    step();
    ASSERT_EQ(LogCount("Game data saved (first record)"), 1);
    // If the period were counted in scaled time, 60 seconds would pass after 15 real ones, and the
    // check at 59.9 seconds would already find an autosave.
    world.time().timeScale = 4;  // a sped-up game saves no more often
    const auto stepSeconds = [&](double s) {
        // Adding 0.5 rounds to the nearest frame, so 59.9 seconds gives 3594 steps even if the
        // product comes out slightly below that.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) step();
    };
    stepSeconds(59.9);
    EXPECT_EQ(LogCount("Game data saved (autosave)"), 0);
    GlobalVariables::GameData->Player.Money = 77;
    stepSeconds(0.2);
    EXPECT_EQ(LogCount("Game data saved (autosave)"), 1);
    EXPECT_EQ(fileRecord()->Player.Money, 77);
    while (LogCount("Game data saved (autosave)") == 1) step();
    // The loop above stops on the very frame of the second autosave, which gives the purchase
    // timings below an exact starting point.
    ASSERT_EQ(LogCount("Game data saved (autosave)"), 2);  // right now

    // Two purchases within the second after that save: one save, once the second is over.
    GlobalVariables::GameData->Player.Money = 12;
    SaveLoadController::PurchaseMade();
    stepSeconds(0.5);
    SaveLoadController::PurchaseMade();
    // 0.5 + 0.45 puts the time at 0.95 seconds after the autosave, still inside the one-second
    // gap. The next 0.1 goes past it, and both purchases are covered by a single save.
    stepSeconds(0.45);
    EXPECT_EQ(LogCount("Game data saved (purchase)"), 0);
    stepSeconds(0.1);
    EXPECT_EQ(LogCount("Game data saved (purchase)"), 1);
    EXPECT_EQ(fileRecord()->Player.Money, 12);
    stepSeconds(5);
    EXPECT_EQ(LogCount("Game data saved (purchase)"), 1) << "nothing more was bought";

    // The period starts again at every save, the purchase save too.
    stepSeconds(53.5);  // 58.5 s after the purchase save, 60.5 s after the latest periodic one
    EXPECT_EQ(LogCount("Game data saved (autosave)"), 2);
    stepSeconds(2);
    EXPECT_EQ(LogCount("Game data saved (autosave)"), 3);
}

TEST_F(SaveLoadControllerTest, WithoutAPeriodOnlyPurchasesAndSavePointsSave) {
    SaveLoadController& c = addController();
    // Zero switches the periodic save off rather than making it due on every frame.
    c.AutosaveSeconds = 0;
    step();
    // 12000 frames are 200 seconds, more than three periods of 60. The last save is then far more
    // than a second old, so the purchase below is saved on the next frame.
    for (int i = 0; i < 60 * 200; ++i) step();
    EXPECT_EQ(LogCount("Game data saved (autosave)"), 0);
    SaveLoadController::PurchaseMade();
    step();
    EXPECT_EQ(LogCount("Game data saved (purchase)"), 1);
}

// What a save writes is the record as completed by the listeners; the live record stays as it is.
TEST_F(SaveLoadControllerTest, ASaveWritesTheRecordAsItsListenersCompleteIt) {
    addController();
    step();
    int owner = 0;
    // The listener receives the copy that goes to disk. The address of the local owner serves as
    // the key for removing the listener again.
    SaveLoadController::RecordAboutToBeSaved.add([](GameData& written) { written.chefsListGlobal = {0, 1, 0, 0, 0}; },
                                                 &owner);
    GlobalVariables::GameData->chefsListGlobal = {3, 0, 0, 0, 0};
    // The result is stored and the listener removed before the assertion. A failed ASSERT leaves
    // the test at once, and the listener would then stay in the static list and change the saves
    // of later tests.
    const bool saved = SaveLoadController::Instance->SaveGameData();
    SaveLoadController::RecordAboutToBeSaved.removeOwner(&owner);
    ASSERT_TRUE(saved);
    EXPECT_EQ(fileRecord()->chefsListGlobal, (std::vector<int32_t>{0, 1, 0, 0, 0}));
    EXPECT_EQ(GlobalVariables::GameData->chefsListGlobal, (std::vector<int32_t>{3, 0, 0, 0, 0}));
}

namespace {

// Every save stamps the record and its file with the calendar clock: the platform's (a headless one
// stands at a fixed instant), or the one a recording or a replay puts in its place.
TEST(SaveStampTest, EverySaveStampsTheRecordWithTheCalendarClockOfThePlatformOrTheRecording) {
    ScratchDir dir;
    engine::HeadlessPlatform platform;
    engine::WorldConfig config{1, dir.str()};
    config.platform = &platform;
    engine::World world(config);
    auto& c = world.createObject("SaveLoadController").addComponent<SaveLoadController>();
    c.freshRecordFactory = FactoryRecord;
    world.step(1.f / 60);
    const double headless = static_cast<double>(engine::HeadlessPlatform::kWallClockSeconds);
    EXPECT_EQ(GlobalVariables::GameData->lastSaveWallClock, headless) << "the first record's save";
    EXPECT_EQ(DataManager().LoadData<GameData>("GameData")->lastSaveWallClock, headless);

    // Seconds to the millisecond, the same number to the last bit whatever the tick of the library's
    // clock (nanoseconds here, microseconds in the browser's): at this reading, seconds made from the
    // nanoseconds come out one unit of the last place above those made from the microseconds.
    platform.fixWallClock(engine::Platform::WallTime(std::chrono::milliseconds(1799055649366)) +
                          std::chrono::microseconds(250));
    ASSERT_TRUE(c.SaveGameData());
    EXPECT_EQ(DataManager().LoadData<GameData>("GameData")->lastSaveWallClock, 1799055649.366);
    EXPECT_EQ(GlobalVariables::GameData->lastSaveWallClock, 1799055649.366);

    world.subsystem<SaveLoadState>().clock = [] {
        return SaveBackups::Clock::time_point(std::chrono::seconds(1700000000));
    };
    ASSERT_TRUE(c.SaveGameData());
    EXPECT_EQ(DataManager().LoadData<GameData>("GameData")->lastSaveWallClock, 1700000000.0);
    GlobalVariables::GameData = nullptr;
}

}  // namespace
